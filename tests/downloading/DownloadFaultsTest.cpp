// The background chain on a device whose content host misbehaves: every step
// ends (done, or given up and passed on), nothing is written outside its
// folder, nothing is marked downloaded that is not on the device, the
// fallback host serves when the content host refuses, and the Wi-Fi-only
// rule pauses and resumes the chain.

#include "DownloadDevice.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/FileOperations.h"
#include "downloading/PriorityDownloadController.h"
#include "model/data/EbookPageConfig.h"
#include "model/data/StickerConfig.h"

using namespace qv;
using namespace qv::downloadtest;

namespace {

using P = PriorityDownloadController;
using TM = DownloadThreadManager;

class DownloadFaults : public DeviceFixture {
protected:
    void listen(DownloadController& dc)
    {
        for (std::string_view name : {P::EVENT_LESSON_ITEM_DOWNLOADED, TM::EVENT_DOWNLOAD_ERROR,
                 TM::EVENT_CONGRATS_DOWNLOAD_ERROR, TM::EVENT_DOWNLOADS_STOPPED})
            dc.addEventListener(std::string(name), [this, &dc, name = std::string(name)](platform::Event&) {
                events.push_back(name);
                if (name != P::EVENT_LESSON_ITEM_DOWNLOADED)
                    endings.push_back(name + "@" + std::to_string(dc.chainStep()));
            });
    }
    int count(std::string_view name) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), std::string(name)));
    }
    // Every regular file below the device's storage folder, relative.
    std::set<std::string> deviceFiles() const
    {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file())
                out.insert(std::filesystem::relative(e.path(), dir).string());
        return out;
    }
    // Files recorded as downloaded that are not on the device.
    std::vector<std::string> recordedButMissing()
    {
        std::vector<std::string> missing;
        for (const auto& f : rows("SELECT filepath FROM content WHERE downloaded = 1"))
            if (!std::filesystem::exists(dir / "storage" / f.at("filepath")))
                missing.push_back(f.at("filepath"));
        return missing;
    }

    std::vector<std::string> events;
    // Each error and stop with the chain step it came in (1 wallpapers, 2
    // stickers, 3 lessons, 4 textbook, 5 the congratulation video).
    std::vector<std::string> endings;
};

} // namespace

TEST_F(DownloadFaults, withTheContentHostRefusingTheFallbackServesTheLessonsAndEveryStepEnds)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlfault");
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    Config::CONTENT_HOST_ROOT = "http://127.0.0.1:1/content";
    DownloadController dc(model.get());
    listen(dc);
    dc.prepareBackgroundDownloads();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 400000, 5)) << "chain step " << dc.chainStep();
    // Wallpapers, stickers and textbook pages come from the content host
    // unless the fallback setting is on: each gives up once and the chain goes on.
    EXPECT_EQ(count(TM::EVENT_DOWNLOAD_ERROR), 3);
    const std::string error(TM::EVENT_DOWNLOAD_ERROR);
    EXPECT_EQ(endings, (std::vector<std::string>{error + "@1", error + "@2", error + "@4"}))
        << "wallpapers, stickers and textbook give up, each once, in the chain's order";
    EXPECT_FALSE(model->allWallPapersAvailable);
    // Lessons are tried again on the fallback host, the video from its second request.
    auto config = CourseConfigData::getInstance();
    EXPECT_EQ(count(P::EVENT_LESSON_ITEM_DOWNLOADED), static_cast<int>(config->getCurriculum().size()));
    EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "congrats" / "QV.PC.FCA.mp4"));
    ASSERT_TRUE(writesLanded());
    EXPECT_TRUE(recordedButMissing().empty());
    dc.closeWorker();
}

TEST_F(DownloadFaults, hostileNamesInTableRowsAreRefusedAndTheChainGoesOn)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlhostile");
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto config = CourseConfigData::getInstance();
    ASSERT_FALSE(config->getStickers().empty());
    ASSERT_FALSE(config->getEbookPages().empty());
    config->getStickers()[0]->name = "../../escaped";
    config->getStickers()[0]->downloaded = 0;
    config->getEbookPages()[0]->filename = "../../escaped.swf";
    config->getEbookPages()[0]->downloaded = 0;
    const auto before = deviceFiles();

    DownloadController dc(model.get());
    listen(dc);
    dc.prepareBackgroundDownloads();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 400000, 5)) << "chain step " << dc.chainStep();
    EXPECT_EQ(count(TM::EVENT_DOWNLOAD_ERROR), 2) << "the sticker and the textbook steps give up";
    EXPECT_FALSE(model->allStickersAvailable);
    EXPECT_FALSE(model->ebookAvailable);
    EXPECT_EQ(config->getStickers()[0]->downloaded, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "escaped.gif"));
    EXPECT_FALSE(std::filesystem::exists(dir / "escaped.swf"));
    for (const auto& f : deviceFiles()) {
        if (!before.count(f)) {
            EXPECT_EQ(f.rfind("storage/", 0), 0u) << f;
        }
    }
    EXPECT_EQ(count(P::EVENT_LESSON_ITEM_DOWNLOADED), static_cast<int>(config->getCurriculum().size()));
    dc.closeWorker();
}

TEST_F(DownloadFaults, withEveryFileRefusedNothingIsMarkedAndTheChainEnds)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    courseserver::ServerOptions options;
    options.contentStatus = 503;
    qv::testing::SampleServer server("qv-dl503", options);
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    DownloadController dc(model.get());
    listen(dc);
    dc.prepareBackgroundDownloads();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 400000, 5)) << "chain step " << dc.chainStep();
    EXPECT_EQ(count(TM::EVENT_DOWNLOAD_ERROR), 4) << "wallpapers, stickers, lessons and textbook give up";
    EXPECT_EQ(count(TM::EVENT_CONGRATS_DOWNLOAD_ERROR), 1);
    const std::string error(TM::EVENT_DOWNLOAD_ERROR);
    EXPECT_EQ(endings, (std::vector<std::string>{error + "@1", error + "@2", error + "@3", error + "@4",
                           std::string(TM::EVENT_CONGRATS_DOWNLOAD_ERROR) + "@5"}))
        << "each step gives up once, in the chain's order";
    EXPECT_EQ(count(P::EVENT_LESSON_ITEM_DOWNLOADED), 0) << "a lesson that gave up is not downloaded";
    ASSERT_TRUE(writesLanded());
    EXPECT_TRUE(rows("SELECT filepath FROM content WHERE downloaded = 1").empty());
    const auto lessons = rows("SELECT lti, downloaded FROM lesson");
    EXPECT_FALSE(lessons.empty()) << "the lessons are recorded, none as downloaded";
    for (const auto& l : lessons)
        EXPECT_NE(l.at("downloaded"), "1") << l.at("lti");
    for (const auto& s : rows("SELECT name, downloaded FROM sticker"))
        EXPECT_NE(s.at("downloaded"), "1") << s.at("name");
    for (const auto& f : deviceFiles())
        EXPECT_TRUE(f.rfind("storage/", 0) != 0 || f.find(".db") != std::string::npos) << f;
    dc.closeWorker();
}

TEST_F(DownloadFaults, theWifiOnlyRuleHoldsTheChainAndWifiResumesItWhereItStopped)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    courseserver::ServerOptions options;
    options.trickleMs = 1;
    qv::testing::SampleServer server("qv-dlwifi", options);
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::optional<bool> written;
    model->setKey("WIFI_ONLY_DOWNLOADS", "YES", [&](bool v) { written = v; });
    ASSERT_TRUE(settle([&] { return written.has_value(); }));

    bool wifi = false;
    DownloadController dc(model.get());
    dc.setNetwork({[] { return true; }, [&] { return wifi; }});
    listen(dc);
    dc.updateWifiDownloadsOnlySetting();
    ASSERT_TRUE(settle([&] { return dc.wifiDownloadOnly(); }));
    dc.prepareBackgroundDownloads();
    EXPECT_TRUE(dc.waitingForConnection());
    EXPECT_EQ(dc.chainStep(), 0);

    // Wi-Fi comes while the device stays online: the chain starts.
    wifi = true;
    dc.connectionChanged();
    EXPECT_FALSE(dc.waitingForConnection());
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 3; }, 200000, 5));
    // A second ready notice of the worker does not start the chain again.
    dc.queues().threadManager()->dispatch(std::string(TM::EVENT_READY));
    EXPECT_EQ(dc.chainStep(), 3);

    // Wi-Fi goes in the middle of the lessons: the downloads stop...
    wifi = false;
    dc.connectionChanged();
    ASSERT_TRUE(settle([&] { return dc.chainStepHeld(); }, 20000));
    const int stoppedAt = dc.chainStep();
    settle([] { return false; }, 500);
    EXPECT_EQ(dc.chainStep(), stoppedAt) << "nothing goes on over mobile data";
    // ...and Wi-Fi back resumes the stopped step, to the end.
    wifi = true;
    dc.connectionChanged();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 400000, 5)) << "chain step " << dc.chainStep();
    auto config = CourseConfigData::getInstance();
    EXPECT_EQ(count(P::EVENT_LESSON_ITEM_DOWNLOADED), static_cast<int>(config->getCurriculum().size()));
    EXPECT_EQ(count(TM::EVENT_DOWNLOAD_ERROR), 0);
    dc.closeWorker();
}

// Lesson files changed on the server come in the chain's sixth step; Wi-Fi
// lost in the middle of it holds the step, and Wi-Fi back lists the files
// still changed again, fetches them and runs the last priorities update.
TEST_F(DownloadFaults, aWifiStopWhileChangedLessonFilesComeIsResumedAndTheChainEnds)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-dlchanged");
    writeContent(server.dir());
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::optional<bool> written;
    model->setKey("WIFI_ONLY_DOWNLOADS", "YES", [&](bool v) { written = v; });
    ASSERT_TRUE(settle([&] { return written.has_value(); }));
    bool wifi = true;
    {
        DownloadController first(model.get());
        first.setNetwork({[] { return true; }, [&] { return wifi; }});
        first.prepareBackgroundDownloads();
        ASSERT_TRUE(settle([&] { return first.chainStep() == 7; }, 400000, 5)) << "chain step " << first.chainStep();
        ASSERT_TRUE(writesLanded());
        first.closeWorker();
    }

    // The first lesson's files change on the server; the device's ETag check marks them.
    const auto content = server.dir() / "content" / "PC";
    std::vector<std::string> changed;
    for (const auto& row : rows("SELECT filepath FROM content WHERE downloaded = 1"))
        if (row.at("filepath").find("L001") != std::string::npos) {
            changed.push_back(row.at("filepath"));
            // Longer too, so that they take a while to come.
            std::ofstream(content / changed.back(), std::ios::binary | std::ios::app) << std::string(64 * 1024, '~');
        }
    ASSERT_GE(changed.size(), 3u);
    bool checked = false;
    CourseConfigData::getInstance()->updateEtags([&] { checked = true; });
    ASSERT_TRUE(settle([&] { return checked; }, 20000));
    ASSERT_TRUE(writesLanded());
    // The files the check marks (those whose ETag the device kept) come again.
    changed.clear();
    for (const auto& row : rows("SELECT filepath FROM content WHERE downloaded = -1"))
        changed.push_back(row.at("filepath"));
    ASSERT_GE(changed.size(), 3u);

    // Slow now, so that Wi-Fi goes while the changed files come.
    server.stop();
    server.options().trickleMs = 40;
    server.start();
    const int asksBefore = server.served("check_lesson_priority");
    DownloadController dc(model.get());
    dc.setNetwork({[] { return true; }, [&] { return wifi; }});
    listen(dc);
    dc.updateWifiDownloadsOnlySetting();
    ASSERT_TRUE(settle([&] { return dc.wifiDownloadOnly(); }));
    dc.prepareBackgroundDownloads();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 6; }, 400000, 5)) << "chain step " << dc.chainStep();
    wifi = false;
    dc.connectionChanged();
    ASSERT_TRUE(settle([&] { return dc.chainStepHeld(); }, 20000));
    settle([] { return false; }, 500);
    EXPECT_EQ(dc.chainStep(), 6) << "nothing goes on over mobile data";
    EXPECT_FALSE(rows("SELECT filepath FROM content WHERE downloaded = -1").empty()) << "stopped in the middle";

    wifi = true;
    dc.connectionChanged();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 400000, 5)) << "the held step never ended";
    ASSERT_TRUE(writesLanded());
    EXPECT_TRUE(rows("SELECT filepath FROM content WHERE downloaded = -1").empty());
    for (const auto& path : changed)
        EXPECT_EQ(readFile(dir / "storage" / path), readFile(content / path)) << path;
    EXPECT_TRUE(settle([&] { return server.served("check_lesson_priority") > asksBefore + 1; }, 20000))
        << "the chain's last priorities update";
    dc.closeWorker();
}

namespace {

// The chain's step whose files are on their way when Wi-Fi goes, and the
// device folder they land in.
struct StoppedStep {
    const char* name;
    int step;
    std::string_view folder;
    const char* serverFolder;
};
void PrintTo(const StoppedStep& s, std::ostream* os) { *os << s.name; }

class DownloadFaultsWifiStop : public DownloadFaults, public ::testing::WithParamInterface<StoppedStep> {};

} // namespace

// Wi-Fi lost while the wallpapers or the stickers come and a lesson the
// student tapped starts: the stop reaches them too, not only the latest
// download, so none comes over mobile data; Wi-Fi back brings the rest and
// the chain ends with nothing recorded that is not on the device.
TEST_P(DownloadFaultsWifiStop, holdsTheStepsFilesUntilWifiIsBack)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    const StoppedStep& s = GetParam();
    courseserver::ServerOptions options;
    options.trickleMs = 50;
    qv::testing::SampleServer server("qv-dlwifistep", options);
    writeContent(server.dir());
    // The step's files a few pieces long on the server, so each is a while on its way.
    for (const auto& e : std::filesystem::directory_iterator(server.dir() / "content" / s.serverFolder))
        std::ofstream(e.path(), std::ios::binary | std::ios::app) << std::string(8 * 1024, '\0');
    prepareDevice(server.url());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::optional<bool> written;
    model->setKey("WIFI_ONLY_DOWNLOADS", "YES", [&](bool v) { written = v; });
    ASSERT_TRUE(settle([&] { return written.has_value(); }));

    bool wifi = true;
    DownloadController dc(model.get());
    dc.setNetwork({[] { return true; }, [&] { return wifi; }});
    listen(dc);
    dc.updateWifiDownloadsOnlySetting();
    ASSERT_TRUE(settle([&] { return dc.wifiDownloadOnly(); }));
    const std::string folder = "storage/" + std::string(s.folder);
    auto arrived = [&] {
        size_t n = 0;
        for (const auto& f : deviceFiles())
            n += f.rfind(folder, 0) == 0;
        return n;
    };
    dc.prepareBackgroundDownloads();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == s.step && arrived() >= 1; }, 200000, 5))
        << "chain step " << dc.chainStep();
    // Meanwhile the student taps a lesson: its download is the worker's
    // latest, the step's files still on their way.
    platform::ListenerScope heard;
    heard.listen(dc, "EVENT_START_DOWNLOADING", [&](platform::Event&) { dc.lessonStart(); });
    dc.isUserLessonDownloading = true;
    dc.downloadLesson(LessonInfo(3, std::string(LessonInfo::LESSONTYPE)));
    settle([] { return false; }, 50, 5);

    wifi = false;
    dc.connectionChanged();
    ASSERT_TRUE(settle([&] { return dc.chainStepHeld(); }, 20000));
    EXPECT_EQ(dc.chainStep(), s.step);
    ASSERT_TRUE(writesLanded());
    const size_t filesAtStop = arrived();
    // A file on its way keeps coming if its download was not stopped.
    settle([] { return false; }, 3000, 5);
    ASSERT_TRUE(writesLanded());
    EXPECT_EQ(arrived(), filesAtStop) << "nothing comes over mobile data";
    EXPECT_EQ(dc.chainStep(), s.step);

    wifi = true;
    dc.isUserLessonDownloading = false;
    heard.clear();
    dc.connectionChanged();
    ASSERT_TRUE(settle([&] { return dc.chainStep() == 7; }, 400000, 5)) << "chain step " << dc.chainStep();
    ASSERT_TRUE(writesLanded());
    EXPECT_GT(arrived(), filesAtStop) << "the rest came with Wi-Fi";
    EXPECT_EQ(recordedButMissing(), std::vector<std::string>{});
    dc.closeWorker();
}

INSTANTIATE_TEST_SUITE_P(Steps, DownloadFaultsWifiStop,
    ::testing::Values(StoppedStep{"wallpapers", 1, Config::LOCAL_WALLPAPER_DOWNLOADS, "wallpaper"},
                      StoppedStep{"stickers", 2, Config::LOCAL_STICKER_DOWNLOADS, "sticker"}),
    [](const ::testing::TestParamInfo<StoppedStep>& info) { return std::string(info.param.name); });
