#include "AppMobile.h"

#include "constants/Config.h"
#include "constants/CourseID.h"
#include "constants/CourseName.h"
#include "constants/CourseNumber.h"
#include "constants/QVEvents.h"
#include "components/ComponentsModule.h"
#include "components/factories/ButtonsFactory.h"
#include "components/movieplayer/CongratsPlayer.h"
#include "components/movieplayer/CourseCongratsPlayer.h"
#include "controllers/ControllersModule.h"
#include "controllers/QVController.h"
#include "downloading/DownloadingModule.h"
#include "downloading/AssetDownloading.h"
#include "downloading/SerialCalls.h"
#include "lectures/LectureUtility.h"
#include "lectures/LecturesModule.h"
#include "model/ModelModule.h"
#include "model/NetworkUtil.h"
#include "model/OnlineWatcher.h"
#include "model/PerformanceModel.h"
#include "model/QVModel.h"
#include "model/data/WallpaperConfig.h"
#include "model/submodels/CourseConfigData.h"
#include "platform/display/Stage.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/shell/ScreenNavigator.h"
#include "platform/text/FontRegistry.h"
#include "popups/PopupCongrats.h"
#include "popups/PopupHintAnim.h"
#include "popups/PopupManager.h"
#include "popups/PopupsModule.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/proof/CustomContent.h"
#include "views/LessonView.h"
#include "views/screens/components/lesson/LessonModule.h"
#include "views/screens/components/lesson/ProofLessonHost.h"
#include "testing/Debug.h"
#include "tutorials/TutorialsManager.h"
#include "tutorials/TutorialsModule.h"
#include "utils/InstallFolders.h"
#include "utils/QVUtils.h"
#include "utils/UtilsModule.h"
#include "views/QVView.h"
#include "views/base/ScreenServices.h"
#include "views/ViewsModule.h"
#include "ebook/main/EbookModule.h"
#include "mail/main/MailModule.h"
#include "ebook/utils/LoaderFactory.h"
#include "ebook/view/ReaderViewsModule.h"
#include "views/screens/LoginView.h"
#include "views/screens/Preloader.h"
#include "views/screens/MobileBackground.h"
#include "views/base/PDFUtil.h"
#include "views/screens/gradebook/PrintUtil.h"
#include "wallpaper/WPController.h"
#include "model/submodels/StudentSubscriptionData.h"

namespace qv {

namespace {

constexpr const char* EMBEDDED_FONTS[] = {"EBookComicSans", "EBookComicSansBold", "EBookBarthowheelRegular"};

} // namespace

AppMobile::NavigatorFit AppMobile::fitFor(double stageWidth, double stageHeight, double systemScaleX,
                                          double systemScaleY)
{
    const double areaWidth = stageWidth / (systemScaleX > 0 ? systemScaleX : 1);
    const double areaHeight = stageHeight / (systemScaleY > 0 ? systemScaleY : 1);
    if (areaWidth <= 0 || areaHeight <= 0)
        return {};
    QVUtils::FitBox box = QVUtils::fitSquare(DESIGN_WIDTH, DESIGN_HEIGHT, areaWidth, areaHeight);
    return {box.scale, (areaWidth - box.width) / 2, (areaHeight - box.height) / 2};
}

AppMobile::AppMobile(platform::ApplicationShell& shell, RoadFactory roads)
    : _shell(shell), _skin(std::make_shared<MobileBackground>(shell.navigatorShared())), _roadFactory(std::move(roads))
{
    // The stage takes the window's size and the navigator is fitted in it,
    // so the backdrop fills the bands beside the design stage.
    _shell.setStageFollowsWindow(true);
    _shell.stage().setBackgroundColor(BACKGROUND_COLOR);
    _shell.navigator().setDefaultPushTransition(platform::ScreenTransition::none());
    _screenServices = std::make_shared<ScreenServices>();
    _screenServices->online = &OnlineWatcher::getInstance();
    _screenServices->performance = &PerformanceModel::getInstance();
    _screenServices->buttons = &ButtonsFactory::getInstance();
    _screenServices->debug = &Debug::getInstance();
}

AppMobile::~AppMobile()
{
    if (_splashFrameListener)
        _shell.loop().removeFrameListener(_splashFrameListener);
    _listeners.clear();
    _stressDone.clear();
    _navigatorAdded.clear();
    _stageResize.clear();
    _appResize.clear();
    _customContent.reset();
    _controller.reset();
    if (PopupManager::exists())
        PopupManager::getInstance()->setView(nullptr);
    _view.reset();
    _model.reset();
    // Screens still on the stack outlive what they were handed.
    *_screenServices = ScreenServices();
    // The screens layer's singletons end with the application, while the run
    // loop their popups, timers and tweens need still lives.
    // Every one of them is named here; a check in the tests holds the list.
    TutorialsManager::destroyInstance();
    PopupManager::destroyInstance();
    PopupCongrats::destroyInstance();
    PopupHintAnim::destroyInstance();
    PrintUtil::destroyInstance();
    PDFUtil::destroyInstance();
    WPController::destroyInstance();
    AssetDownloading::destroyInstance();
    SerialCalls::destroyInstance();
    LectureUtility::destroyInstance();
    PSUtility::destroyInstance();
    // The lesson's and the course's congratulations, once shown, hold their
    // videos and tweens on the run loop that ends with the application.
    CongratsPlayer::destroyInstance();
    CourseCongratsPlayer::destroyInstance();
    using ebook::LoaderFactory;
    LoaderFactory::destroyInstance();
}

platform::ScreenNavigator& AppMobile::navigator() const { return _shell.navigator(); }

void AppMobile::start()
{
    initialize();
    creationComplete();
}

void AppMobile::initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    for (const char* family : EMBEDDED_FONTS)
        platform::FontRegistry::registerFamily(family);
    Config::COURSE_ID = std::string(CourseID::PreCalculus);
    Config::COURSE_NUMBER = CourseNumber::PreCalculus;
    Config::PRODUCT_NAME = std::string(CourseName::PreCalculus);
    Config::TITLE_BAR = "Orvessa " + Config::PRODUCT_NAME;
    _shell.setTitle(Config::TITLE_BAR);
    _stressDone.listen(navigator(), std::string(QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE),
                       [this](platform::Event&) { stressTestComplete(); });
}

void AppMobile::creationComplete()
{
    if (_created)
        return;
    _created = true;
    _navigatorAdded.listen(navigator(), platform::DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == &navigator())
            navigatorOnStage();
    });
    _shell.stage().addChild(_skin);
    // The first screen.
    auto login = std::make_shared<LoginView>();
    login->useServices(_screenServices);
    navigator().pushScreen(login);
    showSplash();
}

void AppMobile::showSplash()
{
    Preloader::Host host;
    // The stage is measured in points, at a root scale of 1.
    host.readStage = [this]() -> std::optional<Preloader::Size> {
        return Preloader::Size{_shell.stage().stageWidth(), _shell.stage().stageHeight()};
    };
    host.declaredSize = {DESIGN_WIDTH, DESIGN_HEIGHT};
    host.rootScale = [] { return platform::Point{1, 1}; };
    _preloader = std::make_shared<Preloader>(std::move(host));
    _listeners.listen(*_preloader, Preloader::COMPLETE, [this](platform::Event&) {
        _shell.stage().removeChild(_preloader.get());
        _preloader.reset();
    });
    _shell.stage().addChild(_preloader);
    _preloader->downloadProgress();
    // Frame listeners run in the order they were added, the shell's (which
    // draws) first: the splash is the first frame drawn, and goes on that
    // frame's tick once the first screen is up.
    _splashFrameListener = _shell.loop().addFrameListener([this] {
        if (!navigator().activeScreen())
            return;
        _shell.loop().removeFrameListener(_splashFrameListener);
        _splashFrameListener = 0;
        if (_preloader)
            _preloader->initComplete();
    });
}

void AppMobile::navigatorOnStage()
{
    _navigatorAdded.clear();
    if (platform::Stage* stage = navigator().stage(); stage && _stageResize.empty())
        _stageResize.listen(*stage, platform::ShellEvents::RESIZE, [this](platform::Event&) { fitNavigator(); });
    if (_appResize.empty())
        _appResize.listen(_shell, platform::ShellEvents::RESIZE, [this](platform::Event&) { fitNavigator(); });
    fitNavigator();
}

void AppMobile::fitNavigator()
{
    platform::Stage* stage = navigator().stage();
    if (!stage)
        return;
    // The stage is measured in points already: its system scale is 1.
    NavigatorFit fit = fitFor(stage->stageWidth(), stage->stageHeight());
    navigator().setScale(fit.scale);
    navigator().moveTo(fit.x, fit.y);
}

void AppMobile::registerServices(std::shared_ptr<InstallFolders> packageFolders)
{
    UtilsModule::registerWith(std::move(packageFolders));
    ModelModule::registerWith(QVModel::services());
    DownloadingModule::registerWith(QVModel::services());
    ComponentsModule::registerWith();
    ViewsModule::registerWith();
    ebook::EbookModule::registerWith();
    ebook::ReaderViewsModule::registerWith();
    mail::MailModule::registerWith();
    LecturesModule::registerWith();
    TutorialsModule::registerWith();
    PopupsModule::registerWith(*PopupManager::getInstance(), LessonModule::popupSources());
    LessonModule::registerWith(*PopupManager::getInstance());
    ControllersModule::registerWith(QVModel::services());
}

void AppMobile::stressTestComplete()
{
    _stressDone.clear();
    if (_controller)
        return;
    _model = std::make_shared<QVModel>(StudentSubscriptionData::getInstance());
    _model->setApplicationShell(&_shell);
    _view = std::make_shared<QVView>(_model.get(), _shell.navigatorShared(), _screenServices);
    // The screens layer's single helpers the roads drive; they end after the controller.
    auto& wallpapers = WPController::getInstance();
    // The wallpapers end with the view manager; the table reaches back only while the model lives.
    wallpapers.setWallpaperTable([model = std::weak_ptr<QVModel>(_model)] {
        auto held = model.lock();
        auto course = held ? held->getCourseConfigData() : nullptr;
        return course ? course->getWallpapers() : std::vector<std::shared_ptr<WallpaperConfig>>{};
    });
    const RoadContext::Services services{PrintUtil::getInstance(), PDFUtil::getInstance(), wallpapers,
                                         NetworkUtil::getInstance()};
    _controller = std::make_shared<QVController>(_model.get(), _view.get(), &_shell, services, _roadFactory);
    _controller->start();
    // The proof hook lives as long as the application and hears the view.
    QVView* view = _view.get();
    _customContent = std::make_unique<CustomContent>(
        _view, std::make_shared<ProofLessonHost>(
                   _model.get(), view, [view] { return dynamic_cast<LessonView*>(view->getGlobalLessonView().get()); }));
}

} // namespace qv
