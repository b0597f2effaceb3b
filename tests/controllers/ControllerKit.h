#pragma once

// The whole application (shell, application object, model, view manager and
// controller) on a temporary storage folder and a run loop of the manual
// clock; the course server in this process where a case needs it.

#include <gtest/gtest.h>
#include <sodium.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "AppMobile.h"
#include "LoopSettle.h"
#include "model/SampleServer.h"
#include "ServerOptions.h"
#include "components/ComponentsFixtures.h"
#include "platform/display/Stage.h"
#include "constants/Config.h"
#include "constants/ConfigTables.h"
#include "controllers/QVController.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadingModule.h"
#include "downloading/SerialCalls.h"
#include "model/Communications.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/ModelServices.h"
#include "model/OnlineWatcher.h"
#include "model/PerformanceModel.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "model/data/StudentSubscription.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/TableData.h"
#include "model/sqlite/StudentPassword.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/LessonConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"
#include "platform/input/InputRouter.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/storage/Storage.h"
#include "platform/tween/Tweener.h"
#include "popups/Alert.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "testing/LayoutCheck.h"
#include "components/dynamicButton/DynamicButton2.h"
#include "tutorials/TutorialsManager.h"
#include "utils/TimerLock.h"
#include "views/QVView.h"
#include "views/screens/LoginView.h"
#include "views/screens/Preloader.h"
#include "views/screens/StudentLoginSelectorScreen.h"
#ifdef QV_CS_WITH_CONTENT
#include "SampleContent.h"
#endif

namespace qv::controllertest {

inline std::filesystem::path makeTempDir(const std::string& stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

// Points the gateway and both probes at url (a dead loopback port by
// default). The test's server is its production server unless asked: the
// program warns of any other.
inline void useServer(const std::string& url, bool production = true)
{
    ServerSettings::reset();
    ServerSettings::Overrides o;
    o.serverUrl = url;
    o.contentUrl = url + "/content";
    o.apiKey = courseserver::DEFAULT_API_KEY;
    const std::optional<std::string> file =
        production ? std::optional<std::string>(std::string(ServerSettings::KEY_PRODUCTION_DOMAIN) + "=127.0.0.1")
                   : std::nullopt;
    ASSERT_EQ(ServerSettings::apply(file, o), std::nullopt);
}

class AppFixture : public ::testing::Test {
protected:
    AppFixture() = default;
    // A real clock: a benchmark that times the program as it runs.
    explicit AppFixture(std::shared_ptr<platform::Clock> realClock) : loop{std::move(realClock)} {}

    void SetUp() override
    {
        for (const char* file :
             {"login.json", "alerts.json", "loading.json", "switches.json", "splash.json", "headers.json", "dialog.json"})
            ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
        loop.setFrameRate(50);
        platform::Tweener::reset();
        Debug::clearBuffer();
        dir = makeTempDir("qv-controller");
        std::filesystem::create_directories(dir / "package");
        std::filesystem::create_directories(dir / "storage");
        // The tours' configuration ships in the package, as the installed program has it.
        const char* root = std::getenv("QV_SOURCE_DIR");
        std::filesystem::copy_file(std::filesystem::path(root ? root : ".") / "package" / TutorialsManager::CONFIG_FILE,
                                   dir / "package" / TutorialsManager::CONFIG_FILE);
        storage = std::make_shared<platform::Storage>(
            platform::StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        platform::Storage::setInstance(storage);
        _courseId = Config::COURSE_ID;
        _courseNumber = Config::COURSE_NUMBER;
        _productName = Config::PRODUCT_NAME;
        _titleBar = Config::TITLE_BAR;
        _desktopVersion = Config::DESKTOP_VERSION;
        Config::SHOW_DEBUG_CONFIG.reset();
        // The course of this build, also for a device prepared before the application starts.
        Config::COURSE_ID = "PC";
        Config::COURSE_NUMBER = 9;
        StudentPassword::setLimits(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
        Communications::reset();
        useServer("http://127.0.0.1:1");
        QVModel::services().clear();
        PopupManager::destroyInstance();
        AppMobile::registerServices();
        OnlineWatcher::getInstance().reset();
        // Process-wide: a query a former test left out would hold every later one.
        SerialCalls::lessonCounts().reset();
        SerialCalls::lessonFilesInfo().reset();
        PerformanceModel::getInstance().setStressTestDone(true);
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        dropSubmodels();
        shell = std::make_unique<platform::ApplicationShell>(loop);
    }

    void TearDown() override
    {
        if (app && app->model())
            settle([] { return QVModel::databaseReady(); });
        app.reset();
        shell.reset();
        dropSubmodels();
        // Process-wide: a later test that makes its own queue would find it.
        DownloadStatusUpdater::destroyInstance();
        Communications::reset();
        settle([] { return false; }, 100);
        // The double-tap lock's timer runs on this fixture's loop: a lock left
        // set when the loop goes would lock the next test's taps.
        settle([] { return !TimerLock::isLocked(); }, 2000);
        PopupManager::destroyInstance();
        QVModel::services().clear();
        OnlineWatcher::getInstance().reset();
        ServerSettings::reset();
        StudentPassword::resetLimits();
        PerformanceModel::getInstance().setStressTestDone(false);
        Config::COURSE_ID = _courseId;
        Config::COURSE_NUMBER = _courseNumber;
        Config::PRODUCT_NAME = _productName;
        Config::TITLE_BAR = _titleBar;
        Config::DESKTOP_VERSION = _desktopVersion;
        Config::SHOW_DEBUG_CONFIG.reset();
        platform::Storage::setInstance(nullptr);
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        platform::Tweener::reset();
    }

    // A device as the first run leaves it, written through the given model:
    // the course tables as the server sends them, the parent's key, the
    // account, and Ann and Ben on this device.
    void setUpDevice(QVModel& model)
    {
        model.init();
        ASSERT_TRUE(settle([] { return QVModel::databaseReady(); }));
        model.initCommunications();
        ASSERT_TRUE(settle([&] { return model.isOnline(); })) << "the probes did not answer";
        std::optional<bool> done;
        model.rebuildConfigTables([&](bool ok) { done = ok; });
        ASSERT_TRUE(settle([&] { return done.has_value(); }));
        int lessons = 0, bonus = 0;
        auto fetchAndSave = [&](const std::string& name, int first, int last) {
            std::optional<Json> reply;
            model.commGetTable(name, [&](const Json& r) { reply = r; }, first, last);
            ASSERT_TRUE(settle([&] { return reply.has_value(); }, 10000)) << name;
            ASSERT_EQ(reply->value("success", false), true) << name << ": " << reply->dump();
            TableData table;
            table.parseServerData(*reply);
            if (name == "course" && table.getRowCount() > 0) {
                lessons = table.getRowAtIndex(0).lessoncount;
                bonus = table.getRowAtIndex(0).bonuscount;
            }
            std::optional<bool> saved;
            model.saveTable(table, [&](bool ok) { saved = ok; });
            ASSERT_TRUE(settle([&] { return saved.has_value(); }, 10000)) << name;
            EXPECT_EQ(saved, true) << name;
        };
        constexpr int CHUNK = 10;
        for (auto name : ConfigTables::all) {
            std::string table(name);
            if (table == "bonusprob" && bonus == 0)
                continue;
            if (table == "lssnprob") {
                for (int first = 1; first <= lessons; first += CHUNK)
                    fetchAndSave(table, first, first + CHUNK - 1);
                continue;
            }
            fetchAndSave(table, -1, -1);
        }
        writeKey(model, "parentkey", "parent@example.com");
        std::optional<bool> downloaded;
        std::string message;
        model.downloadSubscriptions([&](bool ok, const std::string& m) { downloaded = ok; message = m; }, true);
        ASSERT_TRUE(settle([&] { return downloaded.has_value(); }, 10000));
        ASSERT_EQ(downloaded, true) << message << "\n" << Debug::getBuffer().substr(0, 3000);
        std::optional<bool> loaded;
        auto accounts = model.getStudentSubscriptionData();
        accounts->loadAndNotify([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(settle([&] { return loaded.has_value(); }));
        auto ann = accounts->getStudentById(11);
        auto ben = accounts->getStudentById(12);
        ASSERT_TRUE(ann && ben);
        ann->onDevice = ben->onDevice = true;
        bool saved = false;
        model.saveStudentsOnDevice({ann, ben}, [&] { saved = true; });
        ASSERT_TRUE(settle([&] { return saved; }));
    }

    // Lesson n downloaded through the given model as the lesson's tap has it
    // downloaded on a device: the download controller lists the files that
    // downloads.db lacks, fetches them into the storage folder and records
    // each; a whole download marks the lesson downloaded, as the lesson road
    // does. Every write has landed and the download worker is closed after.
    void downloadLesson(QVModel& model, int n)
    {
        DownloadingModule::registerWith(QVModel::services());
        auto config = CourseConfigData::getInstance();
        ASSERT_NE(config, nullptr);
        std::optional<bool> loaded;
        config->loadAndNotify([&](bool ok) { loaded = ok; });
        ASSERT_TRUE(settle([&] { return loaded.has_value(); }, 10000));
        ASSERT_EQ(loaded, true);
        std::string lti;
        for (const auto& entry : config->getCurriculum())
            if (entry && !entry->isQuiz && entry->lnum == n)
                lti = entry->lti;
        ASSERT_FALSE(lti.empty()) << "lesson " << n << " is in the curriculum";

        DownloadController downloads(&model);
        EXPECT_FALSE(downloads.isOffline()) << "the download controller sees the server";
        bool completed = false;
        platform::ListenerScope heard;
        heard.listen(downloads, "EVENT_START_DOWNLOADING", [&](platform::Event&) { downloads.lessonStart(); });
        heard.listen(downloads, "EVENT_DOWNLOAD_COMPLETED", [&](platform::Event&) { completed = true; });
        downloads.isUserLessonDownloading = true;
        if (!downloads.isOffline())
            downloads.downloadLesson(LessonInfo(static_cast<std::uint32_t>(n), std::string(LessonInfo::LESSONTYPE)));
        const bool ended = !downloads.isOffline() && settle([&] { return completed; }, 120000, 5);
        heard.clear();
        downloads.isUserLessonDownloading = false;
        EXPECT_TRUE(ended) << "lesson " << n << " downloaded\n" << Debug::getBuffer().substr(0, 3000);
        if (ended) {
            EXPECT_FALSE(downloads.isLessonDownloadIncomplete()) << "every file of lesson " << n << " came";
            if (!downloads.isLessonDownloadIncomplete())
                config->updateLessonOrQuizDownloaded(lti, 1);
        }
        auto& writes = DownloadStatusUpdater::getInstance();
        EXPECT_TRUE(settle([&] { return !writes.busy() && writes.waiting() == 0; }, 10000))
            << "the download records are written";
        downloads.closeWorker();
        // The application's session makes its own queue, as on a fresh start.
        DownloadStatusUpdater::destroyInstance();
    }

    void writeKey(QVModel& model, const std::string& key, const std::string& value)
    {
        std::optional<bool> ok;
        model.setKey(key, value, [&](bool v) { ok = v; });
        ASSERT_TRUE(settle([&] { return ok.has_value(); }));
    }

    // Marks the device set up, then lets the preparing model go; both files
    // are free before the application opens them.
    void closeDevice(std::unique_ptr<QVModel>& model)
    {
        writeKey(*model, "configtablesdownloaded", "1700000000000");
        model.reset();
        dropSubmodels();
        Communications::reset();
        for (const char* file : {"qv_PC.db", "downloads.db"})
            ASSERT_TRUE(loop.runUntil([&] { return unlocked(dir / "storage" / file); }, 10000)) << file;
    }

    static bool unlocked(const std::filesystem::path& file)
    {
        sqlite3* db = nullptr;
        bool free = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, "BEGIN EXCLUSIVE; ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return free;
    }

    // The submodels outlive a model; each new model gets fresh ones.
    static void dropSubmodels()
    {
        GradeData::destroyInstance();
        LessonConfigData::destroyInstance();
        CourseConfigData::destroyInstance();
    }

    // Moves the manual clock on, pumping in between (database and network
    // results come from other threads), until pred holds or maxMs of manual
    // time has passed: in steps of stepMs while a request is out or another
    // thread works, else straight to the next timer or frame.
    bool settle(const std::function<bool()>& pred, int64_t maxMs = 5000, int64_t stepMs = 1)
    {
        return qv::testing::settle(loop, pred, maxMs,
            {.stepMs = stepMs, .busy = [] { return Communications::requestsInFlight() > 0; }});
    }

    // As settle, but the clock holds still while a command is out: the
    // server's answer takes no time on the program's clock, for a story about
    // what happens within a bound after the answer, whatever the machine's speed.
    bool settleAnsweredAtOnce(const std::function<bool()>& pred, int64_t maxMs, int64_t stepMs = 1)
    {
        const int64_t deadline = loop.now() + maxMs;
        const auto realBound = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < realBound) {
            loop.pump();
            if (pred())
                return true;
            if (Communications::requestsInFlight() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (loop.now() >= deadline)
                return false;
            settle(pred, std::min(stepMs, deadline - loop.now()), stepMs);
        }
        return pred();
    }

    // The application closed; the next start finds the same device.
    void closeApp()
    {
        settle([] { return QVModel::databaseReady(); });
        app.reset();
        dropSubmodels();
        Communications::reset();
        settle([] { return false; }, 100);
        PopupManager::destroyInstance();
        QVModel::services().clear();
        AppMobile::registerServices();
        OnlineWatcher::getInstance().reset();
        shell = std::make_unique<platform::ApplicationShell>(loop);
    }

public:
    // Whether this build can draw the sample course's content.
    static bool haveContent()
    {
#ifdef QV_CS_WITH_CONTENT
        return true;
#else
        return false;
#endif
    }
    // The sample course's content tree in a course server's data folder, served
    // as a real content host serves it; none where the build cannot draw it.
    static void writeContent(const std::filesystem::path& serverDir)
    {
#ifdef QV_CS_WITH_CONTENT
        const std::filesystem::path& drawn = drawnContent();
        std::error_code ec;
        std::filesystem::copy(drawn, serverDir / "content",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) // the drawn tree went meanwhile
            courseserver::SampleContent::write(serverDir / "content");
#else
        (void)serverDir;
#endif
    }
#ifdef QV_CS_WITH_CONTENT
    // Drawing the tree takes seconds and a copy milliseconds: it is drawn once
    // per build of this test program (every test runs in a process of its
    // own) into the temporary folder, and copied from there. A folder made
    // whole is renamed into place, so a process never copies a half-drawn one.
    static const std::filesystem::path& drawnContent()
    {
        namespace fs = std::filesystem;
        static const fs::path drawn = [] {
            std::error_code ec;
            const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
            const auto built = fs::last_write_time(exe, ec).time_since_epoch().count();
            const std::string stem =
                "qv-sample-content-" + std::to_string(std::hash<std::string>{}(exe.string())) + "-";
            const fs::path mine = fs::temp_directory_path() / (stem + std::to_string(built));
            if (fs::exists(mine))
                return mine;
            const fs::path fresh = makeTempDir(stem + "drawing");
            courseserver::SampleContent::write(fresh);
            if (::rename(fresh.c_str(), mine.c_str()) != 0)
                fs::remove_all(fresh, ec); // another process was first
            // The trees of earlier builds of this program are of no more use.
            for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind(stem, 0) != 0)
                    continue;
                char* end = nullptr;
                const long long stamp = std::strtoll(name.c_str() + stem.size(), &end, 10);
                if (end && *end == 0 && end != name.c_str() + stem.size() && stamp < built)
                    fs::remove_all(entry.path(), ec);
            }
            return mine;
        }();
        return drawn;
    }
#endif

protected:
    // The desktop build, as the program runs on a machine without a touch
    // screen and without --tablet: the forms show the keyboard icon instead
    // of the keyboard. Called before the application starts.
    static void useDesktopBuild() { Config::DESKTOP_VERSION = true; }

    // The application started and its controller built.
    void startApp()
    {
        app = std::make_unique<AppMobile>(*shell, roadFactory);
        app->start();
        ASSERT_TRUE(settle([&] { return app->running(); }, 2000));
        ASSERT_TRUE(settle([&] { return controller()->startFinished() && controller()->databasesReady(); }));
        // The splash covers the stage until its first frame has been drawn: wait
        // for it as the user does before the first tap.
        ASSERT_TRUE(settle([&] { return !splashOnStage(); }, 2000)) << "the splash stays over the stage";
    }

    std::shared_ptr<Preloader> splashOnStage() const
    {
        for (const auto& child : shell->stage().children())
            if (auto p = std::dynamic_pointer_cast<Preloader>(child))
                return p;
        return nullptr;
    }

    // The student home's tour starts by itself at a student's first home; the
    // sign-in helpers close it with its cross, as the student would, its note
    // checked as any screen. Nothing to do at a later home.
    void closeStudentHomeTour()
    {
        auto& tours = TutorialsManager::getInstance();
        auto takesTaps = [&] { return tours.isOpen() && tours.holder()->mouseEnabled() && tours.nextButton()->enabled(); };
        if (!settle(takesTaps, 2500, 10))
            return;
        tap(*tours.crossButton());
        ASSERT_TRUE(settle([&] { return !tours.isOpen(); }, 2000, 10));
        settle([] { return false; }, 300, 10);
    }

    // A tap through the input layer on the middle of the item, the screen
    // checked first (not before each key typed: the roads race real downloads).
    // It waits first for what a person waits for: the control on the stage
    // where the press lands on it (nothing over it, no parent taking presses
    // away) and at rest (in the same place over a frame). The press must then
    // reach the item: one that still falls beside it fails where it was asked for.
    void tap(const platform::DisplayItem& item, bool check = true,
             std::source_location where = std::source_location::current())
    {
        // Held through the wait: the screen may let the item go meanwhile
        // (a tour closing itself), and the tap then misses, told as such.
        const auto keep = item.weak_from_this().lock();
        waitUntilTappable(item);
        if (check) {
            const std::string faults = qv::testing::LayoutCheck::reportOnce(shell->stage());
            if (!faults.empty())
                ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                    << "the layout of the screen shown before the tap on \"" << item.name() << "\": " << faults;
        }
        const platform::Point at = middleOf(item);
        if (!landsOn(item, at))
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "the tap at (" << at.x << "," << at.y << ") misses \"" << item.name() << "\": it lands on "
                << nameAt(at);
        shell->input().tap(at);
        loop.pump();
    }
    // Until the item takes a press at its middle and has held still over a
    // frame, within TAP_WAIT_MS; a control that never does is tapped anyway
    // (and the tap fails when it misses).
    static constexpr int64_t TAP_WAIT_MS = 5000;
    void waitUntilTappable(const platform::DisplayItem& item)
    {
        const auto keep = item.weak_from_this().lock();
        struct Seen {
            int64_t frame;
            platform::Point origin, corner;
        };
        std::optional<Seen> seen;
        auto ready = [&] {
            if (!item.root() || item.root() != &shell->stage())
                return false;
            const Seen now{loop.frameCount(), item.localToGlobal({0, 0}), item.localToGlobal({100, 100})};
            const bool still = seen && seen->origin == now.origin && seen->corner == now.corner;
            if (!still)
                seen = now;
            return still && now.frame > seen->frame && landsOn(item, middleOf(item));
        };
        settle(ready, TAP_WAIT_MS, 10);
    }
    // A tap where a disabled or locked control shows: nothing inside it takes
    // the press (it falls through to what lies below).
    void tapRefused(const platform::DisplayItem& item, std::source_location where = std::source_location::current())
    {
        const platform::Point at = middleOf(item);
        if (landsOn(item, at))
            ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
                << "\"" << item.name() << "\" takes the press at (" << at.x << "," << at.y << ")";
        shell->input().tap(at);
        loop.pump();
    }
    // A tap at a stage point, whatever takes it (a second tap on a button
    // that may or may not have locked itself after the first).
    void tapAt(platform::Point at)
    {
        shell->input().tap(at);
        loop.pump();
    }
    static platform::Point middleOf(const platform::DisplayItem& item)
    {
        const auto r = item.bounds(item.root());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Whether the input layer gives a press at the stage point to the item
    // or to something inside it.
    bool landsOn(const platform::DisplayItem& item, platform::Point at) const
    {
        auto& stage = shell->stage();
        if (at.x < 0 || at.y < 0 || at.x >= stage.stageWidth() || at.y >= stage.stageHeight())
            return false;
        for (const platform::DisplayItem* d = stage.itemAt(stage.globalToLocal(at)); d; d = d->parent())
            if (d == &item)
                return true;
        return false;
    }
    // How many times the text stands in the debug log.
    static int countLines(const std::string& text)
    {
        const std::string log = Debug::getBuffer();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
    // Every clip file of the application's package, for a test that shows
    // more screens than the few its set-up loads.
    static void loadEveryPackageClip()
    {
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const auto& entry : std::filesystem::directory_iterator(std::string(root ? root : ".") + "/package/clips")) {
            if (entry.path().extension() == ".json") {
                ASSERT_EQ(qv::testing::loadPackageClips(entry.path().filename().string()), "") << entry.path();
            }
        }
    }
    // Whether a tap at the item's middle reaches it (a part on its way in,
    // such as a tutorial's button during its entrance, takes none yet).
    bool takesTaps(const platform::DisplayItem* item) const
    {
        if (!item || !item->root())
            return false;
        const auto r = item->bounds(item->root());
        const platform::DisplayItem* hit = shell->stage().itemAt({r.x + r.width / 2, r.y + r.height / 2});
        while (hit && hit != item)
            hit = hit->parent();
        return hit == item;
    }
    std::string nameAt(platform::Point at) const
    {
        auto& stage = shell->stage();
        std::string path;
        for (const platform::DisplayItem* d = stage.itemAt(stage.globalToLocal(at)); d; d = d->parent())
            path = (d->name().empty() ? std::string("?") : d->name()) + (path.empty() ? "" : "/" + path);
        return path.empty() ? "nothing" : path;
    }

    // The screen the user sees before each tap, once per screen.
    void checkLayout()
    {
        EXPECT_EQ(qv::testing::LayoutCheck::reportOnce(shell->stage()), "") << "the layout of the screen shown";
    }

public:
    // The shown popup's text: a dialog's or an alert's.
    std::string popupText() const
    {
        auto window = popups()->popupWindow();
        if (auto* alert = dynamic_cast<Alert*>(window.get()))
            return alert->messageField() ? alert->messageField()->text() : std::string();
        if (auto* dialog = dynamic_cast<PopupDialog*>(window.get()))
            if (auto box = dialog->getBox())
                return box->messageField() ? box->messageField()->text() : std::string();
        return {};
    }

    std::string dialogCode() const
    {
        auto* box = dialogBox();
        return box && box->errorField() ? box->errorField()->text() : std::string();
    }
    DialogBox* dialogBox() const
    {
        auto* dialog = dynamic_cast<PopupDialog*>(popups()->popupWindow().get());
        return dialog && dialog->getBox() ? dialog->getBox().get() : nullptr;
    }
    // Taps the shown dialog's first, second or third button.
    void tapDialogButton(int n, std::source_location where = std::source_location::current())
    {
        auto* box = dialogBox();
        ASSERT_NE(box, nullptr) << "no dialog; popup text: " << popupText();
        auto clip = n == 1 ? box->btn1 : n == 2 ? box->btn2 : box->btn3;
        ASSERT_NE(clip, nullptr);
        tap(*clip, true, where);
        loop.advance(20);
        loop.pump();
    }

protected:
    QVController* controller() const { return app ? app->controller() : nullptr; }
    QVModel* model() const { return app ? app->model() : nullptr; }
    QVView* view() const { return app ? app->view() : nullptr; }
    std::shared_ptr<PopupManager> popups() const { return PopupManager::getInstance(); }
    std::shared_ptr<LoginView> login() const { return view() ? view()->getLoginView() : nullptr; }
    // The names the student selector lists; none while no selector is shown.
    std::optional<std::vector<std::string>> selectorNames() const
    {
        auto screen = login();
        if (!screen || !screen->getStudentLoginScreen())
            return std::nullopt;
        return screen->getStudentLoginScreen()->entryNames();
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    platform::RunLoop loop{clock};
    std::unique_ptr<platform::ApplicationShell> shell;
    std::filesystem::path dir;
    std::shared_ptr<platform::Storage> storage;
    std::unique_ptr<AppMobile> app;
    // The roads a test builds in place of the controller's own, set before startApp.
    RoadFactory roadFactory;

private:
    std::string _courseId;
    int _courseNumber = 0;
    std::string _productName;
    std::string _titleBar;
    bool _desktopVersion = false;
};

} // namespace qv::controllertest
