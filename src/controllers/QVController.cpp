/*
 * Starts, wires and takes down the application's controller. start builds the download controller
 * and then the roads, fills the links by which they reach each other, turns the event tables into
 * listeners and only then initialises the model and the view manager; the configuration read leads
 * on to creationCompleteApp. Screen events pass through named groups to members of the controller
 * or of a road, while model and shell events go straight to the controller's members. The
 * destructor clears the listeners and links before it ends the objects they point to.
 */
#include "controllers/QVController.h"

#include <set>
#include <tuple>
#include <type_traits>
#include <utility>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "controllers/AllRoads.h"
#include "controllers/DebugPanelHost.h"
#include "controllers/DownloadControllerRoad.h"
#include "controllers/IDownloadController.h"
#include "controllers/ILessonDownloads.h"
#include "controllers/LessonDownloadOnDemand.h"
#include "controllers/SubscriptionSetupController.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/ServerSettings.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/Database.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/shell/ApplicationShell.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "utils/TimerLock.h"
#include "views/QVView.h"
#include "views/base/PDFUtil.h"

namespace qv {

namespace {

std::string str(std::string_view v) { return std::string(v); }

} // namespace

// The roads and the model and screen listeners come only with start; until then road() gives null
// for each road.
QVController::QVController(QVModel* model, QVView* view, platform::ApplicationShell* shell,
                           const RoadContext::Services& services, RoadFactory factory)
    : _model(model), _view(view), _shell(shell), _roads(*this, services), _factory(std::move(factory))
{
    if (_shell)
        _shell->setRunInBackground(true);
    _debugPanelHost = std::make_shared<DebugPanelHost>(model, view);
    _debugPanelHost->answerPanel();
    // The chosen server (settings file or --server) stays over the built-in one.
    ServerSettings::updateServerIP();
}

QVController::~QVController()
{
    // From here on the callbacks made by guard and later do nothing, so the steps below cannot be
    // interrupted by a late answer acting on a half-ended controller.
    _life.end();
    // No event reaches a road once its controller starts to go.
    _screenListeners.clear();
    // The links are plain pointers to the roads and the download controller; they are emptied
    // while their targets still exist, so that none is left dangling.
    _roads.links() = {};
    // The download controller reaches this controller's model: it goes first.
    _lessonDownload.reset();
    // This pointer owns nothing: it points at what _downloads holds, so it is cleared before that
    // is released.
    _downloadController = nullptr;
    _downloads.reset();
    _debugPanelHost->leavePanel();
    // The roads hold the context: they go with the controller, their late callbacks too.
    endRoads(std::make_index_sequence<std::tuple_size_v<Roads>>{});
    LessonScreenControl::stopAnsweringModel(_roads);
    // The controller may go when no run loop is left, and then there is no timer to clear.
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _dbUpgradeTimeout)
        loop->clearTimer(_dbUpgradeTimeout);
    _modelListeners.clear();
}

// The fold runs from left to right, so with 19 roads the index goes 18, 17 and so on to 0:
// ScratchpadRoad is released first and LessonSelectionRoad last.
template <size_t... I>
void QVController::endRoads(std::index_sequence<I...>)
{
    // The answer road reaches the lesson start road's screen control: the last built goes first.
    (std::get<sizeof...(I) - 1 - I>(_built).reset(), ...);
}

int64_t QVController::getElapsedTime()
{
    // If start ran at loop time 5000 and the loop now says 7500, the result is 2500. Without a run
    // loop it is 0. The start time is static, so a newly started controller resets it for all
    // callers.
    auto* loop = platform::RunLoop::currentOrNull();
    return loop ? loop->now() - s_startDate : 0;
}

void QVController::start()
{
    if (_started)
        return;
    // Set before any work, so a second call, even one made from within a step below, returns at
    // once.
    _started = true;
    PDFUtil::removeStalePieces();
    _downloads = _factory.make<IDownloadController>(_roads);
    if (!_downloads)
        _downloads = std::make_shared<DownloadControllerRoad>(_roads);
    _roads.links().downloads = _downloads.get();
    // Null when a download controller supplied by the factory does not also implement
    // ILessonDownloads.
    _roads.links().lessonDownloads = dynamic_cast<ILessonDownloads*>(_downloads.get());
    // The slots are visited in tuple order, and each road is linked before the next is built: a
    // road's constructor can find the links of earlier roads but not those of later ones.
    std::apply([this](auto&... slot) { (buildRoad(slot), ...); }, _built);
    LessonScreenControl::answerModelFrom(_roads);
    if (auto* loop = platform::RunLoop::currentOrNull())
        s_startDate = loop->now();
    // Before the model starts, so that none of its events is missed.
    initEvents();
    _model->init();
    _view->setRelayedEvents(screenEvents());
    _view->init();
    _model->initCommunications();
    // The reading may end after the controller has gone; guard then drops the call.
    Config::readLocalConfigFile(platform::Storage::instance(), guard([this] { creationCompleteApp(); }));
}

template <typename Road>
void QVController::buildRoad(std::shared_ptr<Road>& slot)
{
    // The factory's road is taken if it makes one; a null answer means the controller's own class
    // is built. Either way the slot's type, not the object's, decides which links are set.
    slot = _factory.make<Road>(_roads);
    if (!slot)
        slot = std::make_shared<Road>(_roads);
    linkRoad(*slot);
}

template <typename Road>
void QVController::linkRoad(Road& road)
{
    // The branch is chosen at compile time from the road's type. A road without a branch here,
    // such as RewardsRoad, sets no link and is reached by road() alone.
    auto& links = _roads.links();
    if constexpr (std::is_same_v<Road, LessonSelectionRoad>)
        links.lessonBook = &road;
    else if constexpr (std::is_same_v<Road, LessonRoad>)
        links.lessonEnd = &road;
    else if constexpr (std::is_same_v<Road, GradebookRoad>) {
        links.parentGradebook = &road;
        links.studentGradebook = &road;
    } else if constexpr (std::is_same_v<Road, LessonNavigationRoad>)
        links.lessonClosing = &road;
    else if constexpr (std::is_same_v<Road, FirstTimeSetup>)
        links.setupLogout = &road;
    else if constexpr (std::is_same_v<Road, EbookRoad>)
        links.ebook = &road;
    else if constexpr (std::is_same_v<Road, MessagesRoad>)
        links.messages = &road;
    else if constexpr (std::is_same_v<Road, BonusRoundRoad>)
        links.bonusRound = &road;
    else if constexpr (std::is_same_v<Road, ParentAreaRoad>)
        links.parentLogin = &road;
    else if constexpr (std::is_same_v<Road, LessonStartRoad>) {
        links.lessonStart = &road;
        // The screen control belongs to the road, so this link is valid only as long as the lesson
        // start road is.
        links.lessonScreen = &road.screenControl();
    }
}

int QVController::later(int64_t ms, std::function<void()> fn)
{
    return qv::later(_life, ms, std::move(fn));
}

void QVController::step(std::string name)
{
    // The list takes its copy first, because the next line moves the text out of name.
    _startupSteps.push_back(name);
    _startupStep = std::move(name);
}

ControllerEventGroup& QVController::group(std::string name)
{
    // The reference points into a growing vector and may dangle after the next call, so callers
    // finish filling one group before they ask for another.
    _groups.emplace_back(std::move(name));
    return _groups.back();
}

// A row with a handler is relayed by the view manager and also wired in initEvents; a row without
// one is only relayed.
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
    // The first row to name an event wins. If two tables list the same event with different
    // senders, the sender of the earlier table is kept and the later row is dropped.
    auto add = [&](std::string_view name, EventSender sender) {
        if (seen.insert(name).second)
            events.push_back({name, sender});
    };
    for (const auto& row : EVENTS)
        add(row.event, row.sender);
    // Roads{} holds only null pointers. They are never followed: decltype reads the road's type
    // from the slot, and the static table is taken from that type, so the list can be made before
    // any road exists.
    std::apply(
        [&](const auto&... slot) {
            auto addTable = [&](const auto& rows) {
                for (const auto& row : rows)
                    add(row.event, row.sender);
            };
            (addTable(std::remove_reference_t<decltype(*slot)>::EVENTS), ...);
        },
        Roads{});
    for (const auto& row : SubscriptionSetupController::EVENTS)
        add(row.event, row.sender);
    for (const auto& row : SubscriptionSetupStudents::EVENTS)
        add(row.event, row.sender);
    return events;
}

void QVController::initEvents()
{
    initModelEvents();
    // This reference is used up before the roads' groups are added below, which may move the
    // groups in memory.
    ControllerEventGroup& own = group("QVController");
    for (const auto& row : EVENTS)
        if (row.handler)
            own.add(row.event, [this, handler = row.handler](platform::Event& e) { (this->*handler)(e); });
    std::apply(
        [this](const auto&... slot) {
            auto wireRoad = [this](auto& road) { wireRows(group(std::string(road.NAME)), rowsOwner(road), road.EVENTS); };
            (wireRoad(*slot), ...);
        },
        _built);
    // Wired in a second pass, once the groups are complete, into the one scope that the destructor
    // clears before the roads end.
    for (const auto& g : _groups)
        g.wire(*_view, _screenListeners);
}

void QVController::initModelEvents()
{
    // The listeners hold a bare this without a guard; that holds because the destructor clears
    // _modelListeners before the members go.
    auto on = [this](std::string_view name, void (QVController::*handler)(platform::Event&)) {
        _modelListeners.listen(*_model, str(name), [this, handler](platform::Event& e) { (this->*handler)(e); });
    };
    on(QVEvents::EVENT_MODEL_INITIALIZED, &QVController::eventModelInitialized);
    // Connectivity changes need no answer: each step asks isOnline when it runs.
    on(QVEvents::EVENT_MODEL_APP_DEACTIVATE, &QVController::eventModelAppDeactivate);
    on(QVEvents::EVENT_MODEL_COMM_ERROR, &QVController::eventModelCommError);
    on(Database::EVENT_DB_RETRY_LOCK, &QVController::eventDBRetryLock);
    on(Database::EVENT_DB_RETRY_UNLOCK, &QVController::eventDBRetryUnlock);
    on(Database::EVENT_DB_RETRY_DONE, &QVController::eventDBRetryDone);
    // Listened to directly, since this handler takes a pointer to the event where the helper above
    // expects a reference.
    _modelListeners.listen(*_model, str(QVEvents::EVENT_VERIFY_CONFIG_TABLES_FAIL),
                             [this](platform::Event& e) { eventTablesFailResetApp(&e); });
    on(QVModel::EVENT_MODEL_DB_INIT_FAIL, &QVController::eventModelDBInitFail);
}

// Call only after start: the road is followed without a null test.
ScratchpadControl& QVController::scratchpadControl() { return road<ScratchpadRoad>()->control(); }

void QVController::saveScratchpad(std::function<void()> step) { scratchpadControl().saveScratchpad(std::move(step)); }

void QVController::eventViewBackButton(platform::Event&) { removeCurrentView(); }

void QVController::startMainView()
{
    if (auto* home = road<StudentHomeRoad>())
        home->startMainView();
}

void QVController::saveUserPreferences(const UserPreference& preferences, std::function<void()> callback)
{
    auto accounts = _model->getStudentSubscriptionData();
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    // With no accounts or nobody logged in nothing is stored, but the callback still runs, at
    // once, so a caller waiting on it can go on.
    if (!student) {
        if (callback)
            callback();
        return;
    }
    student->preferencesRawData = preferences.getEncodedJSON();
    // The reply is ignored, so a failed update also leads to the callback. Only the end of the
    // controller keeps it from running.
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
    // Locked before the action runs, so a call made from inside the action is dropped too. The
    // lock is shared by all callers: after one action at 0 ms, a different one at 900 ms is
    // dropped and one at 1600 ms runs.
    TimerLock::startLock(DOUBLE_ENTRY_LOCK_MS);
    if (action)
        action();
}

void QVController::ensureDownloadController()
{
    if (_downloadController)
        return;
    // Read from the links and not from _downloads, so a replacement put there is used. If there is
    // none, the pointer stays null, which callers must test, and the next call looks again.
    _downloadController = _roads.links().downloads;
    if (!_downloadController)
        RoadContext::unanswered("downloads", "DownloadController");
}

LessonDownloadOnDemand& QVController::lessonDownload()
{
    // Made at first use and kept. The view, the popups and the download controller are handed over
    // as functions, so they are looked up when needed and not fixed at this moment.
    if (!_lessonDownload) {
        LessonDownloadOnDemand::LessonScreen screen;
        screen.activeLesson = [] {
            auto* lesson = QVModel::services().lesson.peek();
            return lesson ? lesson->activeLesson() : std::nullopt;
        };
        screen.activeLti = [] {
            // Without a lesson model, or without a value in it, the text is empty.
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
    // The flag keeps a repeated initialised event from adding a second exit listener, which would
    // run exitHandler twice for one exit.
    if (_shell && !_exitHooked) {
        _exitHooked = true;
        _modelListeners.listen(*_shell, platform::ShellEvents::EXITING,
                               [this](platform::Event& e) { exitHandler(&e); });
    }
}

void QVController::creationCompleteApp()
{
    // The steps below replace the wizard and add listeners, so they may run only once.
    if (_startFinished)
        return;
    _startFinished = true;
    Debug::msg(std::string("ADDING UNCAUGHT EVENT LISTENER; exists:") + (_uncaughtHandlerInstalled ? "true" : "false"));
    if (!_uncaughtHandlerInstalled && _shell) {
        // The destructor does not take the handler back from the shell; guard makes it do nothing
        // once the controller has gone.
        _shell->setUncaughtErrorHandler(guard([this](std::exception_ptr error) { uncaughtErrorHandler(error); }));
        _uncaughtHandlerInstalled = true;
    }
    // The set-up wizard's road is also the factory of its wizard.
    auto* setup = road<FirstTimeSetup>();
    // The road is used without a null test, which holds because start builds the roads before it
    // reads the configuration.
    _subscriptionSetupController = setup->create(_model, _view);
    const std::pair<std::string_view, void (FirstTimeSetup::*)(platform::Event&)> handed[] = {
        {QVEvents::EVENT_SETUP_LOGOUT, &FirstTimeSetup::onSetupLogout},
        {QVEvents::EVENT_SUBSCRIPTION_SETUP_STUDENTS_SAVED, &FirstTimeSetup::onStudentsSaved},
    };
    // The wizard sends these events itself, so they are listened to on it and not on the view
    // manager. The bare setup pointer stays valid because _screenListeners is cleared before the
    // roads end.
    for (const auto& [name, member] : handed)
        _screenListeners.listen(*_subscriptionSetupController, str(name),
                                [setup, member](platform::Event& e) { runMember(*setup, member, e); });
}

} // namespace qv
