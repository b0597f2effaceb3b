// The whole-course download aid, and the removal of downloaded lessons that
// no student needs any more.

#include "DownloadDevice.h"
#include "downloading/AssetDownloading.h"
#include "downloading/CourseDownloader.h"
#include "downloading/DownloadController.h"
#include "downloading/PriorityDownloadController.h"
#include "model/data/LessonInfoConfig.h"
#include "model/sqlite/LocalDatabase.h"

using namespace qv;
using namespace qv::downloadtest;

namespace {

// Drives the course downloader and the expiry and reset of the download controller against a
// sample server, then compares the storage folder, the content table and the curriculum's
// downloaded marks with what should remain. Each test first writes the server's content and
// prepares the device. It then fills the storage through runAid, since expiry and reset need
// downloaded files to work on. The work ends through events, so the tests wait for a condition and
// check that writes have landed before reading rows. The open lesson reaches the controller
// through the model's shared services.
class ActiveLesson : public ILessonServices {
public:
    std::optional<std::string> activeGradeLti() override { return lti; }
    // Handed out as a present value even while empty, never as nullopt, so a test sets it before
    // putting the service in place.
    std::string lti;
};

class WholeCourse : public DeviceFixture {
protected:
    // The services are reached through a static call and outlast the fixture, so a plain service
    // replaces the test's own before the base tears down; otherwise the next test would still see
    // lesson 3 open.
    void TearDown() override
    {
        QVModel::services().lesson.fill(std::make_shared<ILessonServices>());
        DeviceFixture::TearDown();
    }

    // Runs the aid to its end; gives the lessons and tests in the order it took them.
    std::vector<std::string> runAid(int* progress = nullptr)
    {
        CourseDownloader aid(model.get());
        std::vector<std::string> order;
        bool done = false;
        // Successive files of one lesson collapse into one entry: three files of lesson 1, then
        // one of lesson 2, give lesson:1, lesson:2. A lesson taken up again later is listed twice,
        // so interleaving fails the comparison.
        auto note = [&] {
            if (auto l = aid.getCurrentLesson()) {
                std::string name = l->type + ":" + std::to_string(l->id);
                if (order.empty() || order.back() != name)
                    order.push_back(name);
            }
        };
        aid.addEventListener(std::string(CourseDownloader::EVENT_ITEM_DOWNLOADED), [&](platform::Event&) {
            note();
            if (progress)
                ++*progress;
        });
        // Both listeners stand before the start, so a run with nothing to fetch cannot finish
        // unheard.
        aid.addEventListener(std::string(CourseDownloader::EVENT_ALL_DOWNLOADS_COMPLETE),
            [&](platform::Event&) { done = true; });
        aid.start();
        EXPECT_TRUE(settle([&] { return done; }, 200000, 5));
        EXPECT_TRUE(writesLanded());
        return order;
    }
};

} // namespace

TEST_F(WholeCourse, theAidTakesLessonsBeforeTestsRecordsEveryFileAndSecondRunFetchesNothing)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlaid");
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto config = CourseConfigData::getInstance();
    std::vector<std::string> want;
    for (const auto& l : config->getAllLessons())
        want.push_back("lesson:" + std::to_string(l->lnum));
    for (const auto& q : config->getAllQuizzes())
        want.push_back("quiz:" + std::to_string(q->qnum));

    EXPECT_EQ(runAid(), want);
    auto files = rows("SELECT filepath FROM content WHERE downloaded = 1");
    // Without this check, an empty table would let the loop below pass without comparing a file.
    EXPECT_FALSE(files.empty());
    for (const auto& f : files)
        EXPECT_EQ(readFile(dir / "storage" / f.at("filepath")),
            readFile(server.dir() / "content" / "PC" / f.at("filepath")))
            << f.at("filepath");

    int progress = 0;
    runAid(&progress);
    EXPECT_EQ(progress, 0) << "everything is recorded: nothing is fetched again";
}

TEST_F(WholeCourse, lessonsNoStudentNeedsAreRemovedFromTheEndOfTheCurriculumButNotTheOpenOne)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlexpiry");
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    runAid();
    auto config = CourseConfigData::getInstance();
    // With each mark set to 1 beforehand, a 0 found after the check shows that the removal cleared
    // it.
    for (const auto& entry : config->getCurriculum())
        config->updateLessonOrQuizDownloaded(entry->lti, 1);
    ASSERT_TRUE(writesLanded());
    // The server lists lesson 2 for a student; lesson 3 is open; nobody has grades.
    AssetDownloading::getInstance()->readAnswer({{"success", true},
        {"data", {{"lessonCheckData", Json::array({{{"studentId", 11},
                      {"lessonCheckData", Json::array({{{"number", 2}, {"priority", 1}, {"isQuiz", false},
                                                          {"LTI", "QV.PC.L002"}}})}}})}}}});
    auto active = std::make_shared<ActiveLesson>();
    // Lesson 3 is not in the server's answer above, so being open is what has to keep it.
    active->lti = "QV.PC.L003";
    QVModel::services().lesson.fill(active);

    DownloadController dc(model.get());
    dc.queues().runExpiryCheck();
    auto gone = [&](const std::string& folder) { return !std::filesystem::exists(dir / "storage" / folder); };
    ASSERT_TRUE(settle([&] { return gone("lesson001") && gone("quiz01"); }, 20000));
    ASSERT_TRUE(writesLanded());
    // The condition never holds, so this just lets the time run out, giving a wrong late removal
    // the chance to show before the kept folders are checked.
    settle([] { return false; }, 200);
    for (const char* kept : {"lesson002", "lesson003"})
        EXPECT_FALSE(gone(kept)) << kept;
    for (const auto& entry : config->getCurriculum()) {
        bool keep = entry->lti == "QV.PC.L002" || entry->lti == "QV.PC.L003";
        EXPECT_EQ(entry->downloaded, keep ? 1 : 0) << entry->lti;
    }
    // rfind from position 0 tests the start of the path: lesson002/audio/a.mp3 passes,
    // lesson001/a.mp3 fails.
    for (const auto& f : rows("SELECT filepath FROM content"))
        EXPECT_TRUE(f.at("filepath").rfind("lesson002/", 0) == 0 || f.at("filepath").rfind("lesson003/", 0) == 0)
            << f.at("filepath") << " is recorded after its folder went";
    dc.closeWorker();
}

TEST_F(WholeCourse, aResetStopsTheDownloadsAndEmptiesTheStorageFolderButTheDatabases)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlreset");
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    runAid();
    ASSERT_TRUE(std::filesystem::exists(dir / "storage" / "lesson001"));

    DownloadController dc(model.get());
    bool deleted = false;
    // The event comes from the database object, not from the controller, and is listened for
    // before the reset begins.
    QVModel::getDB()->addEventListener(std::string(DownloadController::EVENT_LOCAL_FILES_DELETED),
        [&](platform::Event&) { deleted = true; });
    dc.stopAndReset();
    ASSERT_TRUE(settle([&] { return deleted; }, 20000)) << "the stop is confirmed even with nothing running";
    std::vector<std::string> left;
    // Lists the top level only, which is enough, as a leftover lesson folder would appear under
    // its own name.
    for (const auto& e : std::filesystem::directory_iterator(dir / "storage"))
        left.push_back(e.path().filename().string());
    // The match may fall anywhere in the name, so SQLite's side files, such as one ending in
    // .db-wal, pass too.
    for (const auto& name : left)
        EXPECT_NE(name.find(".db"), std::string::npos) << name << " is left";
    // An entirely emptied folder would pass the loop above; this shows that something was spared.
    EXPECT_FALSE(left.empty());
    EXPECT_FALSE(dc.backgroundDownloadsPrepared());
    dc.closeWorker();
}
