/*
 * Runs queued download-status items against a real SQLite database and checks the events announced
 * and the rows left behind. Items go into the updater, which passes them one at a time to the
 * shared database object. The tests wait until the expected event has come or the updater is idle,
 * then read the tables through a separate raw handle. Writes finish asynchronously, so a row read
 * before that wait may not be there yet.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "model/sqlite/DownloadStatusItem.h"
#include "model/sqlite/DownloadStatusTypes.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/sqlite/DownloadsDatabase.h"

using namespace qv;
using T = qv::DownloadStatusTypes;
using D = qv::DownloadsDatabase;
using qv::testsupport::EventRecorder;

namespace {

class DownloadStatusUpdaterTest : public testsupport::StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        db = std::make_shared<DownloadsDatabase>(*storage);
        initAndWait(*db);
        raw = rawConnection("downloads.db");
        updater = std::make_unique<DownloadStatusUpdater>(db);
    }
    void TearDown() override
    {
        // The updater was given a share of the database, so it goes first; resetting db then drops
        // the fixture's own hold on it before the storage is torn down.
        updater.reset();
        db.reset();
        StorageFixture::TearDown();
    }
    std::string sql(const std::string& text) { return rawQuery(raw, text); }

    std::shared_ptr<DownloadsDatabase> db;
    std::unique_ptr<DownloadStatusUpdater> updater;
    sqlite3* raw = nullptr;
};

TEST_F(DownloadStatusUpdaterTest, writesRunOneAfterAnotherInQueueOrderAndAFailureDoesNotStopThem)
{
    // The sticker failure is recorded but its success is not: were that write to go through, six
    // events would arrive instead of seven and the wait below would run out.
    EventRecorder rec(*db, {D::EVENT_ADD_LESSON, D::EVENT_ADD_QUIZ, D::EVENT_ADD_STICKER_FAIL,
                               D::EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED, D::EVENT_UPDATE_CONTENT_FILE,
                               D::EVENT_UPDATE_CONTENT_FILE_FAIL, D::EVENT_UPDATE_CONGRATS_FILE});
    sql("DROP TABLE sticker"); // the third write fails
    updater->addToQueue({std::string(T::ADD_LESSON), "QV.PC.L001", 0});
    updater->addToQueue({std::string(T::ADD_QUIZ), "QV.PC.Q01", 0});
    updater->addToQueue({std::string(T::ADD_STICKER), "s1", 0});
    updater->addToQueue({std::string(T::LESSON_OR_QUIZ), "QV.PC.L001", 1});
    updater->addToQueue({std::string(T::CONTENT_FILE), "lesson001/a.swf", 1, "e1"});
    // An empty path makes the item apply by etag. It finds the row the item before stored under e1
    // and turns downloaded from 1 to -1; run the other way round, the two would leave 1.
    updater->addToQueue({std::string(T::CONTENT_FILE), "", -1, "e1"});
    updater->addToQueue({std::string(T::CONGRATS), "QV.PC.FCA", 1, "c1"});
    // One write at a time is with the database.
    EXPECT_TRUE(updater->busy());
    EXPECT_EQ(updater->waiting(), 6u);

    ASSERT_TRUE(waitFor([&] { return rec.events.size() == 7; }));
    EXPECT_EQ(rec.joined(), "EVENT_ADD_LESSON,EVENT_ADD_QUIZ,EVENT_ADD_STICKER_FAIL,"
                            "EVENT_UPDATE_LESSON_OR_QUIZ_DOWNLOADED,EVENT_UPDATE_CONTENT_FILE,"
                            "EVENT_UPDATE_CONTENT_FILE,EVENT_UPDATE_CONGRATS_FILE");
    EXPECT_FALSE(updater->busy());
    EXPECT_EQ(sql("SELECT lti, downloaded FROM lesson"), "QV.PC.L001|1");
    EXPECT_EQ(sql("SELECT filepath, etag, downloaded FROM content"), "lesson001/a.swf|e1|-1")
        << "the later item wins";
    EXPECT_EQ(sql("SELECT filepath, etag, downloaded FROM congrats"), "QV.PC.FCA|c1|1");
}

TEST_F(DownloadStatusUpdaterTest, aBurstOfItemsIsWrittenInOrder)
{
    int written = 0;
    db->addEventListener(std::string(D::EVENT_ADD_LESSON), [&](platform::Event&) { ++written; });
    for (int i = 1; i <= 100; ++i)
        updater->addToQueue({std::string(T::ADD_LESSON), "QV.PC.L" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") +
                                                             std::to_string(i),
            0});
    // The flag alternates and the last item, 100 % 2, sets 0, so 0 is what writing in order
    // leaves.
    for (int i = 1; i <= 100; ++i)
        updater->addToQueue({std::string(T::LESSON_OR_QUIZ), "QV.PC.L050", i % 2});
    ASSERT_TRUE(waitFor([&] { return !updater->busy(); }, 20000));
    EXPECT_EQ(written, 100);
    EXPECT_EQ(sql("SELECT count(*) FROM lesson"), "100");
    EXPECT_EQ(sql("SELECT downloaded FROM lesson WHERE lti = 'QV.PC.L050'"), "0");
}

TEST_F(DownloadStatusUpdaterTest, anItemOfAnUnknownKindIsPassedOver)
{
    bool added = false;
    db->addEventListener(std::string(D::EVENT_ADD_WALLPAPER), [&](platform::Event&) { added = true; });
    updater->addToQueue({"NO_SUCH_KIND", "x", 1});
    // An unknown kind is dropped inside addToQueue, so the updater is idle at once, with no event
    // to wait for.
    EXPECT_FALSE(updater->busy());
    updater->addToQueue({std::string(T::ADD_WALLPAPER), "DN", 0, "", "jpg"});
    ASSERT_TRUE(waitFor([&] { return added; }));
    EXPECT_EQ(sql("SELECT name, downloaded FROM wallpaper"), "DN|0");
}

TEST_F(DownloadStatusUpdaterTest, thereIsOneInstance)
{
    // The updater made in SetUp is still alive, which is what makes the second constructor throw.
    EXPECT_THROW(DownloadStatusUpdater second(db), std::logic_error);
}

} // namespace
