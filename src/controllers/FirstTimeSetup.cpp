/*
 * Carries a parent through the first run: splash, sign-in, account download, wizard, grade
 * synchronisation and app set-up, with a log-out that wipes the course database and leads back to
 * the login. Control passes from step to step through callbacks: a sign-in stores the parent key,
 * which starts the download, which opens the wizard; the saved students start the grade sync,
 * whose success writes the set-up mark. Server, dialog and timer callbacks go through guard(),
 * later() or GuardedDialog, so that _life can cut them off. The table's handlers count on bind()
 * having just taken _model and _view.
 */
#include "controllers/FirstTimeSetup.h"

#include <algorithm>
#include <utility>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/GuardedDialog.h"
#include "controllers/IControllerSteps.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "controllers/SubscriptionSetupController.h"
#include "model/NetworkUtil.h"
#include "model/QVModel.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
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

// A missing key, a reply that is no object and a value of another type all read as false.
// {"success": "true"} holds a string, so it counts as a failure instead of throwing.
bool flag(const Json& reply, const char* key)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

// The same rule for strings: whatever is absent or no string gives an empty text, so {"status": 5}
// reads as "".
std::string text(const Json& reply, const char* key)
{
    if (!reply.is_object())
        return {};
    auto it = reply.find(key);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Messages may come from the server, so they are escaped before they enter a dialog; a "<" is then
// shown as a character and not read as markup.
std::string dialogText(std::string_view plain) { return AlertHtml::escape(plain); }

} // namespace

FirstTimeSetup::FirstTimeSetup(RoadContext& roads) : _roads(roads), _controller(&roads.steps()) {}

// Ended in the body, before the members are destroyed, so that a callback still waiting in the
// model or the run loop cannot reach a road that is half gone.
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
    // Built on the first call and shared by every set-up object in the process, so a source put in
    // it affects them all until it is emptied.
    static Seam<NetworkFactsSource> seam("FirstTimeSetup::networkFacts");
    return seam;
}

// Takes the model and view manager from its arguments and not from the controller. The old
// listener is dropped first, so a second call leaves one forgot-password answer, on the new view.
// A null view gets no listener, but the wizard's controller is still returned.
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

// Returns the timer's id so that the caller can clear it before it fires, as the splash and the
// log-out do with _dbUpgradeTimeout.
int FirstTimeSetup::later(int64_t ms, std::function<void()> fn)
{
    // The timer was set for the model and the view manager this set-up was
    // bound to; once the controller holds others it does nothing.
    return qv::later(_life, ms, [this, fn = std::move(fn)] {
        if (_roads.model() == _model && _roads.view() == _view)
            fn();
    });
}

// Null while no view manager is bound or no popup manager exists, so callers test the result
// before they use it.
std::shared_ptr<PopupManager> FirstTimeSetup::popups() const
{
    return _view && PopupManager::exists() ? _view->getPopupManager() : nullptr;
}

// Does nothing when no popup is active, so each step can call it without knowing whether a dialog
// came before.
void FirstTimeSetup::removePopup()
{
    if (auto shown = popups(); shown && shown->isActive())
        RoadAlerts(_view).remove();
}

// runMember() asks readyForRow() before it calls any of these members. wireRows() takes the first
// row of a name only, so a second row for an event listed here would have no effect.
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

// Answers true in every case: the road never holds a row back and uses the question only to
// refresh its model and view manager.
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

// The work runs when the controller calls back, so processFirstTimeSubmit() looks the form up
// again and does not count on the one that sent the event.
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
    // An upgrade check still waiting is replaced, so showing the splash twice within a second
    // leads to one check. An id of 0 means that none is pending.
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
    // Locked against a second submit while the request is out. A failure has to end in
    // returnFromFirstTimeLoginError(), which unlocks the form; otherwise the parent could not try
    // again.
    form->lock(true);
    if (!_model->isOnline()) {
        Debug::msg("first time submit not connected");
        RoadAlerts(_view).message(std::string(UIMessages::ERROR_PARENT_LOGIN_OFFLINE),
                               guard([this] { returnFromFirstTimeLoginError(); }));
        RoadAlerts(_view).errorCode("a", 1);
        return;
    }
    Debug::msg("first time submit connected");
    RoadAlerts(_view).loading(true);
    // Kept in memory only, for the parent checks later in this run.
    _model->setLastParentPassword(form->getPassword());
    // A reply that never comes counts as an offline one.
    _wait = BoundedWait::start(SERVER_WAIT_MS, guard([this] {
        _model->forceOnlineCheck();
        // The made-up reply has the shape of a server's, so a timeout takes the same failure path
        // as an answer and needs no handling of its own.
        parentLoginFirstTimeCallback(Json{{"success", false}, {"status", "CONDITION_OFFLINE"}});
    }));
    // The reply holds its own wait, because _wait is replaced at the next attempt. If 15000 ms
    // pass and the reply comes after 16000, settle() on that wait refuses it and the parent sees
    // one outcome, not two.
    auto wait = _wait;
    _model->commLoginParentByEmail(form->getEmail(), form->getPassword(), guard([this, wait](const Json& reply) {
        if (wait->settle())
            parentLoginFirstTimeCallback(reply);
    }));
}

void FirstTimeSetup::parentLoginFirstTimeCallback(const Json& reply)
{
    RoadAlerts(_view).loading(false);
    if (!flag(reply, "success")) {
        // Tells a lost connection from a refused sign-in. The timeout's CONDITION_OFFLINE counts
        // as offline even if the model says it is online; any other failure gets the Try Again
        // dialog and code "b" in place of "a".
        if (!_model->isOnline() || text(reply, "status") == "CONDITION_OFFLINE") {
            RoadAlerts(_view).message(std::string(UIMessages::ERROR_PARENT_LOGIN_OFFLINE),
                                   guard([this] { returnFromFirstTimeLoginError(); }));
            RoadAlerts(_view).errorCode("a", 1);
            return;
        }
        auto p =
            GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, [this] { returnFromFirstTimeLoginError(); }});
        p.header = "oops";
        p.footer = true;
        RoadAlerts(_view).dialog(dialogText(UIMessages::ERROR_PARENT_FIRST_LOGIN), true, p);
        RoadAlerts(_view).errorCode("b", 1);
        return;
    }
    if (auto shown = popups())
        shown->showKeyboardIcon(false);
    Debug::msg("first time login success");
    if (auto login = _view->getLoginView())
        login->exitFirstTimeScreen();
    // The download starts from the store's callback, once the write has reported back; the write's
    // result does not change the path.
    _model->setKey(PARENT_KEY, text(reply, "parentkey"), guard([this](bool) { savedParentKey(); }));
}

void FirstTimeSetup::returnFromFirstTimeLoginError()
{
    auto shown = popups();
    // Asked before removePopup(), while the popup that hid the keyboard can still answer. Outside
    // the desktop version the keyboard is restored in every case.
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
    // Shared by three failures: offline at the start, no reply in time and a reply without
    // success. It holds a bare this, so the later two call it only from inside a guarded callback.
    auto fail = [this] {
        removePopup();
        auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_OK, [this] { removePopup(); }});
        p.header = "oops";
        RoadAlerts(_view).dialog(dialogText(UIMessages::FAIL_FORGOT_PARENT_PASSWORD), true, p);
        RoadAlerts(_view).errorCode("a", 1);
    };
    if (!_model->isOnline()) {
        fail();
        return;
    }
    RoadAlerts(_view).loading(true);
    auto wait = BoundedWait::start(SERVER_WAIT_MS, guard([this, fail] {
        RoadAlerts(_view).loading(false);
        fail();
    }));
    _model->commForgotParentPassword(form->getEmail(), guard([this, wait, fail](const Json& reply) {
        if (!wait->settle())
            return;
        RoadAlerts(_view).loading(false);
        // The neutral text only when the request went through; a failure says so.
        if (!flag(reply, "success")) {
            fail();
            return;
        }
        RoadAlerts(_view, popups()).forgotParentPasswordSuccess(true, GuardedDialog(_life).guard([this] { removePopup(); }));
    }));
}

// ---- Account data and the wizard

void FirstTimeSetup::savedParentKey()
{
    // Also the target of Try Again. The download and the timer compete for one wait, and both end
    // in startSubscriptionView(), the timer with a failure text.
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
        // Try Again repeats the download only: the parent key is already stored, so no new sign-in
        // is needed.
        showSetupTryAgain(guard([this] { savedParentKey(); }), message);
        return;
    }
    removePopup();
    _view->addSubscriptionsView();
}

void FirstTimeSetup::showSetupTryAgain(std::function<void()> onTryAgain, const std::string& message,
                                       std::function<void()> onSecond, const std::string& secondLabel)
{
    // Without a second action the button logs out, which matches its default label "Logout".
    // allGradesSynced() gives neither action nor text, so its dialog offers the log-out and shows
    // the offline text.
    if (!onSecond)
        onSecond = [this] { eventSetupLogout(); };
    auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, std::move(onTryAgain)},
                                         {secondLabel, std::move(onSecond)});
    p.header = "oops";
    p.footer = true;
    RoadAlerts(_view).dialog(dialogText(message.empty() ? UIMessages::ALERT_OFFLINE_CONFIG_CALL : message), true, p);
    RoadAlerts(_view).errorCode("a", 1);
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
    // The synchronisation follows whether or not the claim succeeded, so kept rows cannot stop the
    // set-up.
    db->claimRowsKeptFromDamagedFiles(guard([this](bool) { syncStudentGrades(); }));
}

void FirstTimeSetup::syncStudentGrades()
{
    RoadAlerts(_view).wait("Syncing");
    auto grades = _model->getGradeData();
    if (!grades)
        return;
    // Listeners of an earlier run are dropped, or each progress event would update the wait text
    // twice.
    _gradeListeners.clear();
    _gradeSyncRetry = false;
    // The listeners hang on the grade data itself; a shared pointer captured in them would keep
    // that object alive through its own listeners.
    std::weak_ptr<GradeData> weak = grades;
    auto studentText = [weak] {
        auto g = weak.lock();
        return "Syncing info for " + (g ? g->currentStudentSyncing() : std::string()) + "\n ";
    };
    _gradeListeners.listen(*grades, std::string(GradeData::EVENT_SYNCING_STUDENT),
                           [this, studentText](platform::Event&) { RoadAlerts(_view).updateWait(studentText()); });
    _gradeListeners.listen(*grades, std::string(GradeData::EVENT_SYNCING_PROGRESS),
                           [this, weak, studentText](platform::Event&) {
                               auto g = weak.lock();
                               // No progress yet counts as 0, and the cast drops a fraction. For a
                               // student Ann at 42.9 the text becomes "Syncing info for Ann", then
                               // "42 %" on a second line.
                               const int percent = g && g->syncProgress() ? static_cast<int>(*g->syncProgress()) : 0;
                               RoadAlerts(_view).updateWait(studentText() + std::to_string(percent) + " %");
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
    RoadAlerts(_view).loading(true);
    // The mark is written only after a successful sync, so a failed one leaves the key untouched.
    // Its value is the current time as whole-number text.
    _model->setKey(CONFIG_TABLES_KEY, std::to_string(static_cast<long long>(TimeStamp::now())),
                   guard([this](bool) { finishUpSelectorForm(); }));
}

// Empties the grades before it asks again, so the new sync does not build on a partial one.
// Another failure returns to allGradesSynced() and its dialog, so the parent can repeat this
// without limit.
void FirstTimeSetup::tryGradeSyncAgain()
{
    removePopup();
    auto grades = _model->getGradeData();
    if (!grades)
        return;
    // The sketches stay: those kept from a damaged file exist nowhere else,
    // and the server's come again anyway.
    grades->clearGradeData(guard([this](bool) {
        RoadAlerts(_view).wait("Retry Syncing");
        _gradeSyncRetry = true;
        _model->getGradeData()->syncAllStudentGrades(guard([this](bool ok) { allGradesSynced(ok); }));
    }), false);
}

void FirstTimeSetup::finishUpSelectorForm()
{
    auto config = _model->getCourseConfigData();
    // Serves as the callback of the course tables and, when there is no course configuration, is
    // called directly, so both ways end at the app set-up.
    auto built = guard([this](bool) {
        RoadAlerts(_view).loading(false);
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

// ---- Log-out

void FirstTimeSetup::eventSetupLogout()
{
    // A waiting upgrade check would otherwise run against the database that is about to be wiped.
    auto* loop = platform::RunLoop::currentOrNull();
    if (loop && _dbUpgradeTimeout)
        loop->clearTimer(_dbUpgradeTimeout);
    _dbUpgradeTimeout = 0;
    removePopup();
    auto db = QVModel::getDB();
    if (!db)
        return;
    // The listener is in place before resetApp(), so the wipe event is caught even if it comes
    // during that call. Clearing first keeps a repeated log-out from answering it twice.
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
    // Listens before createTables() for the same reason, and the resetting mark is set before the
    // tables are made.
    _dbListeners.listen(*db, std::string(Database::EVENT_DATABASE_INITIALIZED),
                        [this](platform::Event&) { eventLocalDatabaseInitializedAfterReset(); });
    db->setResettingDB(true);
    db->createTables();
}

void FirstTimeSetup::eventLocalDatabaseInitializedAfterReset()
{
    removePopup();
    RoadAlerts(_view).loading(false);
    // One answer per reset: a later initialisation of the database must not send the user back to
    // the login.
    _dbListeners.clear();
    if (_controller)
        _controller->setDatabasesReady(true);
    // Three cases: a login screen on top switches to its form in place, an empty stack gets a new
    // login screen, and any other screen is removed to uncover the one beneath.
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
    // The source tells which form last asked for the keyboard. Anything but the first login goes
    // to the wizard's current form, where a missing screen, form or container means nothing
    // happens.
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
