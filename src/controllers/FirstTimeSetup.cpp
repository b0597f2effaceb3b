#include "controllers/FirstTimeSetup.h"

#include <algorithm>
#include <utility>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/GuardedDialog.h"
#include "controllers/IDownloadController.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "controllers/SubscriptionSetupController.h"
#include "downloading/DownloadController.h"
#include "downloading/DownloadThreadManager.h"
#include "downloading/PriorityDownloadController.h"
#include "model/NetworkUtil.h"
#include "model/QVModel.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "utils/SoftKeyboardSource.h"
#include "utils/TimeStamp.h"
#include "views/base/ISoftKeyboardContainer.h"
#include "views/QVView.h"
#include "views/screens/AppSetupForm.h"
#include "views/screens/FirstTimeLogin.h"
#include "views/screens/LoginView.h"
#include "views/screens/SubscriptionStudentSelectForm.h"
#include "views/screens/SubscriptionsView.h"

namespace qv {

namespace {

using Q = QVEvents;

bool flag(const Json& reply, const char* key)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

std::string text(const Json& reply, const char* key)
{
    if (!reply.is_object())
        return {};
    auto it = reply.find(key);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string dialogText(std::string_view plain) { return AlertHtml::escape(plain); }

} // namespace

FirstTimeSetup::FirstTimeSetup(RoadContext& roads) : _roads(roads), _controller(&roads.steps()) {}

FirstTimeSetup::~FirstTimeSetup() { _life.end(); }

FirstTimeSetup::NetworkFacts FirstTimeSetup::currentNetwork() const
{
    if (auto* facts = networkFacts().peek())
        return facts->current();
    const NetworkUtil& net = _roads.network();
    return {net.hasMobileDataConnection(), net.isConnectedWithWifi()};
}

Seam<FirstTimeSetup::NetworkFactsSource>& FirstTimeSetup::networkFacts()
{
    static Seam<NetworkFactsSource> seam("FirstTimeSetup::networkFacts");
    return seam;
}

std::shared_ptr<platform::EventDispatcher> FirstTimeSetup::create(QVModel* model, QVView* view)
{
    _model = model;
    _view = view;
    // The parent area's road hears this event for its own form; the first-run
    // form has no parent area behind it, so its request is answered here.
    _viewListeners.clear();
    if (view)
        _viewListeners.listen(*view, std::string(Q::EVENT_VIEW_PARENT_FORGOT_PASSWORD),
                              guard([this](platform::Event&) { forgotPassword(); }));
    return std::make_shared<SubscriptionSetupController>(model, view);
}

void FirstTimeSetup::bind()
{
    _model = _controller->model();
    _view = _controller->view();
}

int FirstTimeSetup::later(int64_t ms, std::function<void()> fn)
{
    // The timer was set for the model and the view manager this set-up was
    // bound to; once the controller holds others it does nothing.
    return qv::later(_life, ms, [this, fn = std::move(fn)] {
        if (_roads.model() == _model && _roads.view() == _view)
            fn();
    });
}

std::shared_ptr<PopupManager> FirstTimeSetup::popups() const
{
    return _view && PopupManager::exists() ? _view->getPopupManager() : nullptr;
}

void FirstTimeSetup::removePopup()
{
    if (auto shown = popups(); shown && shown->isActive())
        shown->removePopup();
}

const EventTable<FirstTimeSetup> FirstTimeSetup::EVENTS = {
    {Q::EVENT_VIEW_FIRST_TIME_SPLASH_START_CLICK, &FirstTimeSetup::onSplashStartClick},
    {Q::EVENT_VIEW_FIRST_TIME_LOGIN, &FirstTimeSetup::onFirstTimeLogin},
    {Q::EVENT_VIEW_FIRST_TIME_SUBMIT, &FirstTimeSetup::onFirstTimeSubmit},
    {Q::EVENT_VIEW_APP_SETUP_DO_NOT_DOWNLOAD_OVER_DATA, &FirstTimeSetup::onWifiOnly},
    {Q::EVENT_VIEW_APP_SETUP_DOWNLOAD_OVER_DATA, &FirstTimeSetup::onOverData},
    {Q::EVENT_VIEW_APP_SETUP_START_DOWNLOAD, &FirstTimeSetup::onStartDownload},
    {Q::EVENT_VIEW_APP_SETUP_START_APP, &FirstTimeSetup::onStartApp},
    {Q::EVENT_VIEW_APP_SETUP_CHECK_WIFI, &FirstTimeSetup::onCheckWifi},
};

bool FirstTimeSetup::readyForRow()
{
    bind();
    return true;
}

void FirstTimeSetup::onSplashStartClick(platform::Event&)
{
    if (auto login = _view->getLoginView())
        login->showFirstTimeLogin();
}

void FirstTimeSetup::onFirstTimeLogin(platform::Event&)
{
    if (auto login = _view->getLoginView(); login && login->getFirstTimeScreen())
        login->getFirstTimeScreen()->layout();
}

void FirstTimeSetup::onFirstTimeSubmit(platform::Event&)
{
    _controller->preventDoubleEntry(guard([this] { processFirstTimeSubmit(); }));
}

// ---- Splash and sign-in

void FirstTimeSetup::firstTimeSplashAndLogin()
{
    removePopup();
    auto login = _view->getLoginView();
    if (login)
        login->showFirstTimeSplash(_view);
    auto* loop = platform::RunLoop::currentOrNull();
    if (loop && _dbUpgradeTimeout)
        loop->clearTimer(_dbUpgradeTimeout);
    _dbUpgradeTimeout = later(DB_UPGRADE_DELAY_MS, [this] {
        _dbUpgradeTimeout = 0;
        _model->resetOutdatedDatabases(guard([this](bool) {
            if (auto l = _view->getLoginView())
                l->showFirstTimeSplash(_view);
        }));
    });
}

void FirstTimeSetup::processFirstTimeSubmit()
{
    auto login = _view->getLoginView();
    auto form = login ? login->getFirstTimeScreen() : nullptr;
    if (!form || form->exited())
        return;
    form->lock(true);
    if (!_model->isOnline()) {
        Debug::msg("first time submit not connected");
        _view->addPopupMessage(std::string(UIMessages::ERROR_PARENT_LOGIN_OFFLINE),
                               guard([this] { returnFromFirstTimeLoginError(); }));
        _view->setDialogErrorCode("a", 1);
        return;
    }
    Debug::msg("first time submit connected");
    _view->addPopupLoadingAnimation();
    // Kept in memory only, for the parent checks later in this run.
    _model->setLastParentPassword(form->getPassword());
    // A reply that never comes counts as an offline one.
    _wait = BoundedWait::start(SERVER_WAIT_MS, guard([this] {
        _model->forceOnlineCheck();
        parentLoginFirstTimeCallback(Json{{"success", false}, {"status", "CONDITION_OFFLINE"}});
    }));
    auto wait = _wait;
    _model->commLoginParentByEmail(form->getEmail(), form->getPassword(), guard([this, wait](const Json& reply) {
        if (wait->settle())
            parentLoginFirstTimeCallback(reply);
    }));
}

void FirstTimeSetup::parentLoginFirstTimeCallback(const Json& reply)
{
    _view->removePopupLoadingAnimation();
    if (!flag(reply, "success")) {
        if (!_model->isOnline() || text(reply, "status") == "CONDITION_OFFLINE") {
            _view->addPopupMessage(std::string(UIMessages::ERROR_PARENT_LOGIN_OFFLINE),
                                   guard([this] { returnFromFirstTimeLoginError(); }));
            _view->setDialogErrorCode("a", 1);
            return;
        }
        auto p =
            GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, [this] { returnFromFirstTimeLoginError(); }});
        p.header = "oops";
        p.footer = true;
        _view->addDialogMessage(dialogText(UIMessages::ERROR_PARENT_FIRST_LOGIN), true, p);
        _view->setDialogErrorCode("b", 1);
        return;
    }
    if (auto shown = popups())
        shown->showKeyboardIcon(false);
    Debug::msg("first time login success");
    if (auto login = _view->getLoginView())
        login->exitFirstTimeScreen();
    _model->setKey(PARENT_KEY, text(reply, "parentkey"), guard([this](bool) { savedParentKey(); }));
}

void FirstTimeSetup::returnFromFirstTimeLoginError()
{
    auto shown = popups();
    const bool restore = (shown && shown->isKeyboardRestoreRequired()) || !Config::DESKTOP_VERSION;
    removePopup();
    auto login = _view->getLoginView();
    if (auto form = login ? login->getFirstTimeScreen() : nullptr) {
        form->lock(false);
        form->showSoftKeyboard(restore);
    }
}

void FirstTimeSetup::forgotPassword()
{
    auto login = _view->getLoginView();
    auto form = login ? login->getFirstTimeScreen() : nullptr;
    // The parent area's own form asks through its own road.
    if (!form || form->exited())
        return;
    auto fail = [this] {
        removePopup();
        auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_OK, [this] { removePopup(); }});
        p.header = "oops";
        _view->addDialogMessage(dialogText(UIMessages::FAIL_FORGOT_PARENT_PASSWORD), true, p);
        _view->setDialogErrorCode("a", 1);
    };
    if (!_model->isOnline()) {
        fail();
        return;
    }
    _view->addPopupLoadingAnimation();
    auto wait = BoundedWait::start(SERVER_WAIT_MS, guard([this, fail] {
        _view->removePopupLoadingAnimation();
        fail();
    }));
    _model->commForgotParentPassword(form->getEmail(), guard([this, wait, fail](const Json& reply) {
        if (!wait->settle())
            return;
        _view->removePopupLoadingAnimation();
        // The neutral text only when the request went through; a failure says so.
        if (!flag(reply, "success")) {
            fail();
            return;
        }
        AlertUtil(popups()).forgotParentPasswordSuccess(true, GuardedDialog(_life).guard([this] { removePopup(); }));
    }));
}

// ---- Account data and the wizard

void FirstTimeSetup::savedParentKey()
{
    auto wait = BoundedWait::start(SERVER_WAIT_MS, guard([this] {
        _model->forceOnlineCheck();
        startSubscriptionView(false, std::string(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED));
    }));
    _model->downloadSubscriptions(guard([this, wait](bool ok, const std::string& message) {
        if (wait->settle())
            startSubscriptionView(ok, message);
    }),
                                  true);
}

void FirstTimeSetup::startSubscriptionView(bool ok, const std::string& message)
{
    if (!ok) {
        showSetupTryAgain(guard([this] { savedParentKey(); }), message);
        return;
    }
    removePopup();
    _view->addSubscriptionsView();
}

void FirstTimeSetup::showSetupTryAgain(std::function<void()> onTryAgain, const std::string& message,
                                       std::function<void()> onSecond, const std::string& secondLabel)
{
    if (!onSecond)
        onSecond = [this] { eventSetupLogout(); };
    auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, std::move(onTryAgain)},
                                         {secondLabel, std::move(onSecond)});
    p.header = "oops";
    p.footer = true;
    _view->addDialogMessage(dialogText(message.empty() ? UIMessages::ALERT_OFFLINE_CONFIG_CALL : message), true, p);
    _view->setDialogErrorCode("a", 1);
}

// ---- Grades, the set-up mark and the app set-up

void FirstTimeSetup::studentsSavedEvent()
{
    // Rows a damaged file kept wait for their own family's set-up; taken (or
    // set aside again) now that the children are known, before anything syncs.
    auto db = QVModel::getDB();
    if (!db) {
        syncStudentGrades();
        return;
    }
    db->claimRowsKeptFromDamagedFiles(guard([this](bool) { syncStudentGrades(); }));
}

void FirstTimeSetup::syncStudentGrades()
{
    _view->addPopupWaitMessage("Syncing");
    auto grades = _model->getGradeData();
    if (!grades)
        return;
    _gradeListeners.clear();
    _gradeSyncRetry = false;
    std::weak_ptr<GradeData> weak = grades;
    auto studentText = [weak] {
        auto g = weak.lock();
        return "Syncing info for " + (g ? g->currentStudentSyncing() : std::string()) + "\n ";
    };
    _gradeListeners.listen(*grades, std::string(GradeData::EVENT_SYNCING_STUDENT),
                           [this, studentText](platform::Event&) { _view->updatePopupWaitMessage(studentText()); });
    _gradeListeners.listen(*grades, std::string(GradeData::EVENT_SYNCING_PROGRESS),
                           [this, weak, studentText](platform::Event&) {
                               auto g = weak.lock();
                               const int percent = g && g->syncProgress() ? static_cast<int>(*g->syncProgress()) : 0;
                               _view->updatePopupWaitMessage(studentText() + std::to_string(percent) + " %");
                           });
    grades->syncAllStudentGrades(guard([this](bool ok) { allGradesSynced(ok); }));
}

void FirstTimeSetup::allGradesSynced(bool ok)
{
    _gradeListeners.clear();
    if (!ok) {
        showSetupTryAgain(guard([this] { tryGradeSyncAgain(); }));
        return;
    }
    removePopup();
    _view->addPopupLoadingAnimation();
    _model->setKey(CONFIG_TABLES_KEY, std::to_string(static_cast<long long>(TimeStamp::now())),
                   guard([this](bool) { finishUpSelectorForm(); }));
}

void FirstTimeSetup::tryGradeSyncAgain()
{
    removePopup();
    auto grades = _model->getGradeData();
    if (!grades)
        return;
    // The sketches stay: those kept from a damaged file exist nowhere else,
    // and the server's come again anyway.
    grades->clearGradeData(guard([this](bool) {
        _view->addPopupWaitMessage("Retry Syncing");
        _gradeSyncRetry = true;
        _model->getGradeData()->syncAllStudentGrades(guard([this](bool ok) { allGradesSynced(ok); }));
    }), false);
}

void FirstTimeSetup::finishUpSelectorForm()
{
    auto config = _model->getCourseConfigData();
    auto built = guard([this](bool) {
        _view->removePopupLoadingAnimation();
        removePopup();
        auto screen = _view->getSubscriptionsView();
        if (!screen)
            return;
        if (auto form = screen->getStudentSelectForm())
            form->exitToMainScreen();
        const NetworkFacts net = currentNetwork();
        screen->showAppSetup(net.mobileData, net.wifi);
    });
    if (!config) {
        built(false);
        return;
    }
    config->loadAndNotify(built);
}

void FirstTimeSetup::setWifiOnlyDownloads(bool flag)
{
    _model->setKey(WIFI_ONLY_KEY, flag ? "YES" : "NO", guard([this](bool ok) {
        if (!ok)
            return;
        if (auto* downloads = _roads.links().downloads)
            downloads->updateWifiDownloadsOnlySetting();
    }));
}

void FirstTimeSetup::appSetupCheckWifi()
{
    const bool wifi = currentNetwork().wifi;
    Debug::msg(std::string("eventViewAppSetupCheckWifi ") + (wifi ? "true" : "false"));
    if (auto screen = _view->getSubscriptionsView())
        if (auto form = screen->getAppSetupForm())
            form->tryAgainWithWifi(wifi);
}

void FirstTimeSetup::appSetupStartDownload()
{
    if (_setupDownloading)
        return; // a second start would run the chain twice
    if (auto shown = popups())
        shown->showDownloadAnimation(true, QVController::FILES_DOWNLOAD_ANIMATION_INDEX);
    if (auto screen = _view->getSubscriptionsView())
        screen->hideForDownload();
    auto* downloads = _roads.links().downloads;
    auto* controller = downloads ? downloads->controller() : nullptr;
    if (controller)
        listenToSetupDownloads(*controller);
    // Without a download road the set-up ends here; the lessons come later.
    if (!downloads || !downloads->startSetupDownload(guard([this] { setupDownloadsDone(); })))
        setupDownloadsDone();
}

void FirstTimeSetup::listenToSetupDownloads(DownloadController& downloads)
{
    using P = PriorityDownloadController;
    using TM = DownloadThreadManager;
    _setupDownloads.clear();
    _setupDownloading = true;
    _downloadInterrupted = false;
    _offlineShown = false;
    _setupStepFailed = false;
    DownloadController* dc = &downloads;
    auto on = [this, dc](std::string_view name, std::function<void()> fn) {
        _setupDownloads.listen(*dc, std::string(name), [fn = std::move(fn)](platform::Event&) { fn(); });
    };
    auto retry = [this, dc](std::function<void()> step) {
        return guard([this, dc, step = std::move(step)] {
            // The step has given up: only its Try Again starts it again.
            _setupStepFailed = true;
            // A full device is said as such: no connection would help.
            initialDownloadsFailed(guard([this, step] {
                _setupStepFailed = false;
                _model->forceOnlineCheck();
                eventRemovePopup();
                step();
            }), dc->deviceFull() ? UIMessages::ALERT_DEVICE_FULL : UIMessages::ALERT_INITIAL_PRIORITIES_FAILED);
        });
    };
    on(P::INITIAL_PRIORITIES_FAILED, retry([dc] { dc->resumeInitialLessonDownloads(); }));
    on(P::INITIAL_WALLPAPER_FAILED, retry([dc] { dc->startDefaultWallpaperDownload(); }));
    // The stickers' Try Again starts the chain again at the default wallpaper.
    on(P::INITIAL_STICKERS_FAILED, retry([dc] { dc->startDefaultWallpaperDownload(); }));
    on(TM::EVENT_DOWNLOADS_STOPPED, guard([this, dc] { setupDownloadsStopped(*dc); }));
    on(TM::EVENT_INITIAL_DOWNLOAD_ERROR, guard([this] {
        if (!_model->isOnline())
            _downloadInterrupted = true;
    }));
    on(TM::EVENT_UPDATE, guard([this, dc] { setupDownloadUpdate(*dc); }));
    // Offline, the set-up's lessons wait for the connection; the parent is
    // told so and can leave, rather than watch a still animation.
    _setupDownloads.listen(*_model, std::string(Q::EVENT_MODEL_CONNECTION_DETECTED),
        [this, dc, alive = _life.watch()](platform::Event&) {
            if (!alive.expired())
                setupDownloadsOffline(*dc);
        });
}

void FirstTimeSetup::setupDownloadsDone()
{
    _setupDownloads.clear();
    _removePopupListener.clear();
    _setupDownloading = false;
    eventRemovePopup();
    eventViewAppSetupStartApp();
}

void FirstTimeSetup::setupDownloadUpdate(DownloadController& downloads)
{
    auto popups = this->popups();
    if (!popups)
        return;
    const double percent = std::clamp(downloads.getItemsDownloadedPercent(), 0.0, 100.0);
    // After an interruption the meter never jumps ahead of the download.
    if (_downloadInterrupted) {
        if (percent > popups->getDownloadAnimationPercent())
            return;
        _downloadInterrupted = false;
    }
    popups->updateDownloadAnimationPercent(percent);
}

void FirstTimeSetup::initialDownloadsFailed(std::function<void()> onTryAgain, std::string_view text)
{
    _model->forceOnlineCheck();
    removePopup();
    showSetupTryAgain(std::move(onTryAgain), std::string(text), guard([this] { setupDownloadsLogout(); }));
}

// A resumed step takes the shown dialog away.
void FirstTimeSetup::listenForQueueRemovePopup(DownloadController& downloads)
{
    _removePopupListener.clear();
    _removePopupListener.listen(downloads, std::string(PriorityDownloadController::QUEUE_REMOVE_POPUP),
        [this, alive = _life.watch()](platform::Event&) {
            if (!alive.expired())
                eventRemovePopup();
        });
}

void FirstTimeSetup::setupDownloadsStopped(DownloadController& downloads)
{
    DownloadController* dc = &downloads;
    listenForQueueRemovePopup(downloads);
    initialDownloadsFailed(guard([this, dc] {
        _model->forceOnlineCheck();
        eventRemovePopup();
        dc->retryInitialMobileDownloads();
    }), UIMessages::ALERT_WIFI_NOT_CONNECTED);
}

void FirstTimeSetup::setupDownloadsOffline(DownloadController& downloads)
{
    // Back online, a waiting step runs by itself and its notice takes the
    // dialog away; otherwise the dialog stays for Try Again or Logout.
    if (_model->isOnline() || _offlineShown || _setupStepFailed)
        return;
    _offlineShown = true;
    DownloadController* dc = &downloads;
    listenForQueueRemovePopup(downloads);
    initialDownloadsFailed(guard([this, dc] {
        _model->forceOnlineCheck();
        eventRemovePopup();
        _offlineShown = false;
        if (_model->isOnline())
            dc->retryInitialMobileDownloads();
        else
            setupDownloadsOffline(*dc);
    }), UIMessages::ALERT_INITIAL_PRIORITIES_FAILED);
}

void FirstTimeSetup::setupDownloadsLogout()
{
    _setupDownloads.clear();
    _removePopupListener.clear();
    _setupDownloading = false;
    if (auto shown = popups())
        shown->showDownloadAnimation(false);
    eventSetupLogout();
}

void FirstTimeSetup::eventRemovePopup()
{
    _removePopupListener.clear();
    _offlineShown = false;
    removePopup();
}

void FirstTimeSetup::eventViewAppSetupStartApp()
{
    if (auto shown = popups())
        shown->showDownloadAnimation(false);
    _view->removeCurrentView();
    _view->removeCurrentView();
    later(LEAVE_DELAY_MS, [this] { _view->addLoginView(); });
}

// ---- Log-out

void FirstTimeSetup::eventSetupLogout()
{
    auto* loop = platform::RunLoop::currentOrNull();
    if (loop && _dbUpgradeTimeout)
        loop->clearTimer(_dbUpgradeTimeout);
    _dbUpgradeTimeout = 0;
    removePopup();
    auto db = QVModel::getDB();
    if (!db)
        return;
    _dbListeners.clear();
    _dbListeners.listen(*db, std::string(Database::EVENT_WIPE_ALL_TABLES),
                        [this](platform::Event&) { eventDatabaseCleared(); });
    // The model retries a failed wipe, bounded, and then asks for a restart.
    _model->resetApp();
}

void FirstTimeSetup::eventDatabaseCleared()
{
    if (auto config = _model->getCourseConfigData())
        config->setHasData(false);
    _dbListeners.clear();
    auto db = QVModel::getDB();
    if (!db)
        return;
    _dbListeners.listen(*db, std::string(Database::EVENT_DATABASE_INITIALIZED),
                        [this](platform::Event&) { eventLocalDatabaseInitializedAfterReset(); });
    db->setResettingDB(true);
    db->createTables();
}

void FirstTimeSetup::eventLocalDatabaseInitializedAfterReset()
{
    removePopup();
    _view->removePopupLoadingAnimation();
    _dbListeners.clear();
    if (_controller)
        _controller->setDatabasesReady(true);
    auto* active = _view->getActiveView();
    if (active && active->title() == LoginView::TITLE) {
        if (auto login = _view->getLoginView())
            login->showFirstTimeLogin();
        return;
    }
    if (!active) {
        _view->addLoginView();
        return;
    }
    _view->removeCurrentView();
}

void FirstTimeSetup::showKeyboardOnForm()
{
    const std::string& source = SoftKeyboardSource::source;
    if (source == SoftKeyboardSource::FIRST_TIME_LOGIN_SCREEN) {
        if (auto login = _view->getLoginView(); login && login->getFirstTimeScreen())
            login->getFirstTimeScreen()->showSoftKeyboard(true);
        return;
    }
    if (auto screen = _view->getSubscriptionsView())
        if (auto form = screen->getCurrentForm())
            if (auto* container = form->getSoftKeyboardContainer())
                container->showSoftKeyboard(true);
}

} // namespace qv
