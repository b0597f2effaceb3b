// The first content downloads at the end of a family's first run, against the
// course server's content on loopback: the app set-up form's "Download"
// choice brings the default wallpaper, the stickers and the first lessons
// under the download animation, then the login screen; with the server
// stopped half-way the parent is told and the set-up still ends.

#include "ContentFiles.h"
#include "SetupKit.h"
#include "SmallDisk.h"

#include <fstream>
#include <sstream>

#include "constants/UIMessages.h"
#include "controllers/IDownloadController.h"
#include "downloading/DownloadController.h"
#include "downloading/PriorityDownloadController.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "popups/DownloadAnimation.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;
using namespace qv::controllertest;

namespace {

// The full-device case mounts its small disk once the fixture runs threads.
[[maybe_unused]] const bool smallDiskReady = (qv::testing::SmallDisk::prepare(), true);

const std::string PRIORITIES_FAILED_TEXT = [] {
    std::string t(UIMessages::ALERT_INITIAL_PRIORITIES_FAILED);
    return t.substr(0, t.find('\n'));
}();

class SetupDownload : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        _fallback = Config::FALLBACK_CONTENT_HOST_ROOT;
    }
    void TearDown() override
    {
        SetupFixture::TearDown();
        Config::FALLBACK_CONTENT_HOST_ROOT = _fallback;
    }

public:
    // The percentages the download animation shows while pred waits.
    // A change of network as the device goes through it: the server out of
    // reach for a moment (the program's probes see it go), then back.
    void linkDropsAndComesBack(qv::testing::SampleServer& server)
    {
        server.stop();
        ASSERT_TRUE(waitFor([&] { return !model()->isOnline(); }, 60000)) << "the probes see the server go";
        server.start();
        ASSERT_TRUE(waitFor([&] { return model()->isOnline(); }, 60000)) << "and come back";
    }
    bool settleWatchingAnimation(const std::function<bool()>& pred, int64_t maxMs)
    {
        return settle(
            [&] {
                if (popups()->downloadAnimation() && popups()->downloadAnimation()->visible()) {
                    animationSeen = true;
                    const int p = popups()->getDownloadAnimationPercent();
                    if (percents.empty() || percents.back() != p)
                        percents.push_back(p);
                }
                return pred();
            },
            maxMs, 10);
    }

    void pass(int64_t ms) { settle([] { return false; }, ms, 10); }

    std::filesystem::path downloadsDb() const { return dir / "storage" / "downloads.db"; }

    // Every file downloads.db marks downloaded is on the device, byte for byte the server's.
    void expectRecordsMatchFiles(const std::filesystem::path& serverDir)
    {
        auto& queue = DownloadStatusUpdater::getInstance();
        ASSERT_TRUE(settle([&] { return !queue.busy() && queue.waiting() == 0; }, 10000, 10));
        const auto content = serverDir / "content" / "PC";
        auto recorded = query(downloadsDb(), "SELECT filepath FROM content WHERE downloaded = 1");
        EXPECT_FALSE(recorded.empty());
        for (const auto& path : recorded) {
            SCOPED_TRACE(path);
            ASSERT_TRUE(std::filesystem::exists(dir / "storage" / path));
            EXPECT_EQ(read(dir / "storage" / path), read(content / path));
        }
    }

    // The set-up's lessons: the curriculum's first two (priority 1 and 2).
    void expectSetupLessonsDownloaded()
    {
        auto marked = query(downloadsDb(), "SELECT lti FROM lesson WHERE downloaded = 1 ORDER BY lti");
        EXPECT_GE(marked.size(), 2u);
        for (const char* lti : {"QV.PC.L001", "QV.PC.L002"})
            EXPECT_NE(std::find(marked.begin(), marked.end(), lti), marked.end()) << lti;
        EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "wallpaperimages" / "DN.jpg"));
        EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "wallpaperimages" / "DN.T.jpg"));
    }

    static std::string read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The debug log without the long lists of failed files.
    static std::string log()
    {
        std::string out;
        std::istringstream in(Debug::getBuffer());
        for (std::string line; std::getline(in, line) && out.size() < 6000;)
            if (line.find("Failed: |") == std::string::npos)
                out += line.substr(0, 200) + "\n";
        return out;
    }

    // The download-size page as the parent read it.
    std::string sizePage;
    // Megabytes of downloaded files under the storage folder, rounded up; the
    // app's own databases are not part of the download. The background
    // downloads go on after the login screen: a file still coming in (its
    // hidden piece, renamed into place while this counts) is not counted.
    long storageMegabytes() const
    {
        std::uintmax_t bytes = 0;
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(dir / "storage", ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.find(".db") != std::string::npos || name.rfind('.', 0) == 0)
                continue;
            std::error_code gone;
            if (it->is_regular_file(gone))
                if (const auto size = it->file_size(gone); !gone)
                    bytes += size;
        }
        return static_cast<long>((bytes + (1u << 20) - 1) >> 20);
    }
    // A figure of the size page: the number after the words given.
    long pageMegabytes(const std::string& before) const
    {
        const auto at = sizePage.find(before);
        return at == std::string::npos ? -1 : std::atol(sizePage.c_str() + at + before.size());
    }
    bool animationSeen = false;
    std::vector<int> percents;

private:
    std::string _fallback;
};

} // namespace

TEST_F(SetupDownload, theDownloadChoiceBringsTheFirstLessonsThenTheLoginScreen)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-setup-dl");
    writeContent(server.dir());
    useServer(server.url());
    Config::FALLBACK_CONTENT_HOST_ROOT = server.url() + "/content";
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    reachDownloadChoice(&sizePage);
    ASSERT_FALSE(HasFatalFailure());

    auto appSetup = wizard()->getAppSetupForm();
    tapButton(appSetup->downloadButton());
    tapButton(appSetup->nextButton());
    ASSERT_TRUE(settleWatchingAnimation([&] { return selectorNames().has_value(); }, 180000))
        << popupText() << "\n" << Debug::getBuffer().substr(0, 4000);
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_TRUE(animationSeen) << "the download animation shows while the first lessons come";
    ASSERT_FALSE(percents.empty());
    EXPECT_TRUE(std::all_of(percents.begin(), percents.end(), [](int p) { return p >= 0 && p <= 100; }));
    EXPECT_GT(percents.back(), 0);
    EXPECT_EQ(query(dir / "storage" / "qv_PC.db",
                  "SELECT valuestring FROM keyvaluestorage WHERE keystring LIKE '%WIFI_ONLY_DOWNLOADS'"),
        (std::vector<std::string>{"NO"}));

    expectSetupLessonsDownloaded();
    expectRecordsMatchFiles(server.dir());
    // The size page promised what the first downloads took on the device.
    const long taken = storageMegabytes();
    const long promised = pageMegabytes("initial download will be ");
    EXPECT_GE(promised, taken) << sizePage;
    EXPECT_LE(promised, 2 * taken) << "the page promises far more than the course takes: " << sizePage;
    EXPECT_GE(pageMegabytes("be about "), 1) << sizePage;
    app.reset();
}

// The device fills up during the first downloads: the parent is told that the
// device is full (not that the server could not be reached), and once room is
// made Try Again finishes the set-up.
TEST_F(SetupDownload, aFullDeviceIsSaidAsSuchAndTryAgainAfterMakingRoomFinishesTheSetUp)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SmallDisk disk;
    if (auto why = disk.mount(dir / "storage", 24 * 1024))
        GTEST_SKIP() << "no small disk: " << *why;
    qv::testing::SampleServer server("qv-setup-dlfull");
    writeContent(server.dir());
    useServer(server.url());
    Config::FALLBACK_CONTENT_HOST_ROOT = server.url() + "/content";
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    reachDownloadChoice();
    ASSERT_FALSE(HasFatalFailure());

    disk.fill(48);
    auto appSetup = wizard()->getAppSetupForm();
    tapButton(appSetup->downloadButton());
    tapButton(appSetup->nextButton());
    std::string fullText(UIMessages::ALERT_DEVICE_FULL);
    fullText = fullText.substr(0, fullText.find('\n'));
    auto told = [&] {
        return popupText().rfind(fullText, 0) == 0 || popupText().rfind(PRIORITIES_FAILED_TEXT, 0) == 0;
    };
    ASSERT_TRUE(settleWatchingAnimation(told, 180000)) << popupText() << "\n" << log();
    EXPECT_EQ(popupText().rfind(fullText, 0), 0u) << "the device is full, the server was reached: " << popupText();
    EXPECT_EQ(dialogCode(), "Code-A1");
    EXPECT_FALSE(selectorNames().has_value());
    for (const auto& path : query(downloadsDb(), "SELECT filepath FROM content WHERE downloaded = 1"))
        EXPECT_EQ(read(dir / "storage" / path), read(server.dir() / "content" / "PC" / path)) << path;

    disk.empty();
    // Try Again; the download animation's figure under the dialog is not
    // this test's to judge (the layout check runs on the later taps).
    ASSERT_NE(dialogBox(), nullptr);
    tap(*dialogBox()->btn1, false);
    loop.advance(20);
    loop.pump();
    ASSERT_TRUE(settleWatchingAnimation([&] { return selectorNames().has_value(); }, 180000))
        << popupText() << "\n" << log();
    expectSetupLessonsDownloaded();
    expectRecordsMatchFiles(server.dir());
    app.reset();
}

// A device set up before fills up while the background downloads bring the
// wallpapers and stickers: the student is told that the device is full (not
// that the connection failed), and OK closes it.
TEST_F(SetupDownload, aFullDeviceDuringTheBackgroundDownloadsIsSaidAsSuch)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SmallDisk disk;
    if (auto why = disk.mount(dir / "storage", 24 * 1024))
        GTEST_SKIP() << "no small disk: " << *why;
    qv::testing::SampleServer server("qv-background-dlfull");
    writeContent(server.dir());
    useServer(server.url());
    Config::FALLBACK_CONTENT_HOST_ROOT = server.url() + "/content";
    {
        auto device = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
        setUpDevice(*device);
        ASSERT_FALSE(HasFatalFailure());
        closeDevice(device);
    }
    // Room for the start's own writes and the wallpapers, not the stickers.
    disk.fill(192);
    startApp();
    ASSERT_FALSE(HasFatalFailure());
    std::string fullText(UIMessages::ALERT_DEVICE_FULL);
    fullText = fullText.substr(0, fullText.find('\n'));
    const std::string failedText = UIMessages::ERROR_DOWNLOADS_FAILED.str().substr(0, 30);
    auto told = [&] { return popupText().rfind(fullText, 0) == 0 || popupText().rfind(failedText, 0) == 0; };
    ASSERT_TRUE(settle(told, 180000, 10)) << popupText() << "\n" << log();
    EXPECT_EQ(popupText().rfind(fullText, 0), 0u) << "the device is full, the server was reached: " << popupText();
    EXPECT_EQ(dialogCode(), "Code-A1");
    // Each step of the chain that gives up on the full device says so (the
    // lessons' may follow the stickers' at once): OK closes each, and they end.
    int dialogs = 0;
    for (; told() && dialogs < 5; ++dialogs) {
        EXPECT_EQ(popupText().rfind(fullText, 0), 0u) << popupText();
        pass(1000);
        ASSERT_NO_FATAL_FAILURE(tapDialogButton(1));
        settle([&] { return told(); }, 2000, 10);
    }
    EXPECT_FALSE(told()) << "OK closes the dialogs: " << popupText() << "\n" << log();
    EXPECT_LE(dialogs, 4) << "at most one a step of the downloads";
    disk.empty();
    for (const auto& path : query(downloadsDb(), "SELECT filepath FROM content WHERE downloaded = 1"))
        EXPECT_EQ(read(dir / "storage" / path), read(server.dir() / "content" / "PC" / path)) << path;
    app.reset();
}

// The content host goes away while the first lessons come: a dialog tells the
// parent, no partial file counts as downloaded, and once the server is back
// Try Again finishes the set-up.
TEST_F(SetupDownload, withTheServerStoppedHalfWayTheParentIsToldAndTheSetUpStillEnds)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    // The second lesson is held back: the server stops with the set-up half way.
    courseserver::ServerOptions options;
    auto gate = std::make_shared<courseserver::ContentGate>(std::vector<std::string>{"PC/lesson002/"});
    options.contentGate = gate;
    qv::testing::SampleServer server("qv-setup-dlstop", options);
    writeContent(server.dir());
    useServer(server.url());
    Config::FALLBACK_CONTENT_HOST_ROOT = server.url() + "/content";
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    reachDownloadChoice();
    ASSERT_FALSE(HasFatalFailure());

    auto appSetup = wizard()->getAppSetupForm();
    tapButton(appSetup->downloadButton());
    tapButton(appSetup->nextButton());
    // Stopped once the lessons have begun to arrive.
    ASSERT_TRUE(waitFor([&] {
        return !poll(downloadsDb(), "SELECT filepath FROM content WHERE downloaded = 1").empty();
    }, 120000)) << Debug::getBuffer().substr(0, 4000);
    server.stop();

    ASSERT_TRUE(settleWatchingAnimation([&] { return popupText().rfind(PRIORITIES_FAILED_TEXT, 0) == 0; }, 180000))
        << "the parent is told, not left under the animation; popup: " << popupText() << "\n"
        << Debug::getBuffer().substr(0, 4000);
    EXPECT_EQ(dialogCode(), "Code-A1");
    EXPECT_FALSE(selectorNames().has_value());
    expectRecordsMatchFiles(server.dir());

    gate->open();
    server.start();
    // Try Again until the server is seen again; then the set-up goes on to its end.
    for (int i = 0; i < 20 && !selectorNames().has_value(); ++i) {
        if (popupText().rfind(PRIORITIES_FAILED_TEXT, 0) == 0)
            tapDialogButton(1);
        settleWatchingAnimation([&] { return selectorNames().has_value(); }, 10000);
    }
    ASSERT_TRUE(settleWatchingAnimation([&] { return selectorNames().has_value(); }, 120000))
        << "popup: " << popupText() << " online: " << model()->isOnline() << " pending: "
        << (controller()->roads().links().downloads->controller()->hasPendingStep()) << " offline: "
        << controller()->roads().links().downloads->controller()->isOffline() << "\n" << log();
    EXPECT_EQ(selectorNames(), (std::vector<std::string>{"Parent", "Ann", "Ben"}));
    EXPECT_TRUE(std::all_of(percents.begin(), percents.end(), [](int p) { return p >= 0 && p <= 100; }));
    expectSetupLessonsDownloaded();
    expectRecordsMatchFiles(server.dir());
    app.reset();
}

// Downloads limited to Wi-Fi, and Wi-Fi lost while the first lessons come
// with mobile data still there: the downloads pause under the Wi-Fi dialog,
// and when Wi-Fi is back the dialog goes by itself and the set-up ends. The
// program learns of each change as the device's move between Wi-Fi and mobile
// data shows to it: the server out of reach for a moment, then back.
TEST_F(SetupDownload, wifiLostHalfWayPausesUnderItsDialogAndWifiBackFinishesTheSetUp)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    courseserver::ServerOptions options;
    options.trickleMs = 20;
    qv::testing::SampleServer server("qv-setup-dlwifi", options);
    writeContent(server.dir());
    useServer(server.url());
    Config::FALLBACK_CONTENT_HOST_ROOT = server.url() + "/content";
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    reachDownloadChoice();
    ASSERT_FALSE(HasFatalFailure());

    DownloadController* dc = controller()->roads().links().downloads->controller();
    ASSERT_NE(dc, nullptr);
    bool wifi = true;
    dc->setNetwork({[] { return true; }, [&wifi] { return wifi; }});
    auto appSetup = wizard()->getAppSetupForm();
    tapButton(appSetup->doNotDownloadButton());
    ASSERT_TRUE(waitFor([&] { return dc->wifiDownloadOnly(); }, 5000)) << "the setting reached the downloads";
    tapButton(appSetup->nextButton());
    ASSERT_TRUE(waitFor([&] {
        return !poll(downloadsDb(), "SELECT filepath FROM content WHERE downloaded = 1").empty();
    }, 120000)) << log();

    wifi = false;
    ASSERT_NO_FATAL_FAILURE(linkDropsAndComesBack(server));
    const std::string wifiText(UIMessages::ALERT_WIFI_NOT_CONNECTED);
    const std::string wifiFirstLine = wifiText.substr(0, wifiText.find('\n'));
    ASSERT_TRUE(waitFor([&] { return popupText().rfind(wifiFirstLine, 0) == 0; }, 30000))
        << "popup: " << popupText() << "\n" << log();
    EXPECT_EQ(dialogCode(), "Code-A1");
    EXPECT_TRUE(dc->hasPendingStep());
    pass(3000);
    EXPECT_FALSE(selectorNames().has_value()) << "nothing goes on while only mobile data is there";

    wifi = true;
    ASSERT_NO_FATAL_FAILURE(linkDropsAndComesBack(server));
    ASSERT_TRUE(waitFor([&] { return popupText().rfind(wifiFirstLine, 0) != 0; }, 5000))
        << "the dialog goes by itself";
    ASSERT_TRUE(settleWatchingAnimation([&] { return selectorNames().has_value(); }, 180000))
        << "popup: " << popupText() << "\n" << log();
    expectSetupLessonsDownloaded();
    expectRecordsMatchFiles(server.dir());
    app.reset();
}

// The content host has none of the stickers: the set-up tries them again to
// the end of its retries, and only then tells the parent; once the stickers
// are back, Try Again finishes the set-up.
TEST_F(SetupDownload, theStickersAreTriedToTheEndOfTheirRetriesBeforeTheParentIsTold)
{
    if (!haveContent())
        GTEST_SKIP() << "the content generator is not built";
    qv::testing::SampleServer server("qv-setup-dlstickers");
    writeContent(server.dir());
    const auto stickers = server.dir() / "content" / "sticker";
    const auto away = server.dir() / "stickers-away";
    ASSERT_TRUE(std::filesystem::is_directory(stickers));
    std::filesystem::rename(stickers, away);
    useServer(server.url());
    Config::FALLBACK_CONTENT_HOST_ROOT = server.url() + "/content";
    reachSignIn();
    ASSERT_FALSE(HasFatalFailure());
    reachDownloadChoice();
    ASSERT_FALSE(HasFatalFailure());

    DownloadController* dc = controller()->roads().links().downloads->controller();
    ASSERT_NE(dc, nullptr);
    int tries = 0;
    int givenUp = 0;
    dc->queues().addEventListener(std::string(PriorityDownloadController::STICKER_DOWNLOAD_PARTIALLY_FINISHED),
                                  [&](platform::Event&) { ++tries; });
    dc->addEventListener(std::string(PriorityDownloadController::INITIAL_STICKERS_FAILED),
                         [&](platform::Event&) { ++givenUp; });
    auto appSetup = wizard()->getAppSetupForm();
    tapButton(appSetup->downloadButton());
    tapButton(appSetup->nextButton());
    ASSERT_TRUE(settleWatchingAnimation([&] { return popupText().rfind(PRIORITIES_FAILED_TEXT, 0) == 0; }, 300000))
        << "popup: " << popupText() << "\n" << log();
    EXPECT_EQ(tries, 17) << "the first try and its 16 retries";
    EXPECT_EQ(givenUp, 1);
    EXPECT_EQ(dialogCode(), "Code-A1");
    EXPECT_FALSE(selectorNames().has_value());

    std::filesystem::rename(away, stickers);
    ASSERT_NE(dialogBox(), nullptr);
    tap(*dialogBox()->btn1, false); // Try Again
    loop.advance(20);
    loop.pump();
    ASSERT_TRUE(settleWatchingAnimation([&] { return selectorNames().has_value(); }, 180000))
        << "popup: " << popupText() << "\n" << log();
    EXPECT_EQ(givenUp, 1);
    expectSetupLessonsDownloaded();
    expectRecordsMatchFiles(server.dir());
    app.reset();
}
