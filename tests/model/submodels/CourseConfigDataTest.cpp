/*
 * Runs CourseConfigData against two real databases: db holds the course tables and downloads holds
 * the download states. A load reads the course tables, builds the lessons, wallpapers, stickers
 * and textbook pages in memory, and seeds or reads back the state rows. Later updates change
 * memory at once and reach downloads through the status queue, so tests wait for writesDone before
 * they query it. Timers run on the fixture's loop, whose clock a test moves itself; a restart is
 * imitated by making a new store over the same databases.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GatewayFixtures.h"
#include "CourseTablesFixture.h"
#include "constants/QVEvents.h"
#include "model/data/BuddyListItem.h"
#include "model/data/EbookPageConfig.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/StickerConfig.h"
#include "model/data/WallpaperConfig.h"
#include "model/ModelServices.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/CourseDataRegistration.h"
#include "model/submodels/LessonConfigData.h"

using namespace qv;
using namespace qv::configtest;

namespace {

// Gives a test its own CourseConfigData over tables that are already saved. The store is a
// process-wide singleton, as are the communication links and server settings, so they are put back
// around each test.
class CourseConfigDataTest : public CourseTablesFixture {
protected:
    void SetUp() override
    {
        CourseTablesFixture::SetUp();
        Communications::reset();
        // The link keeps working on a member of this fixture. TearDown resets Communications while
        // that member still exists.
        Communications::links().lend(&model);
        saveCourseTables();
        store = freshStore();
    }
    void TearDown() override
    {
        // The test's own reference goes first; otherwise the object would outlive destroyInstance.
        // The loop is pumped before the base class tears down, so that work still queued there
        // runs while the fixture is intact.
        store.reset();
        CourseConfigData::destroyInstance();
        Communications::reset();
        ServerSettings::reset();
        loop.pump();
        CourseTablesFixture::TearDown();
    }

    // Stands for a program start: what was in memory is gone, what was written stays in the
    // databases. Until the result is assigned to store, the previous object is still alive through
    // that pointer, but getInstance already gives the new one.
    std::shared_ptr<CourseConfigData> freshStore()
    {
        CourseConfigData::destroyInstance();
        auto s = CourseConfigData::getInstance();
        s->setLocalDB(db);
        s->setDownloadsDB(downloads);
        s->setStatusQueue(queue.get());
        return s;
    }

    // Loads and gives the callback's flag; none when it never came. The
    // clock moves only when moveClock is set.
    std::optional<bool> load(bool moveClock = true)
    {
        // An empty result means the callback did not come, which differs from a load that reported
        // false; comparing with true rejects both. A first load needs the moving clock, since
        // fresh page rows delay the callback by about a second. Passing false therefore also
        // proves that no timer was involved.
        std::optional<bool> result;
        store->loadAndNotify([&](bool ok) { result = ok; });
        if (moveClock)
            runClock([&] { return result.has_value(); }, 3000);
        else
            waitFor([&] { return result.has_value(); });
        return result;
    }

    static std::vector<std::string> ltis(const std::vector<CourseConfigData::LessonPtr>& list)
    {
        std::vector<std::string> out;
        for (const auto& l : list)
            out.push_back(l->lti);
        return out;
    }

    gatewaytest::FakeModel model;
    std::shared_ptr<CourseConfigData> store;
};

TEST_F(CourseConfigDataTest, firstLoadBuildsTheCourseFromTheStoredTables)
{
    ASSERT_EQ(load(), true);
    EXPECT_TRUE(store->isReady());

    // The course record's lessoncount is a stored number, while getLessonCount counts loaded rows:
    // 3 against 4, because the damaged row with the empty lti is loaded too. Likewise 3 tests are
    // loaded, but the curriculum shows just the 2 that a lesson leads to.
    EXPECT_EQ(store->getCourseRecord().lessoncount, 3);
    EXPECT_EQ(store->minVersion(), "4.0.0");
    EXPECT_FALSE(store->mustUpdate()); // not a desktop build
    EXPECT_EQ(store->getLessonCount(), 4);
    EXPECT_EQ(store->getQuizCount(), 3);
    // Each lesson followed by the test its thenquiz names; the damaged rows keep their defaults.
    EXPECT_EQ(ltis(store->getCurriculum()),
        (std::vector<std::string>{"QV.PC.L001", "QV.PC.L002", "QV.PC.Q01", "QV.PC.L003", "QV.PC.Q02", ""}));
    EXPECT_TRUE(store->getCurriculum()[2]->isQuiz);
    EXPECT_EQ(store->getQuizByID(1)->lti, "QV.PC.Q01");
    EXPECT_EQ(store->getQuizByID(4), nullptr);
    EXPECT_EQ(store->getLessonByLTI("QV.PC.L002")->getTopicCleaned(), "Adding + more");
    EXPECT_EQ(store->getLessonByLTI("QV.PC.L009"), nullptr);

    // Multiple-choice problems have no second try, counted by position from 1.
    const auto& l1 = *store->getAllLessons()[0];
    // Both lists can be absent, so this is asserted before they are dereferenced. Index 0 stands
    // for problem 1. A lesson without practice problems, such as the fourth one below, has an
    // empty list rather than an absent one.
    ASSERT_TRUE(l1.prob2Chances && l1.prax2Chances);
    EXPECT_EQ(l1.prob2Chances->size(), 40u);
    EXPECT_EQ(*l1.prax2Chances, (std::vector<bool>{true, false}));
    EXPECT_TRUE((*l1.prob2Chances)[0]);
    EXPECT_FALSE((*l1.prob2Chances)[1]);
    EXPECT_FALSE((*store->getAllLessons()[1]->prob2Chances)[0]);
    EXPECT_FALSE((*store->getAllQuizzes()[0]->prob2Chances)[1]);
    EXPECT_TRUE((*store->getAllQuizzes()[1]->prob2Chances)[0]) << "MIX_MC does not begin with MC";
    EXPECT_TRUE(store->getAllLessons()[3]->prax2Chances->empty());

    // Wallpapers with decoded titles; buddies from their metadata.
    ASSERT_EQ(store->getWallpapers().size(), 3u);
    EXPECT_EQ(store->getWallpapers()[0]->title, "Daybreak Night");
    EXPECT_EQ(store->getWallpaperByName("Robo")->title, "Robo Buddy");
    EXPECT_EQ(store->getWallpaperByName("DN")->id, 11);
    // Unknown names are answered differently by kind: a lesson or test lookup gives nullptr, a
    // wallpaper lookup gives a blank record with id 0. Callers must check accordingly.
    EXPECT_EQ(store->getWallpaperByName("none")->id, 0);
    // Buddies stay in the wallpaper list as well; of the 3 wallpapers 2 are buddies, which leaves
    // id 11 as the one image.
    EXPECT_EQ(store->getWallpaperImageIDs(), (std::vector<std::int32_t>{11}));
    ASSERT_EQ(store->getBuddies().size(), 2u);
    const auto& robo = *store->getBuddies()[0];
    EXPECT_EQ(robo.id, "Robo");
    EXPECT_EQ(robo.title, "Robo Buddy");
    EXPECT_EQ(robo.styleName(), "penguin");
    EXPECT_EQ(robo.fidgetdelay, 100);
    EXPECT_TRUE(robo.randomize);
    EXPECT_EQ(robo.color, 0x3366CCu);
    const auto& glitch = *store->getBuddies()[1]; // unreadable metadata: the defaults
    EXPECT_EQ(glitch.fidgetdelay, 240);
    EXPECT_EQ(glitch.styleName(), "standard");
    EXPECT_EQ(glitch.color, 0u);
    // No stored wallpaper rows yet: an item per file and per thumbnail.
    std::vector<std::string> names;
    // Three wallpapers make six items. The thumbnail takes the name plus .T and the extension jpg,
    // even where the file itself is swf, as with Robo.
    for (const auto& item : store->getWallpaperDownloads())
        names.push_back(item.name + "/" + item.ext);
    EXPECT_EQ(names, (std::vector<std::string>{"DN/jpg", "DN.T/jpg", "Robo/swf", "Robo.T/jpg", "Glitch/swf",
                         "Glitch.T/jpg"}));

    // Stickers and sounds.
    ASSERT_EQ(store->getStickers().size(), 4u);
    EXPECT_EQ(store->getStickerByName("star")->title, "Gold Star");
    EXPECT_TRUE(store->getStickerByName("frown")->sad);
    EXPECT_FALSE(store->getStickerByName("moon")->sad);
    EXPECT_EQ(store->getStickerByName("moon")->title, "Moon Face");
    EXPECT_TRUE(store->getDownloadedStickers().empty());
    ASSERT_EQ(store->getSounds().size(), 3u);
    EXPECT_EQ(store->getSounds()[0].title(), "Ding Dong");
    EXPECT_EQ(store->getSounds()[0].name(), "ding");
    EXPECT_EQ(store->getSounds()[1].title(), "Pop+Pop");

    // Textbook pages: lessons, then tests ("Test" since testbook is 1), then appendices.
    std::vector<std::string> files;
    // 3 lesson pages, 1 test page and 3 appendix pages make the 7 rows counted in ebookpages
    // further down. The part is the number after the underscore, so Lesson1_2.swf has part 2.
    for (const auto& p : store->getEbookPages())
        files.push_back(p->filename + "@" + p->lessonLTI);
    EXPECT_EQ(files, (std::vector<std::string>{"Lesson1_1.swf@QV.PC.L001", "Lesson1_2.swf@QV.PC.L001",
                         "Lesson3_1.swf@QV.PC.L003", "Test1_1.swf@QV.PC.Q01", "AppendixA_1.swf@QV.PC.E01",
                         "AppendixA_2.swf@QV.PC.E01", "AppendixB_1.swf@QV.PC.E02"}));
    auto l1pages = store->getEbookPagesByLTI("QV.PC.L001");
    ASSERT_EQ(l1pages.size(), 2u);
    EXPECT_EQ(l1pages[1]->part, 2);
    EXPECT_TRUE(store->getEbookPagesByLTI("QV.PC.L002").empty());
    EXPECT_EQ(store->getEbookPageByFileName("Lesson3_1.swf")->lessonLTI, "QV.PC.L003");
    // An unknown page gives a blank record and a line in the debug buffer, not nullptr. Page names
    // are accepted with or without .swf, as the calls here and in the download test show.
    EXPECT_EQ(store->getEbookPageByFileName("Nope_1")->filename, "");
    EXPECT_NE(Debug::getBuffer().find("invalid filename provided to getEbookPageByFileName: Nope_1"),
        std::string::npos);
    EXPECT_EQ(store->ebookPageLTIByName("Test1_1"), "QV.PC.Q01");
    EXPECT_TRUE(store->isEbookLoadingIncomplete());
    EXPECT_EQ(store->getCongratsConfig().filepath, "QV.PC.FCA");

    // The seeded download-status rows.
    ASSERT_TRUE(writesDone());
    // dl gives a result as text, with columns parted by a bar and rows by a semicolon. The quiz
    // table gets 2 rows although 3 tests were loaded.
    EXPECT_EQ(dl("SELECT count(*) FROM ebookpages"), "7");
    EXPECT_EQ(dl("SELECT lti, downloaded FROM quiz ORDER BY lti"), "QV.PC.Q01|0;QV.PC.Q02|0");
    EXPECT_EQ(dl("SELECT count(*) FROM wallpaper WHERE name IN ('DN','DN.T','Robo','Robo.T')"), "4");
    EXPECT_EQ(dl("SELECT name FROM sticker WHERE name <> '' ORDER BY name"), "frown;moon;star");
    EXPECT_EQ(dl("SELECT filepath, downloaded FROM congrats"), "QV.PC.FCA|0");
}

TEST_F(CourseConfigDataTest, freshPageRowsDelayTheCallbackAndALaterLoadAnswersAtOnce)
{
    // Pins the order of a first load: page rows written, store ready, then the callback about 1000
    // ms later. waitFor leaves the clock alone, so the delay has not begun to run out when the
    // event arrives. After 990 ms the callback must still be missing, and within 100 ms more it
    // must come.
    bool pagesWritten = false;
    downloads->addEventListener(std::string(DownloadsDatabase::EVENT_CREATE_EBOOK_PAGES),
        [&](platform::Event&) { pagesWritten = true; });
    std::optional<bool> result;
    store->loadAndNotify([&](bool ok) { result = ok; });
    ASSERT_TRUE(waitFor([&] { return pagesWritten; }));
    EXPECT_TRUE(store->isReady()) << "ready before the page rows are written";
    EXPECT_EQ(dl("SELECT count(*) FROM ebookpages"), "7");
    loop.advance(990);
    loop.pump();
    EXPECT_FALSE(result.has_value()) << "about 1000 ms after the page rows";
    ASSERT_TRUE(runClock([&] { return result.has_value(); }, 100));
    EXPECT_TRUE(*result);

    // Rows stored: no pages are written again and the callback needs no timer.
    ASSERT_TRUE(writesDone());
    // The writes had to finish first: a new store that found no page rows would write them again
    // and wait for the timer, and load(false) would then stay empty.
    store = freshStore();
    EXPECT_EQ(load(false), true);
    EXPECT_EQ(store->getEbookPages().size(), 7u);
    EXPECT_EQ(dl("SELECT count(*) FROM ebookpages"), "7");
}

TEST_F(CourseConfigDataTest, downloadFlagsAreRecordedAndReadBackAtTheNextLoad)
{
    ASSERT_EQ(load(), true);
    // In these calls 1 records a finished download and -1 a file that has changed and is due
    // again; seeded rows start at 0. The ETag is an optional last argument, and without one the
    // row keeps an empty text, as Lesson1_1.swf shows.
    store->updateLessonOrQuizDownloaded("QV.PC.Q01", 1);
    store->updateLessonOrQuizDownloaded("QV.PC.L003", -1);
    store->updateLessonOrQuizDownloaded("QV.PC.L099", 1); // no such lesson: only the row write
    store->updateEbookPagesDownloadByFilename("Lesson1_2", 1, "etag-p2");
    store->updateEbookPagesDownloadByFilename("Lesson1_1.swf", 1);
    store->setStickerDownloaded("star", "etag-s1b");
    store->updateWallpaperDownloaded("DN", 1, "etag-w1");
    store->updateWallpaperDownloaded("DN.T", 1, "etag-t"); // the thumbnail has only its item
    // There is a single congrats record, so it changes although the name given matches nothing.
    store->updateCongratsDownloaded("ignored", 1, "etag-c");
    store->addOrUpdateLessonFileInfo("lesson001/a.mp4", "e-a");
    store->addOrUpdateLessonFileInfo("lesson001/b.mp4", "e-b", -1);
    store->addOrUpdateLessonFileInfo("lesson012/c.mp4", "e-c");
    // Memory changes at once.
    EXPECT_EQ(store->getQuizByID(1)->downloaded, 1);
    EXPECT_EQ(store->getLessonByLTI("QV.PC.Q01")->downloaded, 1);
    EXPECT_EQ(store->getEbookPageByFileName("Lesson1_2")->downloaded, 1);
    EXPECT_EQ(store->getDownloadedStickers().size(), 1u);
    EXPECT_EQ(store->getCongratsConfig().downloaded, 1);
    ASSERT_TRUE(writesDone());
    EXPECT_EQ(dl("SELECT lti, downloaded, etag FROM quiz WHERE lti='QV.PC.Q01'"), "QV.PC.Q01|1|");
    EXPECT_EQ(dl("SELECT filename, downloaded, etag FROM ebookpages WHERE downloaded=1 ORDER BY filename"),
        "Lesson1_1.swf|1|;Lesson1_2.swf|1|etag-p2");

    // Counts and content rows through the download-status database.
    std::vector<int> counts;
    // The second count is requested inside the first callback, which fixes the order of the
    // results. Of 6 wallpaper items DN and DN.T are downloaded, leaving 4; of 4 stickers star is
    // downloaded, leaving 3.
    store->countWallpapersNotDownloaded([&](int n) {
        counts.push_back(n);
        store->countStickersNotDownloaded([&](int m) { counts.push_back(m); });
    });
    ASSERT_TRUE(waitFor([&] { return counts.size() == 2; }));
    EXPECT_EQ(counts, (std::vector<int>{4, 3}));

    // The outer optional tells whether the callback came, the inner one whether it brought rows.
    // By default the request gives the changed files, here b.mp4 alone; with the flags false and
    // true it gives the finished ones, a.mp4 and c.mp4.
    std::optional<std::optional<Json>> changed, done;
    store->getLessonFilesInfo([&](const std::optional<Json>& rows) { changed = rows; });
    ASSERT_TRUE(waitFor([&] { return changed.has_value(); }));
    ASSERT_TRUE(changed->has_value());
    EXPECT_EQ((**changed)[0]["filepath"], "lesson001/b.mp4");
    store->getLessonFilesInfo([&](const std::optional<Json>& rows) { done = rows; }, false, true);
    ASSERT_TRUE(waitFor([&] { return done.has_value(); }));
    EXPECT_EQ((*done)->size(), 2u);

    std::optional<std::pair<bool, std::string>> deleted;
    // The prefix removes a.mp4 and b.mp4 whatever their state and leaves lesson012 alone. The
    // callback hands the prefix back.
    store->deleteFileRecordsByPathPrefix("lesson001", [&](bool ok, const std::string& p) { deleted = {ok, p}; });
    ASSERT_TRUE(waitFor([&] { return deleted.has_value(); }));
    EXPECT_EQ(*deleted, std::make_pair(true, std::string("lesson001")));
    EXPECT_EQ(dl("SELECT filepath FROM content"), "lesson012/c.mp4");
    std::optional<std::optional<Json>> none;
    store->deleteFileRecordsByPathPrefix("lesson012", [](bool, const std::string&) {});
    store->getLessonFilesInfo([&](const std::optional<Json>& rows) { none = rows; });
    ASSERT_TRUE(waitFor([&] { return none.has_value(); }));
    EXPECT_FALSE(none->has_value()) << "no changed files: absent, not an empty list";

    // The next start-up reads the states back.
    store = freshStore();
    ASSERT_EQ(load(false), true);
    EXPECT_EQ(store->getQuizByID(1)->downloaded, 1);
    EXPECT_EQ(store->getLessonByLTI("QV.PC.L003")->downloaded, -1);
    EXPECT_EQ(store->getEbookPageByFileName("Lesson1_2")->etag, "etag-p2");
    EXPECT_EQ(store->getStickerByName("star")->downloaded, 1);
    EXPECT_EQ(store->getStickerByName("star")->etag, "etag-s1b");
    EXPECT_EQ(store->getWallpaperByName("DN")->downloaded, 1);
    EXPECT_EQ(store->getCongratsConfig().downloaded, 1);
    EXPECT_EQ(store->getCongratsConfig().etag, "etag-c");
    // The checks sit inside a loop and would pass unnoticed if DN.T were missing from the list,
    // hence the flag.
    bool thumbFound = false;
    for (const auto& item : store->getWallpaperDownloads())
        if (item.name == "DN.T") {
            thumbFound = true;
            EXPECT_EQ(item.intValue, 1);
            EXPECT_EQ(item.etag, "etag-t");
            EXPECT_EQ(item.ext, "jpg");
        }
    EXPECT_TRUE(thumbFound);
}

TEST_F(CourseConfigDataTest, etagCheckMarksChangedFilesByTheServersList)
{
    gatewaytest::CaptureServer server;
    ServerSettings::Overrides o;
    o.serverUrl = server.url();
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    // The reply names the ETags that have changed, and it gives the same list for every request.
    // Etags is a string that itself contains a JSON array, so it has to be parsed a second time.
    server.setReplier([](const gatewaytest::CaptureServer::Request& r, httplib::Response& res) {
        res.set_content(gatewaytest::encodeReply({{"command", r.cmd()}, {"success", true},
                            {"data", {{"shouldUpdateData", true}, {"Etags", R"(["etag-shared","etag-t",""])"}}}}),
            "text/plain");
    });
    ASSERT_EQ(load(), true);

    // Nothing holds an ETag yet: five pauses of 500 ms and no request.
    bool ended = false;
    store->updateEtags([&] { ended = true; });
    // The clock stands still between the call and this line, so start is the moment the check
    // began. Five pauses make 2500 ms: at 2400 the check must still be running, and it has 400 ms
    // more to end.
    int64_t start = loop.now();
    ASSERT_TRUE(runClock([&] { return loop.now() - start >= 2400; }, 2400));
    EXPECT_FALSE(ended);
    ASSERT_TRUE(runClock([&] { return ended; }, 400));
    EXPECT_TRUE(server.commands().empty());

    store->setStickerDownloaded("frown", "etag-shared");
    store->setStickerDownloaded("moon", "etag-shared");
    store->setStickerDownloaded("star", "etag-s1");
    store->updateWallpaperDownloaded("DN", 1, "etag-t");
    store->updateWallpaperDownloaded("DN.T", 1, "etag-t");
    store->addOrUpdateLessonFileInfo("lesson001/a.mp4", "etag-shared");
    ASSERT_TRUE(writesDone());

    ended = false;
    store->updateEtags([&] { ended = true; });
    ASSERT_TRUE(runClock([&] { return ended; }, 3000));
    // One request goes out for each table that holds ETags: lesson files, then stickers, then
    // wallpapers. Equal ETags are not merged, so etag-shared appears twice for frown and moon. The
    // earlier check sent nothing, so these are the server's first commands.
    std::vector<std::string> sent;
    for (const auto& r : server.commands())
        sent.push_back(r.cmd() + ":" + r.json->value("etags", std::string()));
    EXPECT_EQ(sent, (std::vector<std::string>{"VerifyEtags:etag-shared", "VerifyEtags:etag-s1,etag-shared,etag-shared",
                        "VerifyEtags:etag-t,etag-t"}));
    EXPECT_EQ(store->getStickerByName("frown")->downloaded, -1);
    EXPECT_EQ(store->getStickerByName("moon")->downloaded, -1);
    EXPECT_EQ(store->getStickerByName("star")->downloaded, 1);
    EXPECT_EQ(store->getWallpaperByName("DN")->downloaded, 1) << "records keep their state, items change";
    // The wallpaper check changes the download items and their rows. For stickers it is the record
    // itself that goes to -1, and star keeps 1 because etag-s1 is not in the server's list.
    for (const auto& item : store->getWallpaperDownloads()) {
        if (item.name == "DN" || item.name == "DN.T") {
            EXPECT_EQ(item.intValue, -1) << item.name;
        }
    }
    ASSERT_TRUE(writesDone());
    EXPECT_EQ(dl("SELECT name, downloaded FROM sticker WHERE etag='etag-shared' ORDER BY name"), "frown|-1;moon|-1");
    EXPECT_EQ(dl("SELECT downloaded FROM content"), "-1");
    EXPECT_EQ(dl("SELECT name, downloaded FROM wallpaper WHERE etag='etag-t' ORDER BY name"), "DN|-1;DN.T|-1");

    // Offline: the first table's ETags are read, nothing is sent.
    model.online = false;
    // waitFor does not move the clock, so the end of the check also shows that the offline path
    // takes none of the 500 ms pauses.
    size_t before = server.commands().size();
    ended = false;
    store->updateEtags([&] { ended = true; });
    ASSERT_TRUE(waitFor([&] { return ended; }));
    EXPECT_EQ(server.commands().size(), before);
}

TEST_F(CourseConfigDataTest, anUnusableVerifyReplyMarksNothingAndTheCheckStillEnds)
{
    gatewaytest::CaptureServer server;
    ServerSettings::Overrides o;
    o.serverUrl = server.url();
    ASSERT_EQ(ServerSettings::apply(std::nullopt, o), std::nullopt);
    ASSERT_EQ(load(), true);
    store->setStickerDownloaded("frown", "etag-shared");
    ASSERT_TRUE(writesDone());

    // Five kinds of bad reply: a list that is no JSON, a refusal without data, a success given as
    // text, a flag given as a number, and a body that cannot be decoded. The third and fourth do
    // list the ETag of frown, so a handler that accepted them loosely would set it to -1 and fail
    // the check. The store is kept across the loop, and the callback has to come after each reply.
    for (std::string body : {gatewaytest::encodeReply({{"command", "VerifyEtags"}, {"success", true},
                                 {"data", {{"shouldUpdateData", true}, {"Etags", "not json"}}}}),
             gatewaytest::encodeReply({{"command", "VerifyEtags"}, {"success", false}}),
             // Found by fuzzing the replies: a success or a flag that is no boolean threw out of the handler.
             gatewaytest::encodeReply({{"command", "VerifyEtags"}, {"success", "true"},
                 {"data", {{"shouldUpdateData", true}, {"Etags", Json::array({"etag-shared"})}}}}),
             gatewaytest::encodeReply({{"command", "VerifyEtags"}, {"success", true},
                 {"data", {{"shouldUpdateData", 1}, {"Etags", Json::array({"etag-shared"})}}}}),
             std::string("garbage that does not decode")}) {
        server.replyWith(body);
        bool ended = false;
        store->updateEtags([&] { ended = true; });
        ASSERT_TRUE(runClock([&] { return ended; }, 3000));
        EXPECT_EQ(store->getStickerByName("frown")->downloaded, 1);
    }
}

TEST_F(CourseConfigDataTest, missingTablesAndFailedBatchesAreReported)
{
    std::string dropped = sql("DROP TABLE hintsound");
    bool verifyFailed = false;
    // A missing course table is reported by an event on db and not by the load callback. Code that
    // waits for the callback alone would wait on, so the listener is added before the load starts.
    db->addEventListener(std::string(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL),
        [&](platform::Event&) { verifyFailed = true; });
    std::optional<bool> result;
    store->loadAndNotify([&](bool ok) { result = ok; });
    ASSERT_TRUE(waitFor([&] { return verifyFailed; }));
    EXPECT_FALSE(result.has_value()) << "the controller hears of it through the model";
    EXPECT_FALSE(store->isReady());

    // A failing download-status batch: callback false, not ready.
    sql("CREATE TABLE hintsound (id INTEGER, name TEXT, ext TEXT, title TEXT)");
    // With hintsound present again, though without rows, the course tables pass their check, and
    // the failure now comes from the other database. This path does call back, with false.
    dl("DROP TABLE congrats");
    store = freshStore();
    EXPECT_EQ(load(), false);
    EXPECT_FALSE(store->isReady());
}

TEST_F(CourseConfigDataTest, wallpapersFromTheServerCheckAreAddedByName)
{
    ASSERT_EQ(load(), true);
    // The bar-separated fields follow the wallpaper columns from id on. Sea has a metadata text
    // and an ETag in its row, yet the record has neither, and its status is LOCKED although the
    // row ends before that column. Sky has just an id and a name and is still added.
    TableData missing;
    missing.parseServerData(Json::parse(R"({"data": {"tableData": {"TableName": "wallpaper", "Rows": [
        {"r": "14|Sea|jpg|Deep%20Sea|0000FF|0|1|0|1|0|0|0|960|550|meta|1|2|etag-x|3|4|t"},
        {"r": "15|Sky"}]}}})"));
    store->updateMissingWallpapers(missing);
    ASSERT_EQ(store->getWallpapers().size(), 5u);
    auto sea = store->getWallpaperByName("Sea");
    EXPECT_EQ(store->getWallpapers()[3], sea);
    EXPECT_EQ(sea->title, "Deep Sea");
    EXPECT_EQ(sea->status, "LOCKED");
    EXPECT_FALSE(sea->metadata.has_value());
    EXPECT_EQ(sea->etag, "");
    EXPECT_EQ(store->getWallpaperByName("Sky"), store->getWallpapers()[4]);
    // The wallpaper list grows from 3 to 5, while buddies stay at 2 and download items at 6: the
    // added records get no items for file or thumbnail.
    EXPECT_EQ(store->getBuddies().size(), 2u);
    EXPECT_EQ(store->getWallpaperDownloads().size(), 6u);
}

TEST_F(CourseConfigDataTest, theModelsHooksMakeTheStoreWithItsDatabases)
{
    // The instance from SetUp is dropped so that the hook has to make and equip a new one.
    // freshStore is not used here, which means the databases and the queue can reach the store
    // through the registration alone.
    CourseConfigData::destroyInstance();
    ModelServices services;
    services.courseData.fill(CourseDataRegistration::make([] { return CourseConfigData::getInstance(); },
        [] { return LessonConfigData::getInstance(); }, [this] { return queue.get(); }));
    ASSERT_TRUE(services.courseData.filled());
    ICourseDataServices& courses = *services.courseData.get();
    store = courses.makeCourseConfigData(db, downloads);
    EXPECT_EQ(courses.loadedCourse(), nullptr) << "no course before a load";
    ASSERT_EQ(load(), true);
    ASSERT_NE(courses.loadedCourse(), nullptr);
    EXPECT_EQ(courses.loadedCourse()->lti, "QV.PC");
    // The store writes through the queue the hooks handed it.
    store->updateLessonOrQuizDownloaded("QV.PC.Q01", 1);
    ASSERT_TRUE(writesDone());
    EXPECT_EQ(dl("SELECT downloaded FROM quiz WHERE lti = 'QV.PC.Q01'"), "1");
    EXPECT_EQ(courses.makeLessonConfigData(db), LessonConfigData::getInstance());
    // TearDown destroys CourseConfigData but not this second singleton, which was handed db and
    // would otherwise carry over into later tests.
    LessonConfigData::destroyInstance();
}

} // namespace
