/*
 * Checks the SQL built for the downloads tables and what the database operations do to their rows.
 * The first test compares statement texts without opening a database; the others run an operation,
 * wait for its success or failure event, and read the tables back through a raw connection. Query
 * results stay in the database object after the event, so a test reads them before it starts the
 * next query.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "model/data/EbookPageConfig.h"
#include "model/data/TableData.h"
#include "model/sqlite/DownloadStatusItem.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/QueriesDL.h"
#include "platform/codec/Json.h"

using namespace qv;
using D = qv::DownloadsDatabase;

namespace {

class DownloadsDatabaseTest : public testsupport::StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        db = std::make_shared<DownloadsDatabase>(*storage);
        initAndWait(*db);
        raw = rawConnection("downloads.db");
    }
    void TearDown() override
    {
        // The database was built on a reference to the fixture's storage, so it is released before
        // the base class tears down.
        db.reset();
        StorageFixture::TearDown();
    }

    // Runs one operation and requires the success event to be the one that answers it. On failure
    // the message shows the name of the fail event, or an empty string if neither came in time,
    // and the test carries on.
    void expect(std::string_view success, std::string_view fail, const std::function<void()>& op)
    {
        EXPECT_EQ(outcomeOf(*db, {success, fail}, op), success);
    }
    std::string sql(const std::string& text) { return rawQuery(raw, text); }
    // A query that finds no rows leaves no result object at all, which reads as "none" and not as
    // an empty list.
    std::string rows() const { return db->getQueryResult() ? db->getQueryResult()->dump() : "none"; }

    std::shared_ptr<DownloadsDatabase> db;
    sqlite3* raw = nullptr;
};

// A statement has two forms that must be kept in step. text() has the values written in, with
// apostrophes doubled, so it's.swf reads 'it''s.swf'; sql() has a ? for each bound value and names
// its columns on insert, so the values do not depend on the column order of the table.
TEST(QueriesDL, logsShowTheFixedFormsWhileTheSqlBindsEveryValueAndNamesItsColumns)
{
    EbookPageConfig page;
    page.lessonLTI = "QV.PC.L001";
    page.part = 2;
    page.filename = "it's.swf";
    page.downloaded = 1;
    page.etag = "e";
    // Several cases come in pairs that differ on purpose. updateByName with the tag t sets the
    // etag and binds 3 values; with an empty tag it leaves the etag out and binds 2. It also looks
    // for name in wallpaper but filename in ebookpages. deleteContentFiles binds the length of the
    // prefix, 10 for lesson012/, beside the prefix itself.
    struct Case {
        SQLiteStatement statement;
        const char* text;
        const char* sql;
        // Must equal the number of ? marks in sql.
        size_t params;
    } cases[] = {
        {QueriesDL::ebookPage(page), "INSERT OR REPLACE INTO ebookpages VALUES ('QV.PC.L001', 2, 'it''s.swf', 1, 'e' )",
            "INSERT OR REPLACE INTO ebookpages (lessonLTI, part, filename, downloaded, etag) VALUES (?, ?, ?, ?, ? )", 5},
        {QueriesDL::addRow("quiz", "QV.PC.Q03", 0), "INSERT OR REPLACE INTO quiz VALUES ('QV.PC.Q03', 0, '' )",
            "INSERT OR REPLACE INTO quiz (lti, downloaded, etag) VALUES (?, ?, ? )", 3},
        {QueriesDL::addRow("sticker", "s'1", -1), "INSERT OR REPLACE INTO sticker VALUES ('s''1', -1, '' )",
            "INSERT OR REPLACE INTO sticker (name, downloaded, etag) VALUES (?, ?, ? )", 3},
        {QueriesDL::updateLessonOrQuiz("lesson", "QV.PC.L012", 1),
            "UPDATE lesson SET downloaded=1,etag='' WHERE lti ='QV.PC.L012'",
            "UPDATE lesson SET downloaded=?,etag='' WHERE lti =?", 2},
        {QueriesDL::updateByName("wallpaper", "DN", 1, "t"), "UPDATE wallpaper SET downloaded=1,etag='t' WHERE name ='DN'",
            "UPDATE wallpaper SET downloaded=?,etag=? WHERE name =?", 3},
        {QueriesDL::updateByName("ebookpages", "p.swf", 0, ""), "UPDATE ebookpages SET downloaded=0 WHERE filename='p.swf'",
            "UPDATE ebookpages SET downloaded=? WHERE filename=?", 2},
        {QueriesDL::updateByTag("content", -1, "t"), "UPDATE content SET downloaded=-1 WHERE etag='t'",
            "UPDATE content SET downloaded=? WHERE etag=?", 2},
        {QueriesDL::updateEbookPagesByLTI("QV.PC.L001", 0),
            "UPDATE ebookpages SET downloaded=0,etag='' WHERE lessonLTI='QV.PC.L001'",
            "UPDATE ebookpages SET downloaded=?,etag='' WHERE lessonLTI=?", 2},
        {QueriesDL::replaceFile("congrats", "QV.PC.FCA", "v", 1),
            "INSERT OR REPLACE INTO congrats VALUES ('QV.PC.FCA', 'v', 1 )",
            "INSERT OR REPLACE INTO congrats (filepath, etag, downloaded) VALUES (?, ?, ? )", 3},
        {QueriesDL::deleteContentFiles("lesson012/"), "DELETE FROM content WHERE substr(filepath, 1, 10) = 'lesson012/'",
            "DELETE FROM content WHERE substr(filepath, 1, ?) = ?", 2},
        {QueriesDL::etagsForTable("sticker"), "SELECT `etag` FROM `sticker` WHERE etag like '_%'",
            "SELECT `etag` FROM `sticker` WHERE etag like '_%'", 0},
        {QueriesDL::filesInfo("content", true, false), "SELECT * FROM content WHERE downloaded = -1",
            "SELECT * FROM content WHERE downloaded = -1", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.statement.text(), c.text);
        EXPECT_EQ(c.statement.sql(), c.sql);
        EXPECT_EQ(c.statement.params().size(), c.params) << c.text;
    }
}

TEST_F(DownloadsDatabaseTest, lessonsAndTestsGoToTheirTablesAndTheirUpdatesEmptyTheEtag)
{
    expect(D::EVENT_ADD_LESSON, D::EVENT_ADD_LESSON_FAIL, [&] { db->addLessonOrQuiz({"ADD_LESSON", "QV.PC.L012", 0}); });
    expect(D::EVENT_ADD_QUIZ, D::EVENT_ADD_QUIZ_FAIL, [&] { db->addLessonOrQuiz({"ADD_QUIZ", "QV.PC.Q03", 0}); });
    // A freshly added row has an empty etag already; without this old value the clearing done by
    // the update would not show.
    sql("UPDATE lesson SET etag = 'old'");
    // One kind serves both tables: QV.PC.L012 lands in lesson and QV.PC.Q03 in quiz. The etag
    // given here is not stored, since the statement sets it to an empty string.
    expect(D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED, D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOAD_FAIL,
        [&] { db->updateLessonOrQuizDownloaded({"LESSON_OR_QUIZ", "QV.PC.L012", 1, "ignored"}); });
    expect(D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED, D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOAD_FAIL,
        [&] { db->updateLessonOrQuizDownloaded({"LESSON_OR_QUIZ", "QV.PC.Q03", -1}); });
    EXPECT_EQ(sql("SELECT lti, downloaded, etag FROM lesson"), "QV.PC.L012|1|");
    EXPECT_EQ(sql("SELECT lti, downloaded, etag FROM quiz"), "QV.PC.Q03|-1|");

    // Re-adding replaces the row.
    sql("UPDATE lesson SET etag = 'old'");
    expect(D::EVENT_ADD_LESSON, D::EVENT_ADD_LESSON_FAIL, [&] { db->addLessonOrQuiz({"ADD_LESSON", "QV.PC.L012", 0}); });
    // A single row with downloaded back from 1 to 0 shows that the add replaced the row with the
    // same lti.
    EXPECT_EQ(sql("SELECT lti, downloaded, etag FROM lesson"), "QV.PC.L012|0|");
}

TEST_F(DownloadsDatabaseTest, namesWithApostrophesAreStoredAsTheyAre)
{
    expect(D::EVENT_ADD_WALLPAPER, D::EVENT_ADD_WALLPAPER_FAIL, [&] { db->addWallpaper({"ADD_WALLPAPER", "it's", 0}); });
    // The name would end a quoted literal and start a second statement if it were pasted into the
    // SQL. Bound as a value it is stored character by character, and the table is still there to
    // be read below.
    expect(D::EVENT_ADD_STICKER, D::EVENT_ADD_STICKER_FAIL,
        [&] { db->addSticker({"ADD_STICKER", "x'); DROP TABLE sticker; --", 0}); });
    // The double quotes are part of the etag and have to survive the round trip with it.
    expect(D::EVENT_UPDATE_CONTENT_FILE, D::EVENT_UPDATE_CONTENT_FILE_FAIL,
        [&] { db->updateContentFile({"CONTENT_FILE", "lesson001/o'clock.swf", 1, "\"e'1\""}); });
    EXPECT_EQ(sql("SELECT name FROM wallpaper"), "it's");
    EXPECT_EQ(sql("SELECT name FROM sticker"), "x'); DROP TABLE sticker; --");
    EXPECT_EQ(sql("SELECT filepath, etag, downloaded FROM content"), "lesson001/o'clock.swf|\"e'1\"|1");
}

TEST_F(DownloadsDatabaseTest, updatesByNameKeepOrReplaceTheEtagAsEachTableDoes)
{
    expect(D::EVENT_ADD_WALLPAPER, D::EVENT_ADD_WALLPAPER_FAIL, [&] { db->addWallpaper({"ADD_WALLPAPER", "DN", 0}); });
    expect(D::EVENT_UPDATE_WALLPAPER_DOWNLOADED, D::EVENT_UPDATE_WALLPAPER_DOWNLOAD_FAIL,
        [&] { db->updateWallpaperDownloaded({"WALLPAPER", "DN", 1, "tag1"}); });
    expect(D::EVENT_UPDATE_WALLPAPER_DOWNLOADED, D::EVENT_UPDATE_WALLPAPER_DOWNLOAD_FAIL,
        [&] { db->updateWallpaperDownloaded({"WALLPAPER", "DN", 0, ""}); });
    EXPECT_EQ(sql("SELECT downloaded, etag FROM wallpaper"), "0|tag1") << "an empty etag leaves the stored one";

    std::vector<EbookPageConfig> pages(2);
    pages[0].lessonLTI = "QV.PC.L001";
    pages[0].part = 1;
    pages[0].filename = "p1.swf";
    // The second page starts as a copy, so both share lesson and part. The update by file name
    // must then tell them apart by filename alone, and p2.swf keeps its etag because the update
    // brings an empty one.
    pages[1] = pages[0];
    pages[1].filename = "p2.swf";
    pages[1].etag = "pe";
    expect(D::EVENT_CREATE_EBOOK_PAGES, D::EVENT_CREATE_EBOOK_PAGES_FAIL, [&] { db->createEbookPages(pages); });
    expect(D::EVENT_UPDATE_EBOOK_PAGES_DOWNLOADED, D::EVENT_UPDATE_EBOOK_PAGES_DOWNLOAD_FAIL,
        [&] { db->updateEbookPagesDownloadedByFileName({"EBOOK", "p2.swf", 1, ""}); });
    EXPECT_EQ(sql("SELECT group_concat(filename || ':' || downloaded || ':' || etag) FROM ebookpages"),
        "p1.swf:0:,p2.swf:1:pe");
    // The table has no key: creating the pages again doubles them.
    expect(D::EVENT_CREATE_EBOOK_PAGES, D::EVENT_CREATE_EBOOK_PAGES_FAIL, [&] { db->createEbookPages(pages); });
    // INSERT OR REPLACE replaces a row when a unique key clashes. Nothing can clash here, so the
    // two pages of the second call join the first two.
    EXPECT_EQ(sql("SELECT count(*) FROM ebookpages"), "4");

    expect(D::EVENT_UPDATE_CONGRATS_FILE, D::EVENT_UPDATE_CONGRATS_FILE_FAIL,
        [&] { db->updateCongratsFile({"CONGRATS", "QV.PC.FCA", 1, "v1"}); });
    // Unlike an update by name, a file write replaces the whole row, so the empty etag overwrites
    // v1.
    expect(D::EVENT_UPDATE_CONGRATS_FILE, D::EVENT_UPDATE_CONGRATS_FILE_FAIL,
        [&] { db->updateCongratsFile({"CONGRATS", "QV.PC.FCA", 1, ""}); });
    EXPECT_EQ(sql("SELECT filepath, etag, downloaded FROM congrats"), "QV.PC.FCA||1") << "a file write stores its etag";
}

TEST_F(DownloadsDatabaseTest, aChangeReportedByEtagMarksEveryRowOfThatEtag)
{
    // path[8] is the last digit of the lesson number, so the two files of lesson001 get the etag
    // shared and the one of lesson002 gets other.
    for (auto path : {"lesson001/a.swf", "lesson001/b.swf", "lesson002/c.swf"})
        expect(D::EVENT_UPDATE_CONTENT_FILE, D::EVENT_UPDATE_CONTENT_FILE_FAIL,
            [&] { db->updateContentFile({"CONTENT_FILE", path, 1, path[8] == '2' ? "other" : "shared"}); });
    // With an empty path the etag selects the rows: both files tagged shared go to -1 and the
    // third stays at 1.
    expect(D::EVENT_UPDATE_CONTENT_FILE, D::EVENT_UPDATE_CONTENT_FILE_FAIL,
        [&] { db->updateContentFile({"CONTENT_FILE", "", -1, "shared"}); });
    EXPECT_EQ(sql("SELECT group_concat(downloaded) FROM (SELECT downloaded FROM content ORDER BY filepath)"), "-1,-1,1");

    // Called with the table alone, it returns the rows whose downloaded is -1, two of them here.
    // The flags false, true ask for the rows at 1, and false, false for the whole table.
    expect(D::EVENT_GET_FILES_DATA, D::EVENT_GET_FILES_DATA_FAIL, [&] { db->getFilesInfo("content"); });
    EXPECT_EQ(db->getQueryResult()->size(), 2u);
    expect(D::EVENT_GET_FILES_DATA, D::EVENT_GET_FILES_DATA_FAIL, [&] { db->getFilesInfo("content", false, true); });
    EXPECT_EQ(rows(), R"([{"filepath":"lesson002/c.swf","etag":"other","downloaded":1}])");
    expect(D::EVENT_GET_FILES_DATA, D::EVENT_GET_FILES_DATA_FAIL, [&] { db->getFilesInfo("content", false, false); });
    EXPECT_EQ(db->getQueryResult()->size(), 3u);

    expect(D::EVENT_ADD_STICKER, D::EVENT_ADD_STICKER_FAIL, [&] { db->addSticker({"ADD_STICKER", "s1", 0}); });
    expect(D::EVENT_GET_ETAGS_FOR_TABLE, D::EVENT_GET_ETAGS_FOR_TABLE_FAIL, [&] { db->getEtagsForTable("sticker"); });
    EXPECT_EQ(rows(), "none") << "rows with an empty etag are left out";
    expect(D::EVENT_GET_ETAGS_FOR_TABLE, D::EVENT_GET_ETAGS_FOR_TABLE_FAIL, [&] { db->getEtagsForTable("content"); });
    EXPECT_EQ(db->getQueryResult()->size(), 3u);
    // A table name cannot be bound and has to go into the SQL text. This one closes the backtick
    // quoting, and the request must end in the fail event.
    EXPECT_EQ(outcomeOf(*db, {D::EVENT_GET_ETAGS_FOR_TABLE, D::EVENT_GET_ETAGS_FOR_TABLE_FAIL},
                  [&] { db->getEtagsForTable("content` WHERE 1; --"); }),
        D::EVENT_GET_ETAGS_FOR_TABLE_FAIL);
}

TEST_F(DownloadsDatabaseTest, deletingContentFilesMatchesThePathPrefixExactly)
{
    // Near misses for the prefix lesson012/: one more digit, other letter case, and an underscore,
    // which LIKE would take as a wildcard.
    for (auto path : {"lesson012/a.swf", "lesson012/sub/b.mp3", "lesson0120/c.swf", "LESSON012/d.swf",
             "lesson01_/e.swf", "lesson013/f.swf"})
        expect(D::EVENT_UPDATE_CONTENT_FILE, D::EVENT_UPDATE_CONTENT_FILE_FAIL,
            [&] { db->updateContentFile({"CONTENT_FILE", path, 1, "t"}); });
    // Under LIKE the underscore would stand for any character and take the files of lesson012 and
    // lesson013 too. Comparing with substr takes it literally, so one row goes.
    expect(D::EVENT_DELETE_LESSON_FILES, D::EVENT_DELETE_LESSON_FILES_FAIL, [&] { db->deleteContentFiles("lesson01_/"); });
    // The first ten characters must equal lesson012/, so files in subfolders go as well.
    // lesson0120/c.swf stays because its tenth character is 0; the closing slash in the prefix is
    // what keeps it out.
    expect(D::EVENT_DELETE_LESSON_FILES, D::EVENT_DELETE_LESSON_FILES_FAIL, [&] { db->deleteContentFiles("lesson012/"); });
    EXPECT_EQ(sql("SELECT group_concat(filepath) FROM (SELECT filepath FROM content ORDER BY filepath)"),
        "LESSON012/d.swf,lesson0120/c.swf,lesson013/f.swf");
}

TEST_F(DownloadsDatabaseTest, countsAndTheStartUpBatch)
{
    for (auto name : {"a", "b", "c"})
        expect(D::EVENT_ADD_STICKER, D::EVENT_ADD_STICKER_FAIL, [&] { db->addSticker({"ADD_STICKER", name, 0}); });
    expect(D::EVENT_UPDATE_STICKER_DOWNLOADED, D::EVENT_UPDATE_STICKER_DOWNLOAD_FAIL,
        [&] { db->updateStickerDownloaded({"STICKER", "b", 1, "tb"}); });
    expect(D::EVENT_COUNT_STICKERS_NOT_DOWNLOADED, D::EVENT_COUNT_STICKERS_NOT_DOWNLOADED_FAIL,
        [&] { db->getStickersNotDownloadedCount(); });
    EXPECT_EQ(rows(), R"([{"resultcount":2}])");
    expect(D::EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED, D::EVENT_COUNT_WALLPAPERS_NOT_DOWNLOADED_FAIL,
        [&] { db->getWallpapersNotDownloadedCount(); });
    // A count over an empty table still gives one row, holding 0, and so does not read as "none".
    EXPECT_EQ(rows(), R"([{"resultcount":0}])");

    expect(D::EVENT_GET_CONFIG_DATA, D::EVENT_GET_CONFIG_DATA_FAIL, [&] { db->getCourseConfigData(); });
    auto results = db->getBatchQueryResults();
    ASSERT_TRUE(results);
    // The batch holds one result per query, found by position: the lesson-less database gives no
    // rows at 0, and the stickers are at 4. A change in the order of the queries would break
    // readers that use these indexes.
    ASSERT_EQ(results->size(), 6u);
    EXPECT_FALSE((*results)[0].hasRows());
    const platform::SqlRows& stickers = *(*results)[4].table;
    EXPECT_EQ(stickers.rowCount(), 3u);
    EXPECT_EQ(stickers.at(0, *stickers.column("name")), platform::SqlValue(std::string("a")));
}

TEST_F(DownloadsDatabaseTest, aDownloadedTableFillsTheKnownTablesOnly)
{
    TableData lessons;
    // A row arrives as one string with fields parted by bars. The lti is the tenth field; the
    // stored row gets it with downloaded 0 and an empty etag.
    Json reply = {{"data", {{"tableData", {{"TableName", "lesson"},
                                               {"Rows", {{{"r", "1|Topic|1||0|0|0|5|10|QV.PC.L001|no|1|1|2"}},
                                                            {{"r", "2|Topic|1||0|0|0|5|10|QV.PC.L002|no|1|1|2"}}}}}}}}};
    lessons.parseServerData(reply);
    expect(D::EVENT_SAVE_CONFIG_TABLE_SUCCESS, D::EVENT_SAVE_CONFIG_TABLE_FAIL, [&] { db->saveTable(lessons); });
    EXPECT_EQ(sql("SELECT group_concat(lti || ':' || downloaded || ':' || etag) FROM lesson"),
        "QV.PC.L001:0:,QV.PC.L002:0:");

    TableData other;
    other.tableName = "hintsound";
    bool saved = false;
    // The listener has to be in place before saveTable, because the event is raised inside the
    // call and nothing waits for it afterwards.
    db->addEventListener(std::string(D::EVENT_SAVE_CONFIG_TABLE_SUCCESS), [&](platform::Event&) { saved = true; });
    db->saveTable(other);
    EXPECT_TRUE(saved) << "nothing to store: success within the call";
}

TEST_F(DownloadsDatabaseTest, clearingDropsTheSevenTables)
{
    expect(Database::EVENT_WIPE_ALL_TABLES, Database::EVENT_WIPE_ALL_TABLES_FAIL, [&] { db->clearDB(); });
    // No table exists between the two calls, so other work has to hold off until createTables has
    // announced that the database is ready.
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "0");
    expect(Database::EVENT_DATABASE_INITIALIZED, Database::EVENT_DATABASE_ERROR_INIT, [&] { db->createTables(); });
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "7");
}

} // namespace
