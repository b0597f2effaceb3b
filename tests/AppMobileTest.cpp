#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppMobile.h"
#include "components/ComponentsFixtures.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "controllers/QVController.h"
#include "downloading/AssetDownloading.h"
#include "downloading/ContentPaths.h"
#include "downloading/SerialCalls.h"
#include "lectures/LectureUtility.h"
#include "model/ModelServices.h"
#include "model/NetworkUtil.h"
#include "model/OnlineWatcher.h"
#include "model/PerformanceModel.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/storage/Storage.h"
#include "platform/tween/Tweener.h"
#include "popups/DialogBox.h"
#include "popups/ParentAlert.h"
#include "popups/PopupDialog.h"
#include "popups/PopupCongrats.h"
#include "popups/PopupHintAnim.h"
#include "popups/PopupManager.h"
#include "problemtypes/PSUtility.h"
#include "testing/Debug.h"
#include "tutorials/TutorialsManager.h"
#include "utils/SFX.h"
#include "utils/Seam.h"
#include "views/QVView.h"
#include "views/screens/LoginView.h"
#include "views/screens/MobileBackground.h"
#include "views/base/PDFUtil.h"
#include "views/screens/gradebook/PrintUtil.h"
#include "wallpaper/WPController.h"
#include "utils/InstallFolders.h"
#include "constants/EmbedAssets.h"

using namespace qv;
using namespace qv::platform;

namespace {

struct FitCase {
    double width, height, systemScale;
    double scale, x, y;
};

TEST(AppMobileFit, theDesignStageIsFittedWholeAndCentred)
{
    const std::vector<FitCase> cases = {
        {960, 550, 1, 1, 0, 0},
        {1920, 1080, 2, 540.0 / 550, (960 - 960 * 540.0 / 550) / 2, 0},
        {1024, 768, 1, 1024.0 / 960, 0, (768 - 550 * 1024.0 / 960) / 2},
        {1280, 800, 1, 1280.0 / 960, 0, (800 - 550 * 1280.0 / 960) / 2},
        {1170, 540, 1, 540.0 / 550, (1170 - 960 * 540.0 / 550) / 2, 0},
    };
    for (const auto& c : cases) {
        auto fit = AppMobile::fitFor(c.width, c.height, c.systemScale, c.systemScale);
        EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.x, c.x, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(fit.y, c.y, 1e-9) << c.width << "x" << c.height;
    }
    // The Part's worked figures.
    EXPECT_NEAR(AppMobile::fitFor(1920, 1080, 2, 2).x, 8.727272727, 1e-6);
    EXPECT_NEAR(AppMobile::fitFor(1024, 768).y, 90.666666666, 1e-6);
}

struct Application : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    std::unique_ptr<ApplicationShell> shell;
    std::filesystem::path dir;
    std::shared_ptr<Storage> storage;
    std::unique_ptr<AppMobile> app;
    std::string courseId = Config::COURSE_ID;
    int courseNumber = Config::COURSE_NUMBER;
    std::string productName = Config::PRODUCT_NAME;
    std::string titleBar = Config::TITLE_BAR;

    void SetUp() override
    {
        for (const char* file : {"login.json", "alerts.json", "loading.json", "switches.json", "splash.json", "headers.json"})
            ASSERT_EQ(qv::testing::loadPackageClips(file), "") << file;
        loop.setFrameRate(50);
        Tweener::reset();
        Debug::clearBuffer();
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-app-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "package");
        storage = std::make_shared<Storage>(StorageFolders{dir / "package", dir / "storage", dir / "cache"});
        Storage::setInstance(storage);
        ServerSettings::reset();
        ServerSettings::Overrides nowhere;
        nowhere.serverUrl = "http://127.0.0.1:1";
        nowhere.contentUrl = "http://127.0.0.1:1/content";
        // The dead port stands for the production server: no testing-server warning.
        ASSERT_EQ(ServerSettings::apply(std::string(ServerSettings::KEY_PRODUCTION_DOMAIN) + "=127.0.0.1", nowhere),
            std::nullopt);
        QVModel::services().clear();
        AppMobile::registerServices();
        OnlineWatcher::getInstance().reset();
        PopupManager::destroyInstance();
        PerformanceModel::getInstance().setStressTestDone(true);
        PerformanceModel::getInstance().setIsLowQualityMode(false);
        shell = std::make_unique<ApplicationShell>(loop);
    }

    void TearDown() override
    {
        // The databases finish opening first: their threads report to this loop.
        if (app && app->model()) {
            EXPECT_TRUE(settle([] { return QVModel::databaseReady(); }));
        }
        app.reset();
        shell.reset();
        settle([] { return false; }, 50);
        PopupManager::destroyInstance();
        QVModel::services().clear();
        OnlineWatcher::getInstance().reset();
        ServerSettings::reset();
        PerformanceModel::getInstance().setStressTestDone(false);
        Config::COURSE_ID = courseId;
        Config::COURSE_NUMBER = courseNumber;
        Config::PRODUCT_NAME = productName;
        Config::TITLE_BAR = titleBar;
        Storage::setInstance(nullptr);
        storage.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Tweener::reset();
    }

    bool settle(const std::function<bool()>& pred, int maxMs = 5000)
    {
        for (int i = 0; i <= maxMs; ++i) {
            if (loop.runUntil(pred, 1))
                return true;
            loop.advance(1);
        }
        return pred();
    }
};

} // namespace

TEST_F(Application, theNavigatorIsFittedInTheStageOnEveryResize)
{
    app = std::make_unique<AppMobile>(*shell);
    // Resizes before the navigator is on the stage are ignored.
    shell->setWindowSize(1920, 1080, 2);
    EXPECT_EQ(shell->navigator().scaleX(), 1);
    app->start();
    ScreenNavigator& nav = shell->navigator();
    EXPECT_EQ(shell->stage().stageWidth(), 960);
    EXPECT_EQ(shell->stage().stageHeight(), 540);
    EXPECT_NEAR(nav.scaleX(), 540.0 / 550, 1e-9);
    EXPECT_NEAR(nav.scaleY(), 540.0 / 550, 1e-9);
    EXPECT_NEAR(nav.x(), 8.727272727, 1e-6);
    EXPECT_EQ(nav.y(), 0);
    shell->setWindowSize(1024, 768, 1);
    EXPECT_NEAR(nav.scaleX(), 1024.0 / 960, 1e-9);
    EXPECT_EQ(nav.x(), 0);
    EXPECT_NEAR(nav.y(), 90.666666666, 1e-6);
    shell->setWindowSize(960, 550, 1);
    EXPECT_EQ(nav.scaleX(), 1);
    EXPECT_EQ(nav.x(), 0);
    EXPECT_EQ(nav.y(), 0);
    // The backdrop under the navigator covers the whole stage, bands included.
    EXPECT_EQ(app->skin().parent(), &shell->stage());
}

TEST_F(Application, everySeamIsFilledOnceTheServicesAreRegisteredAndTheAppStarted)
{
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    EXPECT_EQ(SeamRegistry::unfilled(), std::vector<std::string>{});
    // Filled by its own module: no seam is left to the neutral answer it
    // starts with. A module that forgets to fill one shows here.
    auto standIns = SeamRegistry::standIns();
    std::sort(standIns.begin(), standIns.end());
    EXPECT_EQ(standIns, std::vector<std::string>{});
    // The popups' and the sound effects' seams, by name, so one that left
    // the registry still shows here.
    EXPECT_TRUE(DialogBox::keyboardHooks().filled());
    EXPECT_TRUE(ParentAlert::remover().filled());
    EXPECT_TRUE(PopupDialog::closer().filled());
    EXPECT_TRUE(SFX::soundLookup().filled());
    EXPECT_TRUE(InstallFolders::seam().filled());

    // The model's problem types and solution names are the lesson's own.
    auto type = app->model()->createProblemClass("TXT_NINPUT");
    ASSERT_TRUE(type.has_value());
    EXPECT_NE((*type)(nullptr, nullptr, false), nullptr);
    EXPECT_FALSE(app->model()->createProblemClass("NOPE_TYPE").has_value());
    auto* paths = QVModel::services().contentPaths.get();
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->lessonSolutionFileName("PC", false, 3, 1), ContentPaths::getLessonSolution("PC", false, 3, 1));
    EXPECT_EQ(paths->practiceSolutionFileName("PC", true, 2, 0), ContentPaths::getPracticeSolution("PC", true, 2, 0));
    EXPECT_FALSE(paths->lessonSolutionFileName("PC", false, 3, 1).empty());
}

// The command line names the package folder and the modules register with
// it: the pictures, sounds and sound effects are read from there, not from
// the working folder the modules would choose on their own.
TEST_F(Application, theCommandLinesPackageFolderIsWhereAssetsAndSoundsAreRead)
{
    // As main hands it over after reading the command line.
    QVModel::services().clear();
    AppMobile::registerServices(InstallFolders::at(dir / "package"));
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    EXPECT_EQ(EmbedAssets::packageFolder(), (dir / "package").string());
    EXPECT_EQ(InstallFolders::install(), dir);
    app.reset();
    InstallFolders::seam().fill(nullptr);
    EXPECT_EQ(EmbedAssets::packageFolder(), "package") << "the working folder's, with no folder named";
}

TEST_F(Application, theCourseIsFixedAndTheLoginScreenComesFirst)
{
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    EXPECT_EQ(Config::COURSE_ID, "PC");
    EXPECT_EQ(Config::COURSE_NUMBER, 9);
    EXPECT_EQ(Config::PRODUCT_NAME, "Zed-Uzurovor");
    EXPECT_EQ(Config::TITLE_BAR, "Orvessa Zed-Uzurovor");
    EXPECT_FALSE(Config::DESKTOP_VERSION);
    EXPECT_EQ(shell->title(), "Orvessa Zed-Uzurovor");
    loop.pump();
    ASSERT_NE(shell->navigator().activeScreen(), nullptr);
    EXPECT_EQ(shell->navigator().activeScreen()->typeName(), "LoginView");
}

TEST_F(Application, theFirstStressTestEventBuildsModelViewAndControllerOnceAndStartsTheController)
{
    PerformanceModel::getInstance().setStressTestDone(false);
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    loop.pump();
    // The login screen's test runs without them.
    EXPECT_EQ(app->model(), nullptr);
    EXPECT_EQ(QVModel::getInstance(), nullptr);
    EXPECT_EQ(QVView::getInstance(), nullptr);

    // Runs after the application object, inside the same passage.
    std::vector<std::string> relayed;
    QVModel* modelSeenAtCreation = nullptr;
    shell->navigator().addEventListener(
        std::string(QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE),
        [&](Event&) {
            if (!app->view() || !relayed.empty())
                return;
            for (auto name : {QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE,
                              QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE})
                app->view()->addEventListener(std::string(name), [&](Event& e) { relayed.push_back(e.type()); });
            relayed.push_back("built");
        },
        false, -1);
    shell->navigator().addEventListener(std::string(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE),
                                        [&](Event&) { modelSeenAtCreation = QVModel::getInstance(); });
    ASSERT_TRUE(settle([&] { return app->running(); }, 4000));
    QVModel* model = app->model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(QVModel::getInstance(), model);
    EXPECT_EQ(modelSeenAtCreation, model);
    EXPECT_EQ(QVView::getInstance(), app->view());
    EXPECT_TRUE(app->view()->inited());
    EXPECT_TRUE(app->controller()->started());
    // The first login screen, up before the model, reaches it and the watcher.
    auto* first = shell->navigator().activeScreen();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(OnlineWatcher::getInstance().indicatorOf(*first), nullptr);
    // The event that built the view manager is not relayed; the creation event is.
    EXPECT_EQ(relayed, (std::vector<std::string>{"built", std::string(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE)}));

    // The start goes on: the configuration file is missed, the databases open.
    ASSERT_TRUE(settle([&] { return app->controller()->startFinished() && app->controller()->databasesReady(); }));
    EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "qv_PC.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "storage" / "downloads.db"));

    // A later login screen builds nothing.
    QVView* view = app->view();
    QVController* controller = app->controller();
    relayed.clear();
    app->view()->addLoginView();
    loop.pump();
    EXPECT_EQ(app->model(), model);
    EXPECT_EQ(app->view(), view);
    EXPECT_EQ(app->controller(), controller);
    ASSERT_NE(shell->navigator().activeScreen(), first);
    EXPECT_NE(OnlineWatcher::getInstance().indicatorOf(*shell->navigator().activeScreen()), nullptr);
    EXPECT_EQ(relayed, (std::vector<std::string>{std::string(QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE),
                                                 std::string(QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE)}));
    const std::string debugFlag(QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED);
    EXPECT_TRUE(model->hasEventListener(debugFlag));
    EXPECT_NE(Debug::getBuffer().find("ADDING UNCAUGHT EVENT LISTENER; exists:false"), std::string::npos);

    // The login screens stop listening to the model as they leave.
    for (int i = 0; i < 2; ++i) {
        shell->navigator().popScreen(ScreenTransition::none());
        loop.pump();
    }
    EXPECT_EQ(shell->navigator().length(), 0);
    EXPECT_FALSE(model->hasEventListener(debugFlag));
}

TEST_F(Application, theBackEventPopsExactlyOneScreen)
{
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    ASSERT_TRUE(settle([&] { return app->running(); }, 1000));
    app->view()->addLoginView();
    loop.pump();
    ASSERT_EQ(shell->navigator().length(), 2);
    auto* top = static_cast<LoginView*>(shell->navigator().activeScreen());
    top->dispatch(std::string(QVEvents::EVENT_VIEW_BACK));
    shell->navigator().finishTransition();
    loop.pump();
    EXPECT_EQ(shell->navigator().length(), 1);
}

// The application ends its screens layer while the loop lives: nothing of it
// is left for the statics' destruction after the run loop is gone.
TEST_F(Application, anAlertOpenAtTheEndGoesWithTheApplicationNotAfterTheRunLoop)
{
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    ASSERT_TRUE(settle([&] { return app->running(); }, 1000));
    PopupManager::getInstance()->show(PopupManager::ALERT, "still open at the end");
    loop.pump();
    std::weak_ptr<DisplayItem> alert = PopupManager::getInstance()->popupWindow();
    ASSERT_FALSE(alert.expired());
    ASSERT_TRUE(settle([] { return QVModel::databaseReady(); }));
    app.reset();
    EXPECT_FALSE(PopupManager::exists()) << "the popup manager outlives the application";
    shell.reset();
    EXPECT_TRUE(alert.expired()) << "the alert outlives the display tree";
}

// Each singleton of the screens layer, made during the run, is gone once the
// application has ended: none is left for the statics' destruction after the
// run loop.
TEST_F(Application, everySingletonOfTheScreensEndsWithTheApplication)
{
    struct Single {
        const char* name;
        std::function<void()> make;
        std::function<bool()> exists;
    };
    const std::vector<Single> singles = {
        {"PopupManager", [] { PopupManager::getInstance(); }, PopupManager::exists},
        {"PopupCongrats", [] { PopupCongrats::getInstance(); }, PopupCongrats::exists},
        {"PopupHintAnim", [] { PopupHintAnim::getInstance(); }, PopupHintAnim::exists},
        {"TutorialsManager", [] { TutorialsManager::getInstance(); }, TutorialsManager::exists},
        {"PrintUtil", [] { PrintUtil::getInstance(); }, PrintUtil::exists},
        {"PDFUtil", [] { PDFUtil::getInstance(); }, PDFUtil::exists},
        {"WPController", [] { WPController::getInstance(); }, WPController::exists},
        {"AssetDownloading", [] { AssetDownloading::getInstance(); }, AssetDownloading::exists},
        {"SerialCalls", [] { SerialCalls::lessonCounts(); }, SerialCalls::exists},
        {"LectureUtility", [] { LectureUtility::getProblemData(); }, LectureUtility::exists},
        {"PSUtility", [] { PSUtility::getProblemData(); }, PSUtility::exists},
    };
    app = std::make_unique<AppMobile>(*shell);
    app->start();
    ASSERT_TRUE(settle([&] { return app->running(); }, 1000));
    ASSERT_TRUE(settle([] { return QVModel::databaseReady(); }));
    for (const auto& single : singles) {
        single.make();
        ASSERT_TRUE(single.exists()) << single.name;
    }
    // An answer still on its way from the database ends its call after the
    // queues have gone, and must find nothing to run.
    SerialCalls::Done late;
    SerialCalls::lessonCounts().reset();
    SerialCalls::lessonCounts().run([&](SerialCalls::Done done) { late = std::move(done); });
    ASSERT_TRUE(late);
    app.reset();
    for (const auto& single : singles)
        EXPECT_FALSE(single.exists()) << single.name << " outlives the application";
    late();
    EXPECT_FALSE(SerialCalls::exists()) << "a late done() made the queues again";
}

// The controller sets the server address up as it is made: a server chosen by
// the settings file or --server must stay, not give way to the built-in one.
TEST(ControllerStart, theChosenServerStaysOverTheBuiltInOne)
{
    ASSERT_EQ(ServerSettings::load("/nonexistent/settings.cfg", {"http://127.0.0.1:9", "", ""}), std::nullopt);
    const RoadContext::Services services{PrintUtil::getInstance(), PDFUtil::getInstance(), WPController::getInstance(),
                                         NetworkUtil::getInstance()};
    {
        QVController controller(nullptr, nullptr, nullptr, services);
        EXPECT_EQ(Config::SERVER_ROOT, "http://127.0.0.1:9");
        EXPECT_EQ(Config::SERVER_IP, "http://127.0.0.1:9/App/Base");
    }
    ServerSettings::reset();
    {
        QVController controller(nullptr, nullptr, nullptr, services);
        EXPECT_NE(Config::SERVER_ROOT, "http://127.0.0.1:9") << "without a choice, the course's own server";
    }
    ServerSettings::reset();
    PrintUtil::destroyInstance();
    PDFUtil::destroyInstance();
    WPController::destroyInstance();
}
