// A fresh device against the course server on loopback: the set-up content,
// lesson 1 first and the rest in the server's priority order, every step of
// the background chain, and downloads.db agreeing with the files afterwards.

#include <algorithm>

#include "DownloadDevice.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/PriorityDownloadController.h"

using namespace qv;
using namespace qv::downloadtest;

namespace {

using P = PriorityDownloadController;
using TM = DownloadThreadManager;

// Collects what the controller announces, in order of arrival. The vectors are never cleared, so
// checks late in a test also cover what came during the set-up. listen() has to run before the
// first download starts, or the early events are missing.
class DownloadChain : public DeviceFixture {
protected:
    void listen(DownloadController& dc)
    {
        // The names are string views, so each handler keeps its own std::string copy. It also
        // holds references to the fixture and to dc, so both have to outlive the events.
        for (std::string_view name : {P::EVENT_LESSON_ITEM_DOWNLOADED, TM::EVENT_INITIAL_LESSONS_DOWNLOADED,
                 TM::EVENT_UPDATE, P::INITIAL_PRIORITIES_FAILED, P::INITIAL_WALLPAPER_FAILED,
                 P::INITIAL_STICKERS_FAILED, TM::EVENT_DOWNLOAD_ERROR, TM::EVENT_CONGRATS_DOWNLOAD_ERROR})
            dc.addEventListener(std::string(name), [this, &dc, name = std::string(name)](platform::Event&) {
                events.push_back(name);
                // The lesson is read while its event is being handled, because the event itself
                // carries no name here and a later read could give a later lesson.
                if (name == P::EVENT_LESSON_ITEM_DOWNLOADED)
                    lessons.push_back(dc.queues().downloadedLesson());
                if (name == TM::EVENT_UPDATE)
                    percents.push_back(dc.getItemsDownloadedPercent());
            });
    }
    bool heard(const std::string& name) const { return std::find(events.begin(), events.end(), name) != events.end(); }

    std::vector<std::string> events;
    std::vector<std::string> lessons;
    std::vector<double> percents;
};

} // namespace

TEST_F(DownloadChain, aFreshDeviceGetsTheSetUpContentThenEveryLessonByPriorityAndTheRecordsMatchTheFiles)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlchain");
    writeContent(server.dir());
    prepareDevice(server.url());
    // A fatal assertion inside prepareDevice leaves only that helper, so the test has to stop
    // itself here before it uses a half-prepared device.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());

    auto config = CourseConfigData::getInstance();
    std::vector<std::string> curriculum;
    for (const auto& entry : config->getCurriculum())
        curriculum.push_back(entry->lti);
    // Two lessons belong to the set-up, so a third is needed for the background chain to have a
    // lesson left; this also keeps the indexes 0 and 1 below valid.
    ASSERT_GE(curriculum.size(), 3u);

    DownloadController dc(model.get());
    listen(dc);
    dc.startSetupDownload();
    ASSERT_TRUE(settle([&] { return heard(std::string(TM::EVENT_INITIAL_LESSONS_DOWNLOADED)); }, 120000, 5))
        << Debug::getBuffer().substr(0, 4000);
    // The set-up takes the lessons of priority 1 and 2: the first two of the curriculum.
    EXPECT_EQ(lessons, (std::vector<std::string>{curriculum[0], curriculum[1]}));
    ASSERT_FALSE(percents.empty());
    for (double p : percents) {
        EXPECT_GE(p, 0);
        EXPECT_LE(p, 100);
    }
    // What the parent sees rises to the end and never goes back.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // The sorted check accepts repeats, so 40, 40, 100 passes and 60, 40, 100 fails; this one adds
    // that the last value is exactly 100.
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "wallpaperimages" / "DN.jpg"));
    EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "wallpaperimages" / "DN.T.jpg"));

    dc.prepareBackgroundDownloads();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 240000, 5)) << "chain step " << dc.chainStep() << "\n"
                                                                       << Debug::getBuffer().substr(0, 4000);
    dc.prepareBackgroundDownloads(); // a second call while ended does nothing
    EXPECT_EQ(dc.chainStep(), 7);
    // The list still starts with the two set-up lessons, so equality also shows that the chain
    // announced neither of them a second time.
    EXPECT_EQ(lessons, curriculum) << "every lesson, in the server's priority order";
    EXPECT_FALSE(heard(std::string(TM::EVENT_DOWNLOAD_ERROR)));
    EXPECT_FALSE(heard(std::string(P::INITIAL_PRIORITIES_FAILED)));
    EXPECT_TRUE(model->allWallPapersAvailable);
    EXPECT_TRUE(model->allStickersAvailable);
    EXPECT_TRUE(model->ebookAvailable);

    // rows() reads the database file itself, so a status write still in the queue would show up as
    // an old row.
    ASSERT_TRUE(writesLanded());
    const auto content = server.dir() / "content" / "PC";
    auto files = rows("SELECT filepath, downloaded, etag FROM content");
    ASSERT_FALSE(files.empty());
    size_t lessonFiles = 0;
    for (const auto& f : files) {
        SCOPED_TRACE(f.at("filepath"));
        EXPECT_EQ(f.at("downloaded"), "1");
        EXPECT_FALSE(f.at("etag").empty());
        // Existence comes first because readFile gives an empty string for a file it can't open.
        ASSERT_TRUE(std::filesystem::exists(dir / "storage" / f.at("filepath")));
        EXPECT_EQ(readFile(dir / "storage" / f.at("filepath")), readFile(content / f.at("filepath")));
        ++lessonFiles;
    }
    // Every file the server has for a lesson or test is recorded.
    size_t served = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(content)) {
        // Searching backwards from position 0 can match only at the start: "lesson/a" counts,
        // "sticker/lesson" does not.
        auto rel = std::filesystem::relative(e.path(), content).string();
        if (e.is_regular_file() && (rel.rfind("lesson", 0) == 0 || rel.rfind("quiz", 0) == 0))
            ++served;
    }
    EXPECT_EQ(lessonFiles, served);
    for (const auto& l : rows("SELECT lti, downloaded FROM lesson UNION ALL SELECT lti, downloaded FROM quiz"))
        EXPECT_EQ(l.at("downloaded"), "1") << l.at("lti");
    for (const auto& s : rows("SELECT name, downloaded FROM sticker"))
        EXPECT_EQ(s.at("downloaded"), "1") << s.at("name");
    EXPECT_EQ(readFile(dir / "storage" / "congrats" / "QV.PC.FCA.mp4"), readFile(content / "QV.PC.FCA.mp4"));
    dc.closeWorker();
}
