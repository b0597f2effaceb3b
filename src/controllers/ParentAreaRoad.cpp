/*
 * Runs the parent area: its opening, the parent's sign-in, the choice of the first page, the
 * forgotten password, the change of passwords and the way out. The EVENTS table leads view events
 * to the handlers, which look up the shown screen again because it may change while a reply or a
 * delay is pending. Late callbacks are guarded by _life, and the login, reset and password
 * requests race a BoundedWait, where settle() lets either the reply or the timeout act. The
 * signed-in state and the return flags are kept in the model and the controller, so they outlast
 * the screens.
 */
#include "controllers/ParentAreaRoad.h"

#include <string>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/GuardedDialog.h"
#include "controllers/ISetupLogout.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/AlertHtml.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "utils/SoftKeyboardSource.h"
#include "utils/TimerLock.h"
#include "views/QVView.h"
#include "views/screens/ChangePasswordForm.h"
#include "views/screens/ChangePasswordListScreen.h"
#include "views/screens/parent/ChangePasswordView.h"
#include "views/screens/LoginView.h"
#include "views/screens/StudentLoginSelectorScreen.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

using E = QVEvents;

// What the parent can do when this device lost the parent's e-mail address.
constexpr std::string_view PARENT_KEY_MISSING =
    "parent info missing from device! Go Back, and reset the app from the set-up to sign in with your e-mail "
    "address again.";

// Whether the login form gets its full keyboard back, or the icon in its place.
bool keyboardRestore(const RoadContext& roads)
{
    // False comes out on the desktop build alone, when no popup manager asks for the keyboard
    // back; other builds get true in any case.
    return (PopupManager::exists() && roads.popups() && roads.popups()->isKeyboardRestoreRequired()) ||
           !Config::DESKTOP_VERSION;
}

} // namespace

const EventTable<ParentAreaRoad> ParentAreaRoad::EVENTS = {
    {E::EVENT_VIEW_PARENT_CREATION_COMPLETE, &ParentAreaRoad::creationComplete},
    {E::EVENT_VIEW_PARENT_INITIALIZED, &ParentAreaRoad::initialized},
    {ParentView::RETURNED_EVENT, &ParentAreaRoad::returned},
    {E::EVENT_VIEW_PARENT_GOTO_LOGIN, &ParentAreaRoad::gotoLogin},
    {E::EVENT_VIEW_PARENT_LOGIN_SUBMIT, &ParentAreaRoad::loginSubmit},
    {E::EVENT_VIEW_PARENT_LOGIN_BACK, &ParentAreaRoad::leaveArea},
    {E::EVENT_VIEW_PARENT_GOTO_HOME, &ParentAreaRoad::gotoHome},
    {E::EVENT_VIEW_PARENT_FORGOT_PASSWORD, &ParentAreaRoad::forgotPassword},
    {E::EVENT_VIEW_PARENT_BACK_TO_HOME, &ParentAreaRoad::backToHome},
    {E::EVENT_VIEW_PARENT_LINK_PASSWORD, &ParentAreaRoad::linkPassword},
    {E::EVENT_VIEW_CHANGE_PASSWORD_LIST_CREATION_COMPLETE, &ParentAreaRoad::passwordListCreated},
    {E::EVENT_VIEW_STUDENT_PASSWORD_CHANGE, &ParentAreaRoad::passwordListSelect},
    {E::EVENT_VIEW_CHANGE_PASSWORD_SUBMIT, &ParentAreaRoad::passwordSubmit},
    {E::EVENT_VIEW_CHANGE_PASSWORD_BACK, &ParentAreaRoad::passwordBack},
    {E::EVENT_VIEW_CHANGE_PASSWORD_EXIT, &ParentAreaRoad::passwordExit},
    {E::EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE, &ParentAreaRoad::passwordListResize},
    // Relayed for listeners of their own.
    {E::EVENT_VIEW_PARENT_LINK_SCHOOLYEAR},
    {E::EVENT_VIEW_PARENT_RESIZE},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_CHANGE},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_CONFIRM},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_CONFIRM_NO},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_CONFIRM_YES},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_PASSWORD},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_PASSWORD_CANCEL},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_PASSWORD_CONFIRM},
    {E::EVENT_VIEW_PARENT_SCHOOL_YEAR_STUDENTS_SUBMIT},
};

// The selector's Parent entry, opened by the student login road through its link; the
// keyboard icon and the close of a communication error's alert, by the controller.

ParentAreaRoad::ParentAreaRoad(RoadContext& roads) : _controller(roads.steps()), _area(roads.steps()) {}

// Timers, alerts and requests may still hold callbacks that captured this road. Ending _life turns
// them off, so that none runs on a destroyed object.
ParentAreaRoad::~ParentAreaRoad() { _life.end(); }

// Ties the delay to _life, which is why the functions passed to it may capture this without a
// guard of their own. The qv:: prefix is needed because the member hides the free function of the
// same name.
void ParentAreaRoad::later(int64_t ms, std::function<void()> fn) { qv::later(_life, ms, std::move(fn)); }

void ParentAreaRoad::showParentView(platform::Event&)
{
    // Offline, the area does not open. Closing the alert frees the student selector on the login
    // screen, so that another entry can be chosen.
    if (!_controller.model()->isOnline()) {
        _controller.roads().alerts().message(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE), _life.guard([this] {
            if (PopupManager::exists())
                _controller.roads().alerts().remove();
            auto login = _controller.view()->getLoginView();
            if (auto selector = login ? login->getStudentLoginScreen() : nullptr)
                selector->lock(false);
        }));
        _controller.roads().alerts().errorCode("a", 1);
        return;
    }
    _controller.roads().alerts().loading(true);
    // Adding the view hands over to its own events: creationComplete() starts it and initialized()
    // then picks the page.
    later(OPEN_DELAY_MS, [this] {
        _controller.roads().alerts().loading(false);
        _controller.view()->addView<ParentView>();
    });
}

void ParentAreaRoad::creationComplete(platform::Event&)
{
    if (auto view = _area.parentView())
        view->initParentView();
}

void ParentAreaRoad::initialized(platform::Event&)
{
    auto view = _area.parentView();
    if (!view)
        return;
    // Only a parent signed in this run comes back in without the password.
    const bool signedIn = _controller.model()->isParentLoggedIn();
    auto accounts = _controller.model()->getStudentSubscriptionData();
    // The return marks are copied first and cleared right after, before any of the early returns
    // below. One return is thus answered once, and a later opening of the area does not mistake
    // itself for it.
    const bool fromBooks = _controller.returningFromEBook();
    const bool fromPasswords = _controller.returningFromChangePassword();
    const bool fromSetup = accounts && accounts->setupFromParentView();
    _controller.setReturningFromEBook(false);
    _controller.setReturningFromChangePassword(false);
    if (accounts) {
        accounts->setSetupFromParentView(false);
        accounts->setShortcutDialogShown(false);
        accounts->setStudentAdded(false);
        // Were this mark left set, chooseFirstPanel() would skip the set-up for an enrolment that
        // waits for a student.
        accounts->setParentHomeSetupShortcut(false);
    }
    // A return from the books goes before the other two when several marks are set. Without
    // account data there is no student list to hand over, so the case falls through to the tests
    // below.
    if (signedIn && fromBooks && accounts) {
        view->setStudentListRenderData(accounts->getSubscribedStudentsOnDevice());
        view->gotoAnswerKey();
        return;
    }
    if (signedIn && (fromPasswords || fromSetup)) {
        gotoParentHome();
        return;
    }
    // The marks alone do not open the area: a return without a signed-in parent ends at the
    // password form as well.
    view->gotoLoginScreen();
}

void ParentAreaRoad::gotoLogin(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenLogin())
        view->getScreenLogin()->layout();
}

void ParentAreaRoad::loginSubmit(platform::Event&)
{
    auto view = _area.parentView();
    auto form = view ? view->getScreenLogin() : nullptr;
    // The view can still hold a form that has left the screen, so a null test alone would let a
    // late submit through.
    if (!form || form->exited())
        return;
    // A second Next inside the lock is dropped and leaves the form as it was,
    // its keyboard too: locking first would keep it locked for good, Back included.
    if (TimerLock::isLocked()) {
        form->showSoftKeyboard(keyboardRestore(_controller.roads()));
        return;
    }
    form->lock(true);
    // On the offline path the form is freed at once, while this lock goes on dropping a quick
    // second Next.
    TimerLock::startLock(SUBMIT_LOCK_MS);
    if (!_controller.model()->isOnline()) {
        showOffline();
        form->lock(false);
        return;
    }
    // From here the steps run one after another, each started by the callback of the one before:
    // the download, the load, withParentKey() and the login request. The popup stays up until
    // loginReply() or an early way out of withParentKey() closes it.
    _controller.roads().alerts().loading(true);
    // Whatever the download says, the accounts are read back before the key.
    _controller.model()->downloadSubscriptions(_life.guard([this](bool, const std::string&) {
        auto accounts = _controller.model()->getStudentSubscriptionData();
        // Without account data there is nothing to load, yet a key stored on the device can still
        // be enough to sign in.
        if (!accounts) {
            withParentKey();
            return;
        }
        accounts->loadAndNotify(_life.guard([this](bool) { withParentKey(); }));
    }));
}

void ParentAreaRoad::keyboardIcon(platform::Event&)
{
    // The icon stands for the keyboard on the desktop build and after the
    // keyboard's own Close: its tap opens the keyboard of the form shown.
    if (SoftKeyboardSource::source == SoftKeyboardSource::CHANGE_PASSWORDS) {
        auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
        if (auto form = screen ? screen->getChangePasswordForm() : nullptr; form && !form->exited())
            form->showSoftKeyboard(true);
        // Stops here even when no password form is open, so the tap does not fall through to the
        // login form.
        return;
    }
    auto view = _area.parentView();
    if (auto form = view ? view->getScreenLogin() : nullptr; form && !form->exited())
        form->showSoftKeyboard(true);
}

void ParentAreaRoad::commErrorAcknowledged(platform::Event&)
{
    // Whatever the failed command had locked takes input again.
    auto view = _area.parentView();
    if (!view)
        return;
    // Nothing passed in tells which command failed, so the login form and the gradebook are both
    // freed, each if it is there.
    if (auto form = view->getScreenLogin(); form && !form->exited())
        form->lock(false);
    if (auto gradebook = view->getGradebookScreen())
        gradebook->block(false);
}

void ParentAreaRoad::returned(platform::Event&)
{
    // The area stays under the books instead of being made again: after
    // either book the parent finds the answer-key page on a fresh holder,
    // the old panel having taken itself off on the way out.
    auto view = _area.parentView();
    auto accounts = _controller.model()->getStudentSubscriptionData();
    // The area may show again for other reasons than a closed book; without the mark its page is
    // left as it is.
    if (!view || !_controller.returningFromEBook())
        return;
    // Cleared before the sign-in test, so that a return turned away there is not picked up by a
    // later one.
    _controller.setReturningFromEBook(false);
    if (!_controller.model()->isParentLoggedIn() || !accounts)
        return;
    view->setStudentListRenderData(accounts->getSubscribedStudentsOnDevice());
    // The page opens in the reset's callback, once the old form is out of the way. The weak
    // pointer keeps that pending callback from holding a removed area alive or opening a page on
    // it.
    std::weak_ptr<ParentView> weak = view;
    view->resetFormAndThenCall(_life.guard([weak] {
        if (auto again = weak.lock())
            again->gotoAnswerKey();
    }));
}

void ParentAreaRoad::withParentKey()
{
    _controller.model()->getKey("parentkey", _life.guard([this](std::string key) {
        auto view = _area.parentView();
        auto form = view ? view->getScreenLogin() : nullptr;
        // The parent may have left the form during the download. The popup raised by loginSubmit()
        // still has to close.
        if (!form || form->exited()) {
            _controller.roads().alerts().loading(false);
            return;
        }
        // The key is the parent's e-mail address, and a stored "NONE" counts as no key. With
        // "NONE" stored and an address in the parent record, that address replaces it and the
        // login goes on; with no address either, the same test below matches and the form explains
        // what to do.
        if (key.empty() || key == "NONE") {
            // The account's parent record still knows the address: the key
            // is stored again and the parent signs in with it.
            auto accounts = _controller.model()->getStudentSubscriptionData();
            auto parent = accounts ? accounts->getParentData() : nullptr;
            if (parent && !parent->email.empty()) {
                key = parent->email;
                _controller.model()->setKey("parentkey", key);
            }
        }
        if (key.empty() || key == "NONE") {
            // Not a dead end: the form opens again and says what to do.
            _controller.roads().alerts().loading(false);
            // The form is still locked from loginSubmit(); loginErrorClosed() frees it when the
            // alert is closed.
            form->setPasswordLabel(std::string(PARENT_KEY_MISSING));
            _controller.roads().alerts().message(std::string(PARENT_KEY_MISSING),
                                                _life.guard([this] { loginErrorClosed(); }));
            return;
        }
        // afterSignIn() reads this key back to name the address in its alert.
        _controller.model()->setParentKey(key);
        // When the server stays silent for SERVER_WAIT_MS, a reply made here goes through
        // loginReply() like a real one. Its status leads to the offline message instead of the one
        // for a refused password.
        _wait = BoundedWait::start(SERVER_WAIT_MS, _life.guard([this] {
            _controller.model()->forceOnlineCheck();
            loginReply(Json{{"success", false}, {"status", "CONDITION_OFFLINE"}});
        }));
        // The reply keeps the wait of its own attempt. By the time it comes, _wait may hold the
        // wait of a later request, since passwordSubmit() uses the same member, and settling that
        // one would cut the wrong request short.
        auto wait = _wait;
        _controller.model()->commLoginParentByEmail(key, form->getPassword(),
                                                    _life.guard([this, wait](const Json& reply) {
                                                        if (wait->settle())
                                                            loginReply(reply);
                                                    }));
    }));
}

void ParentAreaRoad::loginReply(const Json& reply)
{
    // Comes before the tests of the form, so that the popup goes even when the parent has left the
    // page meanwhile.
    _controller.roads().alerts().loading(false);
    Debug::msg("parent STANDARD login callback");
    auto view = _area.parentView();
    auto form = view ? view->getScreenLogin() : nullptr;
    if (!view || !form || form->exited())
        return;
    if (!ParentAreaContext::replyFlag(reply, "success")) {
        // Either sign is enough for the offline message: the device's own state, or the status
        // that the timeout in withParentKey() puts in its reply. The remaining failures get the
        // alert with Try Again.
        if (!_controller.model()->isOnline() || ParentAreaContext::replyText(reply, "status") == "CONDITION_OFFLINE") {
            showOffline();
        } else {
            auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, [this] { loginErrorClosed(); }});
            p.header = "oops";
            p.footer = true;
            _controller.roads().alerts().dialog(AlertHtml::escape(UIMessages::ERROR_PARENT_LOGIN), true, p);
            _controller.roads().alerts().errorCode("b", 2);
        }
        // Frees the form for both kinds of failure while the alert is still up; loginErrorClosed()
        // later brings the keyboard back.
        form->lock(false);
        return;
    }
    // From here initialized() and returned() let the parent back in without the password, until
    // leaveArea() clears it.
    _controller.model()->setIsParentLoggedIn(true);
    // Kept for the change of passwords' check while the area is open.
    _controller.model()->setLastParentPassword(form->getPassword());
    if (PopupManager::exists()) {
        // The login form's keyboard and its icon belong to the popup manager, not to the form, so
        // the form's exit is not relied on to hide them.
        _controller.view()->getPopupManager()->showKeyboardIcon(false);
        _controller.view()->getPopupManager()->showFullKeyboard(false);
    }
    form->exit();
    // The first page is chosen in the callback, after the view has cleared the login form away.
    view->resetFormAndThenCall(_life.guard([this] { afterSignIn(); }));
}

void ParentAreaRoad::afterSignIn()
{
    // A changed e-mail address is told once, before anything else.
    _controller.model()->getKey(
        std::string(KeyValueStorageConstants::EMAIL_UPDATED), _life.guard([this](const std::string& v) {
            // Anything but YES, an empty value included, goes straight on to the first page.
            if (v != KeyValueStorageConstants::YES) {
                chooseFirstPanel();
                return;
            }
            // Stored before the alert is shown, so that it is not repeated at the next sign-in
            // even if the app ends while it is open.
            _controller.model()->setKey(std::string(KeyValueStorageConstants::EMAIL_UPDATED),
                                        std::string(KeyValueStorageConstants::NO));
            const RoadAlerts alerts = _controller.roads().alerts();
            alerts.alertEmailUpdated(_controller.model()->parentKey().value_or(""), _life.guard([this] {
                if (PopupManager::exists())
                    _controller.roads().alerts().remove();
                // Waits for the alert to be closed, because the choice may open a dialog or the
                // wizard itself.
                chooseFirstPanel();
            }));
        }));
}

void ParentAreaRoad::chooseFirstPanel()
{
    auto accounts = _controller.model()->getStudentSubscriptionData();
    // With no accounts there is nothing to choose by, and without the area gotoParentHome() does
    // nothing.
    if (!accounts || !_area.parentView()) {
        gotoParentHome();
        return;
    }
    // Two counts decide: the students on this device and the enrolments without a student. With 0
    // students and 1 enrolment the set-up opens as required. With 2 students and 1 enrolment it
    // opens as optional, and the shortcut mark makes a further call skip it. With 2 and 0 the home
    // page opens, and with 0 and 0 the alert below.
    const auto onDevice = accounts->getSubscribedStudentsOnDevice();
    const bool waiting = !accounts->getUnassignedSubscriptions().empty();
    if (waiting && !accounts->parentHomeSetupShortcut()) {
        // An enrolment waits for a student: the set-up comes first, required
        // when no student of the course is on this device.
        accounts->setForceSetupSubscription(onDevice.empty());
        accounts->setParentHomeSetupShortcut(!onDevice.empty());
        _area.startSetup();
        return;
    }
    if (onDevice.empty() && !waiting) {
        if (PopupManager::exists())
            _controller.roads().alerts().remove();
        auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_RESET_APP, [this] {
                                                  if (PopupManager::exists())
                                                      _controller.roads().alerts().remove();
                                                  // The log-out is done by another part of the
                                                  // controller, reached through a link that may be
                                                  // unset. The popup is closed first, so it does not
                                                  // stay over the screens that follow.
                                                  if (auto* setup = _controller.roads().links().setupLogout)
                                                      setup->logOutOfSetup();
                                                  else
                                                      RoadContext::unanswered("setupLogout", QVEvents::EVENT_SETUP_LOGOUT);
                                              }});
        p.header = "oops";
        p.layout = "small";
        p.footer = true;
        _controller.roads().alerts().dialog(AlertHtml::escape(UIMessages::NO_STUDENTS_ON_DEVICE.view()), true, p);
        // The code's last part tells two cases apart: "5" when the account has students but none
        // of them on this device, "4" when it has no students at all.
        const bool offDevice = !accounts->getAllSubscribedStudents().empty();
        _controller.roads().alerts().errorCode("d", 1, {offDevice ? "5" : "4"});
        return;
    }
    gotoParentHome();
}

void ParentAreaRoad::gotoParentHome()
{
    auto view = _area.parentView();
    if (!view)
        return;
    view->gotoParentHomeScreen(_controller.model()->getStudentSubscriptionData());
    // A home page that comes out blank is told to the parent after a short delay, and closing that
    // alert leaves the area the way Back on the login form does.
    if (!view->isBlank())
        return;
    later(BLANK_ALERT_DELAY_MS, [this] {
        _controller.roads().alerts().parentHomeIsBlank(GuardedDialog(_life).guard([this] {
            if (PopupManager::exists())
                _controller.roads().alerts().remove();
            // leaveArea() does not read its event; this one is made to fit the handler's
            // signature.
            platform::Event ok{std::string(QVEvents::EVENT_VIEW_PARENT_LOGIN_BACK)};
            leaveArea(ok);
        }));
    });
}

void ParentAreaRoad::gotoHome(platform::Event&)
{
    if (auto view = _area.parentView(); view && view->getScreenHome())
        view->getScreenHome()->layout();
}

void ParentAreaRoad::showOffline()
{
    // Shared by loginSubmit() and loginReply(), which free the form themselves; closing the alert
    // then goes through loginErrorClosed() for the keyboard.
    _controller.roads().alerts().message(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE),
                                        _life.guard([this] { loginErrorClosed(); }));
    _controller.roads().alerts().errorCode("a", 1);
}

void ParentAreaRoad::loginErrorClosed()
{
    // Asked before the alert is removed, because the answer comes from the popup manager, whose
    // state the removal may change.
    const bool restore = keyboardRestore(_controller.roads());
    if (PopupManager::exists())
        _controller.roads().alerts().remove();
    auto view = _area.parentView();
    if (auto form = view ? view->getScreenLogin() : nullptr; form && !form->exited()) {
        form->lock(false);
        form->showSoftKeyboard(restore);
    }
}

void ParentAreaRoad::leaveArea(platform::Event&)
{
    auto view = _area.parentView();
    if (!view)
        return;
    // Has to be read before the sign-in is cleared below; afterwards a signed-in parent's way out
    // would look like one from the password form.
    if (!_controller.model()->isParentLoggedIn())
        _controller.setReturningFromParentLogin(true);
    if (auto form = view->getScreenLogin())
        form->exit();
    if (PopupManager::exists()) {
        _controller.view()->getPopupManager()->showFullKeyboard(false);
        _controller.view()->getPopupManager()->showKeyboardIcon(false);
    }
    // With the sign-in cleared, the next opening of the area ends at the password form, whatever
    // return marks are set.
    _controller.model()->setIsParentLoggedIn(false);
    // Nothing of the parent's password outlives the area.
    _controller.model()->forgetParentPassword();
    _controller.setReturningFromChangePassword(false);
    // The area and the login screen under it go; after a visit to the set-up
    // wizard, the wizard and the area it was opened from go with them.
    auto& navigator = _controller.view()->getViewNavigator();
    // Emptying the whole stack fits either depth, with or without the wizard. The loop ends
    // because removeCurrentView() shortens the stack, and addLoginView() then starts from an empty
    // one.
    while (navigator.length() > 0)
        _controller.view()->removeCurrentView();
    _controller.view()->addLoginView();
}

// ---- Forgotten password

void ParentAreaRoad::forgotPassword(platform::Event&)
{
    // The first-run form's request is answered by the set-up; this one is the
    // area's password form's, and one request goes per tap.
    auto view = _area.parentView();
    if (auto form = view ? view->getScreenLogin() : nullptr; !form || form->exited())
        return;
    // One answer for three failures: no connection, no reply in time and a refused request.
    auto failed = [this] {
        _controller.roads().alerts().forgotPasswordServerError(_controller.roads().closePopup());
    };
    if (!_controller.model()->isOnline()) {
        failed();
        return;
    }
    auto accounts = _controller.model()->getStudentSubscriptionData();
    auto parent = accounts ? accounts->getParentData() : nullptr;
    const std::string address = parent ? parent->email : std::string();
    if (address.empty())
        return;
    _controller.roads().alerts().loading(true);
    // Kept in a local and not in _wait, so that this request does not replace the wait of a login.
    auto wait = BoundedWait::start(SERVER_WAIT_MS, _life.guard([this, failed] {
        _controller.roads().alerts().loading(false);
        failed();
    }));
    _controller.model()->commForgotParentPassword(address, _life.guard([this, wait, failed](const Json& reply) {
        // A reply that comes after the timeout is dropped, because the failure alert has been
        // shown by then.
        if (!wait->settle())
            return;
        _controller.roads().alerts().loading(false);
        // Only a request the server took counts as sent.
        if (!ParentAreaContext::replyFlag(reply, "success")) {
            failed();
            return;
        }
        _controller.roads().alerts().forgotParentPasswordSuccess(false, _controller.roads().closePopup());
    }));
}

// ---- Home

void ParentAreaRoad::backToHome(platform::Event&) { _area.returnHome(); }

// ---- Change of passwords

void ParentAreaRoad::linkPassword(platform::Event&)
{
    // The mark for the way back: passwordExit() looks for it once the area shows again, and
    // initialized() does if the area is made anew.
    _controller.setReturningFromChangePassword(true);
    _controller.view()->addView<ChangePasswordView>();
}

void ParentAreaRoad::passwordListCreated(platform::Event&)
{
    auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
    auto accounts = _controller.model()->getStudentSubscriptionData();
    if (screen && accounts)
        screen->showStudentsListScreen(accounts->getSubscribedStudentsOnDevice(), accounts);
}

void ParentAreaRoad::passwordListResize(platform::Event&)
{
    try {
        // An exception from the layout ends here with a log entry instead of passing out of the
        // event handler.
        if (auto screen = _controller.view()->activeViewAs<ChangePasswordView>())
            screen->resizeNow();
    } catch (const std::exception& error) {
        Debug::msg(std::string("Error resizing the change password list view class in "
                               "eventViewChangePasswordListResize: ") +
                       error.what(),
                   true);
    }
}

void ParentAreaRoad::passwordListSelect(platform::Event&)
{
    auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
    auto list = screen ? screen->getStudentsListScreen() : nullptr;
    if (!list)
        return;
    // Locked before the form opens, so that a second tap cannot choose another entry while it
    // comes in.
    list->lock(true);
    // Id 0 is not a student: it opens the form for the parent's own password. Other ids open the
    // student form, which then gets the user name from the selected entry.
    if (list->getSelectedID() == 0) {
        screen->showChangePasswordForm(true);
        return;
    }
    screen->showChangePasswordForm(false);
    if (auto form = screen->getChangePasswordForm(); form && list->getSelectedData())
        form->setStudentName(list->getSelectedData()->userName());
}

void ParentAreaRoad::passwordSubmit(platform::Event&)
{
    auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
    auto form = screen ? screen->getChangePasswordForm() : nullptr;
    auto list = screen ? screen->getStudentsListScreen() : nullptr;
    if (!form || form->exited() || TimerLock::isLocked())
        return;
    // Started after the tests above, so a submit that is dropped does not prolong the lock.
    TimerLock::startLock(SUBMIT_LOCK_MS);
    // The closure owns a share of the screen, so enabling it is valid even if the view has been
    // taken off the stack before the alert is closed.
    auto closeAlert = [screen, close = _controller.roads().closePopup()] {
        close();
        if (screen)
            screen->enable(true);
    };
    if (!form->isParentMode() && !form->isPasswordValid()) {
        _controller.roads().alerts().changePasswordMatchError(closeAlert);
        _controller.roads().alerts().errorCode("d", 4);
        return;
    }
    // The first field is checked on the device against the password kept at sign-in, so a wrong
    // one costs no request.
    if (form->isParentMode() && !_controller.model()->verifyParentPassword(form->getTextByIndex(0))) {
        _controller.roads().alerts().changePasswordExistingError(closeAlert);
        return;
    }
    if (!_controller.model()->isOnline()) {
        Debug::msg("change password not connected");
        _controller.roads().alerts().message(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE),
                                            _life.guard([this] { backToPasswordList(); }));
        _controller.roads().alerts().errorCode("a", 1);
        return;
    }
    auto accounts = _controller.model()->getStudentSubscriptionData();
    _controller.roads().alerts().loading(true);
    form->lock(true);
    // The mode is captured now because the form may be gone when the time runs out. The reply made
    // here carries no message, so both handlers end up showing "Unidentified error".
    _wait = BoundedWait::start(SERVER_WAIT_MS, _life.guard([this, parent = form->isParentMode()] {
        _controller.model()->forceOnlineCheck();
        const Json none{{"success", false}};
        if (parent)
            parentPasswordReply(none, {});
        else
            studentPasswordReply(none);
    }));
    // A copy for the reply, for the reason given in withParentKey(): the member may belong to
    // another request by then.
    auto wait = _wait;
    if (form->isParentMode()) {
        auto parent = accounts ? accounts->getParentData() : nullptr;
        // Copied before sending, so that the success branch stores the password that was sent and
        // not what the form holds later.
        const std::string next = form->getNewPassword();
        _controller.model()->commUpdateParentPassword(form->getCurrentPassword(), next, parent ? parent->id : -1,
                                                      _life.guard([this, wait, next](const Json& reply) {
                                                          if (wait->settle())
                                                              parentPasswordReply(reply, next);
                                                      }));
        return;
    }
    auto student = list ? list->getSelectedData() : nullptr;
    _controller.model()->commUpdateStudentPassword(form->getPassword(), student ? student->id : -1,
                                                   _life.guard([this, wait](const Json& reply) {
                                                       if (wait->settle())
                                                           studentPasswordReply(reply);
                                                   }));
}

void ParentAreaRoad::parentPasswordReply(const Json& reply, const std::string& newPassword)
{
    _controller.roads().alerts().loading(false);
    auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
    auto form = screen ? screen->getChangePasswordForm() : nullptr;
    if (form)
        form->lock(false);
    // The starting text is itself an error, so a reply without a text in data.Message, such as the
    // timeout's, ends in the alert.
    std::string answer = "ERR Unidentified error";
    if (auto data = reply.find("data"); data != reply.end() && data->is_object())
        if (auto m = data->find("Message"); m != data->end() && m->is_string())
            answer = m->get<std::string>();
    // When the message says ok but the flag does not, the flag wins. With "ok", a false flag and
    // the message "Locked", the answer becomes "ERR Locked" and is cut to "Locked" below.
    if (!ParentAreaContext::replyFlag(reply, "success") && answer == "ok")
        answer = "ERR " + ParentAreaContext::replyText(reply, "message");
    // Keeps the text after the first "ERR " and drops a second marker with what follows it. "ERR
    // Wrong passwordERR Wrong password" is cut at 4, the second marker is then found at 14, and
    // "Wrong password" is left.
    if (auto at = answer.find("ERR "); at != std::string::npos) {
        answer = answer.substr(at + 4);
        if (auto second = answer.find("ERR "); second != std::string::npos)
            answer = answer.substr(0, second);
    }
    // The lowered copy serves the comparison, so "OK" passes as well, while answer keeps its case
    // for the alert. The cast to unsigned char is needed because std::tolower is undefined for the
    // negative values that bytes above 127 have where char is signed.
    std::string lower = answer;
    for (auto& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "ok" && ParentAreaContext::replyFlag(reply, "success")) {
        _controller.roads().alerts().changeParentPasswordSuccess(_life.guard([this, newPassword] {
            // passwordSubmit() checks the next change against this value, so the old password
            // would be asked for if it were not replaced.
            _controller.model()->setLastParentPassword(newPassword);
            if (PopupManager::exists())
                _controller.roads().alerts().remove();
            backToPasswordList();
        }));
        return;
    }
    // A failed reply that says "ok" and has no message gives "ERR ", which the cut above turns
    // into an empty text.
    if (answer.empty())
        answer = "Unidentified error";
    const RoadAlerts alerts = _controller.roads().alerts();
    // The alert shows HTML, so the server's text is escaped: a < in it appears as a character and
    // is not read as markup.
    alerts.changePasswordServerError(AlertHtml::escape(answer), _controller.roads().closePopup());
}

void ParentAreaRoad::studentPasswordReply(const Json& reply)
{
    auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
    auto form = screen ? screen->getChangePasswordForm() : nullptr;
    if (!ParentAreaContext::replyFlag(reply, "success")) {
        // Refused or unanswered: nothing changed, and the form stays for another try.
        _controller.roads().alerts().loading(false);
        if (form)
            form->lock(false);
        std::string why = ParentAreaContext::replyText(reply, "message");
        const RoadAlerts alerts = _controller.roads().alerts();
        alerts.changePasswordServerError(AlertHtml::escape(why.empty() ? "Unidentified error" : why),
                                         _controller.roads().closePopup());
        return;
    }
    // The device signs students in offline: it takes the new password over
    // from the account data before it says the change is done.
    auto shown = [this] {
        // The popup raised by passwordSubmit() has stayed up through the download and the load,
        // and closes just before the notice.
        _controller.roads().alerts().loading(false);
        _controller.roads().alerts().message(std::string(UIMessages::SUCCESS_MATCH_PASSWORD),
                                            _life.guard([this] { backToPasswordList(); }));
    };
    // The order is the download, the load, then the notice. Without account data there is nothing
    // to load and the notice follows at once.
    auto downloaded = _life.guard([this, shown](bool, const std::string&) {
        auto accounts = _controller.model()->getStudentSubscriptionData();
        if (!accounts) {
            shown();
            return;
        }
        accounts->loadAndNotify(_life.guard([shown](bool) { shown(); }));
    });
    _controller.model()->downloadSubscriptions(downloaded, true);
}

void ParentAreaRoad::backToPasswordList()
{
    if (PopupManager::exists()) {
        _controller.roads().alerts().remove();
        _controller.view()->getPopupManager()->showKeyboardIcon(false);
        _controller.view()->getPopupManager()->showFullKeyboard(false);
    }
    auto screen = _controller.view()->activeViewAs<ChangePasswordView>();
    if (!screen)
        return;
    // A form that slides out brings the list back with its Back event.
    if (auto form = screen->getChangePasswordForm(); form && !form->exited()) {
        form->exit();
        // While the parent is signed in, the list is left to passwordBack(). Otherwise the code
        // goes on and shows it directly.
        if (_controller.model()->isParentLoggedIn())
            return;
    }
    // passwordListCreated() has handed the students over already; the calls that come back to the
    // list pass none.
    screen->showStudentsListScreen({}, nullptr);
}

void ParentAreaRoad::passwordBack(platform::Event&)
{
    if (auto screen = _controller.view()->activeViewAs<ChangePasswordView>())
        screen->showStudentsListScreen({}, nullptr);
}

void ParentAreaRoad::passwordExit(platform::Event&)
{
    // Without this test, a late exit event would take whatever other view is on top off the stack.
    if (!_controller.view()->activeViewAs<ChangePasswordView>())
        return;
    _controller.view()->removeCurrentView();
    // The area under the screen comes back as it was left, once the pop has
    // shown it: on its home page again, without the password, for the parent
    // signed in this run.
    auto tries = std::make_shared<int>(0);
    // The function refers to itself through a weak pointer, because a shared one would form a
    // cycle that is not freed. Between two runs the pending timer owns it, so it goes away once no
    // further run is planned.
    auto back = std::make_shared<std::function<void()>>();
    *back = [this, tries, weak = std::weak_ptr<std::function<void()>>(back)] {
        if (_area.parentView()) {
            if (_controller.model()->isParentLoggedIn() && _controller.returningFromChangePassword()) {
                // Cleared along with its use, so that a later opening of the area does not take
                // this return up again.
                _controller.setReturningFromChangePassword(false);
                _area.returnHome();
            }
            return;
        }
        // Counts the runs: after the 1st the counter is 1 and another is planned, after the 40th
        // it is 40 and the search stops. At 50 ms apart that gives the area about 2 seconds to
        // show.
        if (++*tries < 40)
            if (auto again = weak.lock())
                later(50, [again] { (*again)(); });
    };
    later(50, [back] { (*back)(); });
}

} // namespace qv
