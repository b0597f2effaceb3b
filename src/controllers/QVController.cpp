#include "controllers/QVController.h"

#include <set>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "controllers/DebugPanelHost.h"
#include "controllers/FirstTimeSetup.h"
#include "controllers/AnswerRoad.h"
#include "controllers/BonusRoundRoad.h"
#include "controllers/EbookRoad.h"
#include "controllers/GradebookRoad.h"
#include "controllers/MessagesRoad.h"
#include "controllers/ParentAreaRoad.h"
#include "controllers/ParentSetupRoad.h"
#include "controllers/ParentStudentsRoad.h"
#include "controllers/IDownloadController.h"
#include "controllers/ScratchpadRoad.h"
#include "controllers/LessonRoad.h"
#include "controllers/LessonNavigationRoad.h"
#include "controllers/LessonSelectionRoad.h"
#include "controllers/LessonStartRoad.h"
#include "controllers/RewardsRoad.h"
#include "controllers/StudentHomeRoad.h"
#include "controllers/StudentLoginRoad.h"
#include "controllers/SubscriptionSetupController.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "controllers/DownloadControllerRoad.h"
#include "controllers/IDownloadController.h"
#include "controllers/LessonDownloadOnDemand.h"
#include "model/ModelServices.h"
#include "testing/DebugPopup.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "model/sqlite/Database.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "utils/TimerLock.h"
#include "views/QVView.h"
#include "views/screens/gradebook/PDFUtil.h"

namespace qv {

namespace {

std::string str(std::string_view v) { return std::string(v); }

} // namespace

QVController::QVController(QVModel* model, QVView* view, platform::ApplicationShell* shell,
                           const RoadContext::Services& services)
    : _model(model), _view(view), _shell(shell), _roads(*this, services)
{
    if (_shell)
        _shell->setRunInBackground(true);
    _debugPanelHost = std::make_shared<DebugPanelHost>(model, view);
    DebugPopup::host().fill(_debugPanelHost);
    _scratchpadRoad = std::make_shared<ScratchpadRoad>(_roads);
    // The chosen server (settings file or --server) stays over the built-in one.
    ServerSettings::updateServerIP();
}

QVController::~QVController()
{
    _life.end();
    _roads.links() = {};
    // The download controller reaches this controller's model: it goes first.
    _lessonDownload.reset();
    if (dynamic_cast<DownloadControllerRoad*>(ControllerRoads::downloads().peek()))
        ControllerRoads::downloads().fill(nullptr);
    if (dynamic_cast<DownloadControllerRoad*>(LessonSelectionRoad::lessonDownloads().peek()))
        LessonSelectionRoad::lessonDownloads().fill(nullptr);
    if (DebugPopup::host().peek() == _debugPanelHost.get())
        DebugPopup::host().fill(nullptr);
    if (auto& road = ControllerRoads::road(ControllerRoads::Road::Scratchpad); road.peek() == _scratchpadRoad.get())
        road.fill(nullptr);
    if (auto& road = ControllerRoads::road(ControllerRoads::Road::LessonNavigation); road.peek() == _lessonNavigationRoad.get())
        road.fill(nullptr);
    // The roads this controller built hold it: they go with it, their late callbacks too.
    auto release = [](ControllerRoads::Road which, const IControllerRoad* built) {
        if (auto& road = ControllerRoads::road(which); built && road.peek() == built)
            road.fill(nullptr);
    };
    release(ControllerRoads::Road::ParentArea, _parentAreaRoad.get());
    release(ControllerRoads::Road::ParentStudents, _parentStudentsRoad.get());
    release(ControllerRoads::Road::ParentSetup, _parentSetupRoad.get());
    release(ControllerRoads::Road::Answer, _answerRoad.get());
    release(ControllerRoads::Road::StudentLogin, _studentLoginRoad.get());
    release(ControllerRoads::Road::StudentHome, _studentHomeRoad.get());
    release(ControllerRoads::Road::Gradebook, _gradebookRoad.get());
    release(ControllerRoads::Road::Lesson, _lessonRoad.get());
    release(ControllerRoads::Road::LessonSelection, _lessonSelectionRoad.get());
    release(ControllerRoads::Road::SetupWizard, _setupWizardRoad.get());
    if (_setupWizardRoad && ControllerRoads::setupWizard().peek() == _setupWizardRoad.get())
        ControllerRoads::setupWizard().fill(nullptr);
    release(ControllerRoads::Road::Ebook, _ebookRoad.get());
    release(ControllerRoads::Road::Messages, _messagesRoad.get());
    release(ControllerRoads::Road::BonusRound, _bonusRoundRoad.get());
    release(ControllerRoads::Road::Rewards, _rewardsRoad.get());
    _answerRoad.reset();
    _gradebookRoad.reset();
    _lessonRoad.reset();
    _lessonSelectionRoad.reset();
    _setupWizardRoad.reset();
    _ebookRoad.reset();
    _messagesRoad.reset();
    _bonusRoundRoad.reset();
    _rewardsRoad.reset();
    _parentAreaRoad.reset();
    _parentStudentsRoad.reset();
    _parentSetupRoad.reset();
    if (_lessonStartRoad) {
        if (auto& road = ControllerRoads::road(ControllerRoads::Road::LessonStart); road.peek() == _lessonStartRoad.get())
            road.fill(nullptr);
        if (ControllerRoads::lessonScreen().peek() == _lessonStartRoad->screenControlShared().get())
            ControllerRoads::lessonScreen().fill(nullptr);
    }
    LessonScreenControl::removeModelServices(_roads);
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _dbUpgradeTimeout)
        loop->clearTimer(_dbUpgradeTimeout);
    if (_model)
        _model->removeListenersOf(this);
    if (_view)
        _view->removeListenersOf(this);
    if (_shell)
        _shell->removeListenersOf(this);
    if (_subscriptionSetupController)
        _subscriptionSetupController->removeListenersOf(this);
}

int64_t QVController::getElapsedTime()
{
    auto* loop = platform::RunLoop::currentOrNull();
    return loop ? loop->now() - s_startDate : 0;
}

void QVController::start()
{
    if (_started)
        return;
    _started = true;
    PDFUtil::removeStalePieces();
    // The roads others talk to are built whatever their seams hold (a test's
    // fake there takes the screens' events) and linked in the roads' context.
    _lessonSelectionRoad = std::make_shared<LessonSelectionRoad>(_roads);
    _lessonRoad = std::make_shared<LessonRoad>(_roads, _lessonSelectionRoad);
    _gradebookRoad = std::make_shared<GradebookRoad>(_roads);
    _lessonNavigationRoad = std::make_shared<LessonNavigationRoad>(_roads);
    _roads.links() = {.lessonClosing = _lessonNavigationRoad.get(),
                      .lessonBook = _lessonSelectionRoad.get(),
                      .parentGradebook = _gradebookRoad.get()};
    if (auto& road = ControllerRoads::road(ControllerRoads::Road::LessonSelection); !road.peek())
        road.fill(_lessonSelectionRoad);
    if (auto& road = ControllerRoads::road(ControllerRoads::Road::Lesson); !road.peek())
        road.fill(_lessonRoad);
    // The set-up wizard's road is also the factory of its wizard.
    _setupWizardRoad = std::make_shared<FirstTimeSetup>(_roads);
    ControllerRoads::road(ControllerRoads::Road::SetupWizard).fill(_setupWizardRoad);
    ControllerRoads::setupWizard().fill(_setupWizardRoad);
    if (!ControllerRoads::road(ControllerRoads::Road::Gradebook).filled())
        ControllerRoads::road(ControllerRoads::Road::Gradebook).fill(_gradebookRoad);
    _ebookRoad = std::make_shared<EbookRoad>(_roads);
    _messagesRoad = std::make_shared<MessagesRoad>(_roads);
    _bonusRoundRoad = std::make_shared<BonusRoundRoad>(_roads);
    _rewardsRoad = std::make_shared<RewardsRoad>(_roads);
    auto fillEmpty = [](ControllerRoads::Road which, std::shared_ptr<IControllerRoad> road) {
        if (auto& seam = ControllerRoads::road(which); !seam.filled())
            seam.fill(std::move(road));
    };
    fillEmpty(ControllerRoads::Road::Ebook, _ebookRoad);
    fillEmpty(ControllerRoads::Road::Messages, _messagesRoad);
    fillEmpty(ControllerRoads::Road::BonusRound, _bonusRoundRoad);
    BonusRoundRoad::installModelServices();
    fillEmpty(ControllerRoads::Road::Rewards, _rewardsRoad);
    _studentLoginRoad = std::make_shared<StudentLoginRoad>(_roads, _life.watch());
    _studentHomeRoad = std::make_shared<StudentHomeRoad>(_roads, _life.watch());
    if (!ControllerRoads::road(ControllerRoads::Road::StudentLogin).filled())
        ControllerRoads::road(ControllerRoads::Road::StudentLogin).fill(_studentLoginRoad);
    if (!ControllerRoads::road(ControllerRoads::Road::StudentHome).filled())
        ControllerRoads::road(ControllerRoads::Road::StudentHome).fill(_studentHomeRoad);
    StudentHomeRoad::fillTourStandIn();
    if (!ControllerRoads::road(ControllerRoads::Road::ParentArea).filled()) {
        _parentAreaRoad = std::make_shared<ParentAreaRoad>(_roads);
        ControllerRoads::road(ControllerRoads::Road::ParentArea).fill(_parentAreaRoad);
    }
    if (!ControllerRoads::road(ControllerRoads::Road::ParentStudents).filled()) {
        _parentStudentsRoad = std::make_shared<ParentStudentsRoad>(_roads);
        ControllerRoads::road(ControllerRoads::Road::ParentStudents).fill(_parentStudentsRoad);
    }
    if (!ControllerRoads::road(ControllerRoads::Road::ParentSetup).filled()) {
        _parentSetupRoad = std::make_shared<ParentSetupRoad>(_roads);
        ControllerRoads::road(ControllerRoads::Road::ParentSetup).fill(_parentSetupRoad);
    }
    if (!ControllerRoads::road(ControllerRoads::Road::LessonNavigation).filled())
        ControllerRoads::road(ControllerRoads::Road::LessonNavigation).fill(_lessonNavigationRoad);
    if (!ControllerRoads::road(ControllerRoads::Road::LessonStart).filled()) {
        _lessonStartRoad = std::make_shared<LessonStartRoad>(_roads);
        ControllerRoads::road(ControllerRoads::Road::LessonStart).fill(_lessonStartRoad);
        if (!ControllerRoads::lessonScreen().peek())
            ControllerRoads::lessonScreen().fill(_lessonStartRoad->screenControlShared());
        if (!ControllerRoads::road(ControllerRoads::Road::Answer).filled()) {
            _answerRoad = std::make_shared<AnswerRoad>(_lessonStartRoad->screenControl(), _roads);
            ControllerRoads::road(ControllerRoads::Road::Answer).fill(_answerRoad);
        }
        LessonScreenControl::installModelServices(_roads);
    }
    if (!ControllerRoads::downloads().peek())
        DownloadControllerRoad::install(_roads);
    ControllerRoads::fillNotBuilt();
    LessonSelectionRoad::fillNotBuilt();
    if (auto* loop = platform::RunLoop::currentOrNull())
        s_startDate = loop->now();
    ControllerRoads::road(ControllerRoads::Road::Scratchpad).fill(_scratchpadRoad);
    // Before the model starts, so that none of its events is missed.
    initEvents();
    _model->init();
    _view->setRelayedEvents(screenEvents());
    _view->init();
    _model->initCommunications();
    Config::readLocalConfigFile(platform::Storage::instance(), guard([this] { creationCompleteApp(); }));
}

int QVController::later(int64_t ms, std::function<void()> fn)
{
    return qv::later(_life, ms, std::move(fn));
}

void QVController::step(std::string name)
{
    _startupSteps.push_back(name);
    _startupStep = std::move(name);
}

ControllerEventGroup& QVController::group(std::string name)
{
    _groups.emplace_back(std::move(name));
    return _groups.back();
}

const QVController::Rows QVController::EVENTS = {
    {QVEvents::EVENT_VIEW_BACK, &QVController::eventViewBackButton},
    {QVEvents::EVENT_VIEW_LOGIN_CREATION_COMPLETE, &QVController::eventViewLoginCreationComplete},
    {QVEvents::EVENT_VIEW_LOGIN_UPDATE_CLICK, &QVController::eventViewLoginUpdateClick},
    {QVEvents::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON, &QVController::eventViewSoftKeyboardIconButton,
     EventSender::Popups},
    {QVEvents::EVENT_VIEW_POPUP_HINT_BTN_CLICK, &QVController::eventViewPopupHintBtnClick, EventSender::Popups},
    {QVEvents::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK, &QVController::eventViewPopupHintCloseBtnClick,
     EventSender::Popups},
    {QVEvents::EVENT_VIEW_POPUP_REMOVE_NOW, &QVController::eventViewPopupRemoveNow, EventSender::Popups},
    {QVEvents::EVENT_VIEW_POPUP_START_ASSIGNMENT, &QVController::eventViewPopupStartAssignment, EventSender::Popups},
    // Relayed for listeners of their own (the login screen, the application
    // object, the set-up wizard), or answered by no code yet.
    {QVEvents::EVENT_MODEL_SHOW_DEBUG_UPDATED},
    {QVEvents::EVENT_LOCAL_FILES_DELETED},
    {QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL},
    {QVEvents::EVENT_VIEW_CANCEL_WAIT_ANIMATION},
    {QVEvents::EVENT_VIEW_UNDER_CONSTRUCTION_MESSAGE},
    {QVEvents::EVENT_VIEW_LOGIN_RESIZE},
    {QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_COMPLETE},
    {QVEvents::EVENT_VIEW_LOGIN_STRESS_TEST_START},
    {QVEvents::EVENT_SETUP_LOGOUT},
};

std::vector<RelayedEvent> QVController::screenEvents()
{
    std::vector<RelayedEvent> events;
    std::set<std::string_view> seen;
    auto add = [&](std::string_view name, EventSender sender) {
        if (seen.insert(name).second)
            events.push_back({name, sender});
    };
    for (const auto& row : EVENTS)
        add(row.event, row.sender);
    for (int i = 0; i < ControllerRoads::ROAD_COUNT; ++i)
        for (const auto& row : ControllerRoads::rows(static_cast<ControllerRoads::Road>(i)))
            add(row.event, row.sender);
    for (const auto& row : SubscriptionSetupController::EVENTS)
        add(row.event, row.sender);
    return events;
}

void QVController::initEvents()
{
    initModelEvents();
    ControllerEventGroup& own = group("QVController");
    for (const auto& row : EVENTS)
        if (row.handler)
            own.add(row.event, [this, handler = row.handler](platform::Event& e) { (this->*handler)(e); });
    for (int i = 0; i < ControllerRoads::ROAD_COUNT; ++i) {
        auto road = static_cast<ControllerRoads::Road>(i);
        ControllerEventGroup& g = group(std::string(ControllerRoads::roadName(road)));
        for (const auto& row : ControllerRoads::rows(road))
            // A name twice in a table runs its first row.
            if (row.wired && !g.handles(row.event))
                g.add(row.event,
                      [this, road, row](platform::Event& e) { ControllerRoads::run(road, row, e); });
    }
    for (const auto& g : _groups)
        g.wire(*_view, this);
}

void QVController::initModelEvents()
{
    auto on = [this](std::string_view name, void (QVController::*handler)(platform::Event&)) {
        _model->addEventListener(str(name), [this, handler](platform::Event& e) { (this->*handler)(e); }, false, 0,
                                 this);
    };
    on(QVEvents::EVENT_MODEL_INITIALIZED, &QVController::eventModelInitialized);
    // Connectivity changes need no answer: each step asks isOnline when it runs.
    on(QVEvents::EVENT_MODEL_APP_DEACTIVATE, &QVController::eventModelAppDeactivate);
    on(QVEvents::EVENT_MODEL_COMM_ERROR, &QVController::eventModelCommError);
    on(Database::EVENT_DB_RETRY_LOCK, &QVController::eventDBRetryLock);
    on(Database::EVENT_DB_RETRY_UNLOCK, &QVController::eventDBRetryUnlock);
    on(Database::EVENT_DB_RETRY_DONE, &QVController::eventDBRetryDone);
    _model->addEventListener(str(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL),
                             [this](platform::Event& e) { eventTablesFailResetApp(&e); }, false, 0, this);
    on(QVModel::EVENT_MODEL_DB_INIT_FAIL, &QVController::eventModelDBInitFail);
}

ScratchpadControl& QVController::scratchpadControl() { return _scratchpadRoad->control(); }

void QVController::saveScratchpad(std::function<void()> step) { _scratchpadRoad->control().saveScratchpad(std::move(step)); }

void QVController::eventViewBackButton(platform::Event&) { removeCurrentView(); }

void QVController::startMainView()
{
    if (_studentHomeRoad)
        _studentHomeRoad->startMainView();
}

void QVController::saveUserPreferences(const UserPreference& preferences, std::function<void()> callback)
{
    auto accounts = _model->getStudentSubscriptionData();
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    if (!student) {
        if (callback)
            callback();
        return;
    }
    student->preferencesRawData = preferences.getEncodedJSON();
    _model->updatePreferences(*student, guard([callback = std::move(callback)](const Json*) {
        if (callback)
            callback();
    }));
}

void QVController::removeCurrentView()
{
    if (_view)
        _view->removeCurrentView();
}

void QVController::exitApplication(platform::Event*)
{
    Debug::msg("exiting the application");
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->quit();
}

void QVController::preventDoubleEntry(const std::function<void()>& action)
{
    if (TimerLock::isLocked())
        return;
    TimerLock::startLock(DOUBLE_ENTRY_LOCK_MS);
    if (action)
        action();
}

void QVController::ensureDownloadController()
{
    if (_downloadController)
        return;
    _downloadController = ControllerRoads::downloads().peek();
    if (!_downloadController)
        ControllerRoads::notBuilt("controller.downloads", "DownloadController");
}

LessonDownloadOnDemand& QVController::lessonDownload()
{
    if (!_lessonDownload) {
        LessonDownloadOnDemand::LessonScreen screen;
        screen.activeLesson = [] {
            auto* lesson = QVModel::services().lesson.peek();
            return lesson ? lesson->activeLesson() : std::nullopt;
        };
        screen.activeLti = [] {
            auto* lesson = QVModel::services().lesson.peek();
            return lesson ? lesson->activeGradeLti().value_or("") : std::string();
        };
        _lessonDownload = std::make_unique<LessonDownloadOnDemand>(
            _model,
            [this]() -> DownloadController* {
                ensureDownloadController();
                return _downloadController ? _downloadController->controller() : nullptr;
            },
            std::move(screen), [this]() -> IDialogMessages* { return _view; }, [this] { return _roads.popups(); });
    }
    return *_lessonDownload;
}

void QVController::downloadLesson() { lessonDownload().downloadLesson(); }

void QVController::eventModelInitialized(platform::Event&)
{
    _databasesReady = true;
    Debug::msg(" - Database Initialized");
    ensureDownloadController();
    if (_downloadController)
        _downloadController->updateWifiDownloadsOnlySetting();
    if (_shell && !_exitHooked) {
        _exitHooked = true;
        _shell->addEventListener(platform::ShellEvents::EXITING, [this](platform::Event& e) { exitHandler(&e); },
                                 false, 0, this);
    }
}

void QVController::creationCompleteApp()
{
    if (_startFinished)
        return;
    _startFinished = true;
    Debug::msg(std::string("ADDING UNCAUGHT EVENT LISTENER; exists:") + (_uncaughtHandlerInstalled ? "true" : "false"));
    if (!_uncaughtHandlerInstalled && _shell) {
        _shell->setUncaughtErrorHandler(guard([this](std::exception_ptr error) { uncaughtErrorHandler(error); }));
        _uncaughtHandlerInstalled = true;
    }
    if (auto* factory = ControllerRoads::setupWizard().peek())
        _subscriptionSetupController = factory->create(_model, _view);
    if (!_subscriptionSetupController) {
        ControllerRoads::notBuilt("controller.subscriptionSetup", "SubscriptionSetupController");
        return;
    }
    for (std::string_view name : {QVEvents::EVENT_SETUP_LOGOUT, QVEvents::EVENT_SUBSCRIPTION_SETUP_STUDENTS_SAVED})
        _subscriptionSetupController->addEventListener(
            str(name),
            [this, name = str(name)](platform::Event& e) {
                ControllerRoads::forward(ControllerRoads::Road::SetupWizard, name, e);
            },
            false, 0, this);
}

} // namespace qv
