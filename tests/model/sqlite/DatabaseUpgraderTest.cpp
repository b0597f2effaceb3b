/*
 * Checks that DatabaseUpgrader adds the columns an existing file lacks and leaves its data alone.
 * Old table layouts are written through a raw connection before the database opens the file, so
 * its own table creation finds them in place. An upgrade list is then run, and the resulting
 * columns, the additions counted in the log and the reported flag are compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LocalDatabaseTestSupport.h"
#include "model/data/Subscription.h"
#include "model/sqlite/DatabaseUpgrader.h"
#include "model/sqlite/DownloadStatusItem.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/LocalDatabase.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"

using namespace qv;

namespace {

class DatabaseUpgraderTest : public testsupport::CourseDatabaseFixture {
protected:
    // Runs an upgrader with the list on the database and gives its flag.
    std::optional<bool> upgrade(Database& on, const std::vector<DatabaseUpgradeData>& list)
    {
        // The result stays empty if the run does not call back before the wait times out, so a
        // comparison with true or with false fails in that case too.
        auto upgrader = std::make_shared<DatabaseUpgrader>(on);
        upgrader->queueUpgrades(list);
        std::optional<bool> result;
        upgrader->start([&](bool ok) { result = ok; });
        upgrader.reset(); // the run keeps itself alive
        waitFor([&] { return result.has_value(); });
        return result;
    }

    // Gives "name type" pairs in table order, for example "filepath TEXT, etag TEXT". Comparing
    // these strings checks the position of a column as well as its presence.
    static std::string columns(sqlite3* on, const std::string& table)
    {
        return rawQuery(on, "SELECT group_concat(name || ' ' || type, ', ') FROM pragma_table_info('" + table + "')");
    }
    // Counts the log lines about missing columns since the buffer was last cleared. It depends on
    // the exact wording of that line, and a test that upgrades twice has to clear the buffer in
    // between.
    int additions() const
    {
        std::string log = Debug::getBuffer();
        int n = 0;
        for (size_t at = log.find("adding column not present"); at != std::string::npos;
             at = log.find("adding column not present", at + 1))
            ++n;
        return n;
    }
};

// Ties the upgrade lists to the table creation: a column added to a list must also be in the
// statement that creates the table, or a fresh file would need an addition and the count would not
// be 0.
TEST_F(DatabaseUpgraderTest, freshFilesNeedNoColumn)
{
    openDatabase();
    DownloadsDatabase downloads(*storage);
    initAndWait(downloads);
    EXPECT_EQ(upgrade(*db, DatabaseUpgrader::courseDatabaseUpgrades()), true);
    EXPECT_EQ(upgrade(downloads, DatabaseUpgrader::downloadsDatabaseUpgrades()), true);
    EXPECT_EQ(additions(), 0);
}

TEST_F(DatabaseUpgraderTest, anOldCourseFileGetsExactlyTheMissingColumnsInTheFreshOrder)
{
    // The file of an older build: the tables without the later columns.
    sqlite3* old = rawConnection("qv_PC.db");
    rawQuery(old, "CREATE TABLE subscriptions (id INTEGER NOT NULL, student_id INTEGER, work INTEGER, progress REAL, "
                  "unlock_stickers REAL, unlock_wallpapers REAL, unlock_buddies REAL, app_prefs TEXT, app_sync TEXT, "
                  "history TEXT, PRIMARY KEY (id))");
    // This row shows that the upgrade alters the table in place; app_prefs is read back at the
    // end.
    rawQuery(old, "INSERT INTO subscriptions (id, student_id, app_prefs) VALUES (70, 7, 'kept')");
    rawQuery(old, "CREATE TABLE answers (student_id INTEGER NOT NULL, sub_id INTEGER, problem_set TEXT NOT NULL, "
                  "problem TEXT NOT NULL, answer TEXT, correct TINYINT, trynumber INTEGER, time_answered TEXT NOT "
                  "NULL, PRIMARY KEY (student_id, problem_set, problem, time_answered))");
    rawQuery(old, "CREATE TABLE lssngrade (sub_id INTEGER NOT NULL, student_id INTEGER, lnum INTEGER NOT NULL, "
                  "PRIMARY KEY (sub_id, lnum))");
    openDatabase();
    // Taken before the column is dropped. The final comparison holds only if the upgrade puts
    // datestarted back as the last column with the same type.
    std::string quizgradeBefore = columns(raw(), "quizgrade");
    // A fresh quizgrade was created beside the old tables; drop its last column to make it old too.
    rawQuery(raw(), "ALTER TABLE quizgrade DROP COLUMN datestarted");

    EXPECT_EQ(upgrade(*db, DatabaseUpgrader::courseDatabaseUpgrades()), true);
    // Two columns for subscriptions and one each for answers, lssngrade and quizgrade make five.
    EXPECT_EQ(additions(), 5);
    EXPECT_EQ(columns(raw(), "subscriptions"),
        "id INTEGER, student_id INTEGER, work INTEGER, progress REAL, unlock_stickers REAL, unlock_wallpapers REAL, "
        "unlock_buddies REAL, app_prefs TEXT, app_sync TEXT, history TEXT, pp INTEGER, complete INTEGER");
    // Cuts the string at its last separator, so only the final column of answers is compared.
    EXPECT_EQ(columns(raw(), "answers").substr(columns(raw(), "answers").rfind(", ")), ", datestarted TEXT");
    EXPECT_EQ(columns(raw(), "lssngrade"), "sub_id INTEGER, student_id INTEGER, lnum INTEGER, datestarted TEXT");
    EXPECT_EQ(columns(raw(), "quizgrade"), quizgradeBefore);
    EXPECT_EQ(sql("SELECT app_prefs FROM subscriptions"), "kept");

    // A second run finds nothing to add.
    Debug::clearBuffer();
    EXPECT_EQ(upgrade(*db, DatabaseUpgrader::courseDatabaseUpgrades()), true);
    EXPECT_EQ(additions(), 0);
}

TEST_F(DatabaseUpgraderTest, anOldDownloadFileGetsItsColumnsAndItsInsertsStillLandRight)
{
    sqlite3* old = rawConnection("downloads.db");
    rawQuery(old, "CREATE TABLE congrats (filepath TEXT PRIMARY KEY, downloaded INTEGER)");
    rawQuery(old, "CREATE TABLE content (filepath TEXT PRIMARY KEY, etag TEXT)");
    rawQuery(old, "CREATE TABLE lesson (lti TEXT PRIMARY KEY, downloaded INTEGER)");
    DownloadsDatabase downloads(*storage);
    initAndWait(downloads);
    EXPECT_EQ(upgrade(downloads, DatabaseUpgrader::downloadsDatabaseUpgrades()), true);
    // One column is missing from each of the three old tables: etag in congrats, downloaded in
    // content and one more in lesson.
    EXPECT_EQ(additions(), 3);
    EXPECT_EQ(columns(old, "congrats"), "filepath TEXT, downloaded INTEGER, etag TEXT");
    EXPECT_EQ(columns(old, "content"), "filepath TEXT, etag TEXT, downloaded INTEGER");

    // The etag lands in etag although the upgraded table has it last.
    EXPECT_EQ(outcomeOf(downloads, {DownloadsDatabase::EVENT_UPDATE_CONGRATS_FILE,
                                       DownloadsDatabase::EVENT_UPDATE_CONGRATS_FILE_FAIL},
                  [&] { downloads.updateCongratsFile({"CONGRATS", "QV.PC.FCA", 1, "etag-1"}); }),
        DownloadsDatabase::EVENT_UPDATE_CONGRATS_FILE);
    // The upgraded table has the order filepath, downloaded, etag. An insert that relied on
    // another column order would put "etag-1" into the wrong column, so the insert has to name its
    // columns.
    EXPECT_EQ(rawQuery(old, "SELECT filepath, etag, downloaded FROM congrats"), "QV.PC.FCA|etag-1|1");
}

// The first entry fails because its table does not exist, the second still adds its column, and a
// single failure is enough to make the whole run report false.
TEST_F(DatabaseUpgraderTest, aFailedAdditionIsReportedAndTheOthersAreStillTried)
{
    openDatabase();
    std::vector<DatabaseUpgradeData> list = {
        {"missing_table", "x", "TEXT"},
        {"student", "extra", "INTEGER"},
    };
    EXPECT_EQ(upgrade(*db, list), false);
    EXPECT_NE(Debug::getBuffer().find(">ADDING column failed"), std::string::npos);
    EXPECT_NE(Debug::getBuffer().find(">ADDING column worked"), std::string::npos);
    EXPECT_EQ(sql("SELECT count(*) FROM pragma_table_info('student') WHERE name = 'extra'"), "1");
}

TEST_F(DatabaseUpgraderTest, anUpgraderHearsOnlyItsOwnAdditions)
{
    openDatabase();
    int events = 0;
    // The upgraders' own three additions must not send this event. Only the direct addColumn call
    // does, so the count ends at 1.
    db->addEventListener(std::string(Database::EVENT_ADD_COLUMN), [&](platform::Event&) { ++events; });
    auto first = std::make_shared<DatabaseUpgrader>(*db);
    first->queueUpgrade("student", "a", "INTEGER");
    first->queueUpgrade("student", "b", "INTEGER");
    auto second = std::make_shared<DatabaseUpgrader>(*db);
    second->queueUpgrade("parent", "c");
    std::vector<std::string> done;
    first->start([&](bool ok) { done.push_back(std::string("first:") + (ok ? "ok" : "failed")); });
    second->start([&](bool ok) { done.push_back(std::string("second:") + (ok ? "ok" : "failed")); });
    db->addColumn("views", "unrelated"); // someone else's addition, told by event
    // Waits for the event as well as for both callbacks, since the unrelated addition may finish
    // after them.
    ASSERT_TRUE(waitFor([&] { return done.size() == 2 && events == 1; }));
    // Both upgraders share the database's queue. The second has one column to add and the first
    // has two, so the second finishes first although it was started later.
    EXPECT_EQ(done, (std::vector<std::string>{"second:ok", "first:ok"}));
    EXPECT_EQ(sql("SELECT group_concat(name) FROM pragma_table_info('student') WHERE name IN ('a', 'b')"), "a,b");
}

// Without a schema the upgrader cannot tell which columns are present, so it must report failure
// and not treat the whole list as missing.
TEST_F(DatabaseUpgraderTest, aSchemaThatCannotBeLoadedAddsNothingAndFails)
{
    LocalDatabase unopened(*storage); // never opened: its schema cannot load
    EXPECT_EQ(upgrade(unopened, DatabaseUpgrader::courseDatabaseUpgrades()), false);
    EXPECT_EQ(additions(), 0);
}

} // namespace
