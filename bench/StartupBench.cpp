// Start-up to a usable student selector on a device set up before, on the
// real clock at the program's 24 frames a second: the whole application
// (shell, application object, model, view manager, controller) as the test
// kits build it, headless, against the course server in this process on
// loopback (online) or with that server stopped (offline). One iteration
// starts the application on a fresh copy of the device and ends when the
// selector takes a tap: its name tags listed, nothing over it (no loading
// animation, no popup), not locked, no double-tap lock. A tap on Ann's tag
// then opens her password form, or the run is an error.
//
// The device: the kit's first-run tables, account and students, then one
// start-up of the application run to its end and the downloads it starts
// let finish, as a device that has been used looks. Each iteration copies it.
//
// The baseline, BM_StartupTimersAlone, runs on the same loop only the
// timers that the road itself must wait for, chained as the road chains them:
//   the login screen's 100 ms before its stress test (LoginView::STRESS_TEST_DELAY_MS),
//   the stress test's launch delay of 1 s, then its 48 frame ticks (2 s at 24 fps),
//   the key read's 200 ms retry (QVModel::GET_KEY_RETRY_MS): the controller reads
//     the Wi-Fi setting when the database is ready, and the road's read of
//     "configtablesdownloaded" comes while that one is in flight,
//   the controller's 500 ms before the road (LOGIN_ROAD_DELAY_MS),
//   its 1000 ms before the version check (DB_UPGRADE_DELAY_MS),
// 4 800 ms offline. Online also the account download's 500 ms before its
// success (QVModel::DOWNLOAD_SUBSCRIPTIONS_DELAY_MS), 500 ms for each table of
// the ETag check that lists no ETag (CourseConfigData::ETAG_TABLE_DELAY; none
// on this device: every table has its ETags after the first run's downloads),
// and the upload's 100 ms between answers and views
// (GradeData::DEFAULT_INTERCALL_DELAY_MS): 5 400 ms. The budget is that
// baseline plus at most 0.3 s.
//
// Run from the repository (QV_SOURCE_DIR=$PWD) with
// --benchmark_repetitions=5 or more.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "ControllerKit.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "components/unscroller/Unscroller.h"
#include "model/submodels/StudentSubscriptionData.h"

using namespace qv;

namespace {

namespace fs = std::filesystem;

// The ETag check's tables (ebookpages, content, sticker, wallpaper, congrats)
// that list no ETag on the device prepared below.
constexpr int ETAG_TABLES_WITHOUT_ETAGS = 0;

class StartupDevice : public controllertest::AppFixture {
public:
    StartupDevice() : AppFixture(std::make_shared<platform::RealClock>()) {}
    void TestBody() override {}

    // The fixture, the server and the used device; false when any step failed.
    bool prepare(std::string* error)
    {
        SetUp();
        if (::testing::Test::HasFailure())
            return fail(error, "the fixture did not set up");
        loop.setFrameRate(24);
        // The program's own hashing costs, not the tests' lowered ones.
        StudentPassword::resetLimits();
        // Every design, as the program loads its package.
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const auto& entry : fs::directory_iterator(fs::path(root ? root : ".") / "package" / "clips"))
            if (entry.path().extension() == ".json")
                if (std::string failed = qv::testing::loadPackageClips(entry.path().filename().string());
                    !failed.empty())
                    return fail(error, "the design " + entry.path().filename().string() + ": " + failed);
        server = std::make_unique<qv::testing::SampleServer>("qv-startup-bench");
        writeContent(server->dir());
        controllertest::useServer(server->url());
        {
            auto first = std::make_unique<QVModel>(StudentSubscriptionData::getInstance());
            setUpDevice(*first);
            if (::testing::Test::HasFailure())
                return fail(error, "the device was not set up");
            closeDevice(first);
        }
        // Its first later run, and the downloads it starts.
        if (!startAndWaitUsable(120000))
            return fail(error, "the first run did not reach the selector; last step " + lastStep());
        waitDownloadsIdle(60000);
        closeApp();
        if (!waitUnlocked())
            return fail(error, "the databases stayed locked");
        fs::remove_all(dir / "device");
        fs::copy(dir / "storage", dir / "device", fs::copy_options::recursive);
        return true;
    }

    void serverUp(bool up)
    {
        if (up == serverRunning)
            return;
        if (up)
            server->start();
        else
            server->stop();
        serverRunning = up;
    }

    // Ms from the application's start to a selector that takes a tap; none on failure.
    std::optional<double> timedRun(std::string* error)
    {
        std::error_code ec;
        fs::remove_all(dir / "storage", ec);
        fs::copy(dir / "device", dir / "storage", fs::copy_options::recursive);
        PerformanceModel::getInstance().setStressTestDone(false);
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        const auto t0 = std::chrono::steady_clock::now();
        if (!startAndWaitUsable(60000)) {
            fail(error, "the selector did not become usable; last step " + lastStep());
            return std::nullopt;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!tapAnn()) {
            fail(error, "the selector looked usable but Ann's tag did not open her password form");
            return std::nullopt;
        }
        closeApp();
        if (!waitUnlocked()) {
            fail(error, "the databases stayed locked");
            return std::nullopt;
        }
        return ms;
    }

    ~StartupDevice() override
    {
        TearDown();
        server.reset();
    }

private:
    static bool fail(std::string* error, const std::string& text)
    {
        if (error)
            *error = text;
        return false;
    }

    std::string lastStep() const
    {
        std::string text = controller() ? controller()->startupStep() : std::string("none");
        auto names = selectorNames();
        auto selector = login() ? login()->getStudentLoginScreen() : nullptr;
        text += "; names " + std::to_string(names ? names->size() : 0) + ", loading " +
                std::to_string(popups()->showingLoading()) + ", popup " + std::to_string(popups()->showingPopup()) +
                " (" + popupText() + "), tap lock " + std::to_string(TimerLock::isLocked()) + ", locked " +
                std::to_string(selector && selector->locked()) + ", picker " +
                std::to_string(selector && selector->picker()) + ", clip " +
                std::to_string(selector && selector->picker() && selector->picker()->clip()) + ", tag " +
                std::to_string(selector && selector->picker() && selector->picker()->clip() &&
                               selector->picker()->clip()->childByName("nametag1"));
        return text;
    }

    bool usable() const
    {
        auto names = selectorNames();
        if (!names || names->size() < 2)
            return false;
        auto popupManager = popups();
        if (popupManager->showingLoading() || popupManager->showingPopup() || TimerLock::isLocked())
            return false;
        auto selector = login()->getStudentLoginScreen();
        if (!selector || selector->locked() || !selector->picker() || !selector->picker()->clip())
            return false;
        auto tag = selector->picker()->clip()->childByName("nametag1");
        if (!tag || !tag->stage())
            return false;
        // A tap at the tag's middle reaches the tag: nothing lies over it.
        platform::Stage& stage = shell->stage();
        const auto r = tag->bounds(tag->root());
        for (auto* hit = stage.itemAt(stage.globalToLocal({r.x + r.width / 2, r.y + r.height / 2})); hit;
             hit = hit->parent())
            if (hit == tag.get())
                return true;
        return false;
    }

    // Started as main starts it; the loop runs in real time until the
    // selector is usable, looked at every 2 ms.
    bool startAndWaitUsable(int64_t maxMs)
    {
        app = std::make_unique<AppMobile>(*shell);
        app->start();
        bool reached = false;
        const auto check = loop.setInterval(2, [&] {
            if (usable()) {
                reached = true;
                loop.quit();
            }
        });
        const auto timeout = loop.setTimeout(maxMs, [&] { loop.quit(); });
        loop.run();
        loop.clearTimer(check);
        loop.clearTimer(timeout);
        return reached;
    }

    bool tapAnn()
    {
        auto tag = login()->getStudentLoginScreen()->picker()->clip()->childByName("nametag1");
        const auto r = tag->bounds(tag->root());
        shell->input().tap({r.x + r.width / 2, r.y + r.height / 2});
        return settle([&] { return login() && login()->getStudentLoginPasswordForm() != nullptr; }, 3000);
    }

    void waitDownloadsIdle(int64_t maxMs)
    {
        int64_t quietSince = loop.now();
        settle(
            [&] {
                if (platform::HttpEngine::transfersInFlight() > 0 || Communications::requestsInFlight() > 0)
                    quietSince = loop.now();
                return loop.now() - quietSince >= 2000;
            },
            maxMs);
    }

    bool waitUnlocked()
    {
        for (const char* file : {"qv_PC.db", "downloads.db"})
            if (!loop.runUntil([&] { return unlocked(dir / "storage" / file); }, 10000))
                return false;
        return true;
    }

    std::unique_ptr<qv::testing::SampleServer> server;
    bool serverRunning = true;
};

// One device for the whole run: prepared at its first use, then started
// again and again, with the server stopped for the offline runs. Made after
// the baselines, which run their own loop, and gone before main returns.
std::unique_ptr<StartupDevice> theDevice;
std::string theDeviceError;

void runStartup(benchmark::State& state, bool online)
{
    if (!theDevice && theDeviceError.empty()) {
        theDevice = std::make_unique<StartupDevice>();
        if (!theDevice->prepare(&theDeviceError) && theDeviceError.empty())
            theDeviceError = "the device was not prepared";
    }
    if (!theDeviceError.empty()) {
        state.SkipWithError(theDeviceError.c_str());
        return;
    }
    theDevice->serverUp(online);
    std::string error;
    for (auto _ : state) {
        auto ms = theDevice->timedRun(&error);
        if (!ms) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(*ms / 1000.0);
    }
}

void BM_StartupToUsableSelector_Offline(benchmark::State& state) { runStartup(state, false); }
void BM_StartupToUsableSelector_Online(benchmark::State& state) { runStartup(state, true); }

// The road's own timers alone, chained on a real-clock loop at 24 frames a second.
void BM_StartupTimersAlone(benchmark::State& state)
{
    const bool online = state.range(0) != 0;
    platform::RunLoop loop(std::make_shared<platform::RealClock>());
    loop.setFrameRate(24);
    auto after = [&](int64_t ms, std::function<void()> next) { loop.setTimeout(ms, std::move(next)); };
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::function<void()> road = [&] {
            after(QVModel::GET_KEY_RETRY_MS + QVController::LOGIN_ROAD_DELAY_MS, [&] {
                after(QVController::DB_UPGRADE_DELAY_MS, [&] {
                    if (!online)
                        return loop.quit();
                    after(QVModel::DOWNLOAD_SUBSCRIPTIONS_DELAY_MS, [&] {
                        after(CourseConfigData::ETAG_TABLE_DELAY * ETAG_TABLES_WITHOUT_ETAGS, [&] {
                            after(GradeData::DEFAULT_INTERCALL_DELAY_MS, [&] { loop.quit(); });
                        });
                    });
                });
            });
        };
        int ticks = 0;
        platform::RunLoop::FrameListenerId frames = 0;
        after(LoginView::STRESS_TEST_DELAY_MS, [&] {
            after(1000, [&] {
                frames = loop.addFrameListener([&] {
                    if (++ticks == 48) {
                        loop.removeFrameListener(frames);
                        road();
                    }
                });
            });
        });
        loop.run();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

} // namespace

BENCHMARK(BM_StartupTimersAlone)->Arg(0)->Arg(1)->ArgName("online")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartupToUsableSelector_Offline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartupToUsableSelector_Online)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    theDevice.reset();
    benchmark::Shutdown();
    return 0;
}
