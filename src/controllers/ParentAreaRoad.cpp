#include "controllers/ParentAreaRoad.h"

#include <string>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/ControllerRoads.h"
#include "controllers/QVController.h"
#include "model/QVModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/TimerLock.h"
#include "views/QVView.h"
#include "views/screens/LoginView.h"
#include "views/screens/StudentLoginSelectorScreen.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

using E = QVEvents;

// Sent by the parent area and the set-up wizard; not in the shared table yet.
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW";
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET";
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES = "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES";
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO = "EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO";

// What the parent can do when this device lost the parent's e-mail address.
constexpr std::string_view PARENT_KEY_MISSING =
    "parent info missing from device! Go Back, and reset the app from the set-up to sign in with your e-mail "
    "address again.";

bool flag(const Json& reply, const char* key)
{
    auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

std::string text(const Json& reply, const char* key)
{
    auto it = reply.find(key);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

const EventTable<ParentAreaRoad> ParentAreaRoad::EVENTS = {
    {E::EVENT_VIEW_PARENT_CREATION_COMPLETE, &ParentAreaRoad::creationComplete},
    {E::EVENT_VIEW_PARENT_INITIALIZED, &ParentAreaRoad::initialized},
    {E::EVENT_VIEW_PARENT_GOTO_LOGIN, &ParentAreaRoad::gotoLogin},
    {E::EVENT_VIEW_PARENT_LOGIN_SUBMIT, &ParentAreaRoad::loginSubmit},
    {E::EVENT_VIEW_PARENT_LOGIN_BACK, &ParentAreaRoad::leaveArea},
    {E::EVENT_VIEW_PARENT_GOTO_HOME, &ParentAreaRoad::gotoHome},
    // The panels still to come.
    {E::EVENT_VIEW_CHANGE_PASSWORD_LIST_CREATION_COMPLETE, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_STUDENT_PASSWORD_CHANGE, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_FORGOT_PASSWORD, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_BACK_TO_HOME, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_LINK_DEVICE, &ParentAreaRoad::onNotBuilt},
    {EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW, &ParentAreaRoad::onNotBuilt},
    {EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET, &ParentAreaRoad::onNotBuilt},
    {EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES, &ParentAreaRoad::onNotBuilt},
    {EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_SUBMIT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_LINK_GB, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_SELECT_STUDENT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_LINK_SETTINGS, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT_SUBMIT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_SETTINGS, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_SETTINGS_CONFIRM, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_LINK_PASSWORD, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_CHANGE_PASSWORD_SUBMIT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_CHANGE_PASSWORD_BACK, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_CHANGE_PASSWORD_EXIT, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY, &ParentAreaRoad::onNotBuilt},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY_ADDED, &ParentAreaRoad::onNotBuilt},
    // Relayed for listeners of their own.
    {E::EVENT_VIEW_GRADEBOOK_DETAILS_EDIT_DIALOG_CANCEL},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG_CHANGE},
    {E::EVENT_VIEW_GRADEBOOK_LESSON_DETAILS_EDIT_DIALOG_DELETE},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE_DIALOG},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE_DIALOG_CANCEL},
    {E::EVENT_VIEW_GRADEBOOK_SUMMARY_DELETE_DIALOG_SUBMIT},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY_BOOK_ADDED},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_CANCEL},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_CHANGE},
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
    {E::EVENT_VIEW_PARENT_SETTINGS_CHANGE_PASSWORD},
    {E::EVENT_VIEW_PARENT_SETTINGS_CONFIRM_PASSWORD},
};

// The selector's Parent entry, handed over by the student login road.
const EventTable<ParentAreaRoad> ParentAreaRoad::HANDED_OVER = {
    {E::EVENT_VIEW_STUDENT_SELECT_LOGIN, &ParentAreaRoad::showParentView},
};

ParentAreaRoad::~ParentAreaRoad() { _life.end(); }

void ParentAreaRoad::handleEvent(QVController& controller, std::string_view event, platform::Event& e)
{
    if (!runRow(*this, EVENTS, event, controller, e) && !runRow(*this, HANDED_OVER, event, controller, e))
        ControllerRoads::notBuilt("controller.parentArea", event);
}

void ParentAreaRoad::onNotBuilt(QVController&, platform::Event& e)
{
    ControllerRoads::notBuilt("controller.parentArea", e.type());
}

void ParentAreaRoad::later(int64_t ms, std::function<void()> fn)
{
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->setTimeout(ms, _life.guard(std::move(fn)));
}

std::shared_ptr<ParentView> ParentAreaRoad::parentView(QVController& c) const
{
    return c.view() ? c.view()->activeViewAs<ParentView>() : nullptr;
}

void ParentAreaRoad::showParentView(QVController& c, platform::Event&)
{
    if (!c.model()->isOnline()) {
        c.view()->addPopupMessage(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE), _life.guard([&c] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            auto login = c.view()->getLoginView();
            if (auto selector = login ? login->getStudentLoginScreen() : nullptr)
                selector->lock(false);
        }));
        c.view()->setDialogErrorCode("a", 1);
        return;
    }
    c.view()->addPopupLoadingAnimation();
    later(OPEN_DELAY_MS, [&c] {
        c.view()->removePopupLoadingAnimation();
        c.view()->addView<ParentView>();
    });
}

void ParentAreaRoad::creationComplete(QVController& c, platform::Event&)
{
    if (auto view = parentView(c))
        view->initParentView();
}

void ParentAreaRoad::initialized(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    if (!view)
        return;
    // Only a parent signed in this run comes back in without the password.
    if (c.model()->isParentLoggedIn() && c.returningFromChangePassword()) {
        c.setReturningFromChangePassword(false);
        gotoParentHome(c);
        return;
    }
    c.setReturningFromChangePassword(false);
    view->gotoLoginScreen();
}

void ParentAreaRoad::gotoLogin(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenLogin())
        view->getScreenLogin()->layout();
}

void ParentAreaRoad::loginSubmit(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    auto form = view ? view->getScreenLogin() : nullptr;
    if (!form || form->exited())
        return;
    form->lock(true);
    if (TimerLock::isLocked())
        return;
    TimerLock::startLock(SUBMIT_LOCK_MS);
    if (!c.model()->isOnline()) {
        showOffline(c);
        form->lock(false);
        return;
    }
    c.view()->addPopupLoadingAnimation();
    // Whatever the download says, the accounts are read back before the key.
    c.model()->downloadSubscriptions(_life.guard([this, &c](bool, const std::string&) {
        auto accounts = c.model()->getStudentSubscriptionData();
        if (!accounts) {
            withParentKey(c);
            return;
        }
        accounts->loadAndNotify(_life.guard([this, &c](bool) { withParentKey(c); }));
    }));
}

void ParentAreaRoad::withParentKey(QVController& c)
{
    c.model()->getKey("parentkey", _life.guard([this, &c](const std::string& key) {
        auto view = parentView(c);
        auto form = view ? view->getScreenLogin() : nullptr;
        if (!form || form->exited()) {
            c.view()->removePopupLoadingAnimation();
            return;
        }
        if (key.empty() || key == "NONE") {
            // Not a dead end: the form opens again and says what to do.
            c.view()->removePopupLoadingAnimation();
            form->setPasswordLabel(std::string(PARENT_KEY_MISSING));
            c.view()->addPopupMessage(std::string(PARENT_KEY_MISSING), _life.guard([this, &c] { loginErrorClosed(c); }));
            return;
        }
        _wait = BoundedWait::start(SERVER_WAIT_MS, _life.guard([this, &c] {
            c.model()->forceOnlineCheck();
            loginReply(c, Json{{"success", false}, {"status", "CONDITION_OFFLINE"}});
        }));
        auto wait = _wait;
        c.model()->commLoginParentByEmail(key, form->getPassword(), _life.guard([this, &c, wait](const Json& reply) {
            if (wait->settle())
                loginReply(c, reply);
        }));
    }));
}

void ParentAreaRoad::loginReply(QVController& c, const Json& reply)
{
    c.view()->removePopupLoadingAnimation();
    Debug::msg("parent STANDARD login callback");
    auto view = parentView(c);
    auto form = view ? view->getScreenLogin() : nullptr;
    if (!view || !form || form->exited())
        return;
    if (!flag(reply, "success")) {
        if (!c.model()->isOnline() || text(reply, "status") == "CONDITION_OFFLINE") {
            showOffline(c);
        } else {
            PopupDialog::Parameters p;
            p.label1 = std::string(UIMessages::BUTTON_TRY_AGAIN);
            p.callback1 = _life.guard([this, &c](platform::Event&) { loginErrorClosed(c); });
            p.header = "oops";
            p.footer = true;
            c.view()->addDialogMessage(AlertHtml::escape(UIMessages::ERROR_PARENT_LOGIN), true, p);
            c.view()->setDialogErrorCode("b", 2);
        }
        form->lock(false);
        return;
    }
    c.model()->setIsParentLoggedIn(true);
    // Kept for the change of passwords' check while the area is open.
    c.model()->setLastParentPassword(form->getPassword());
    if (PopupManager::exists()) {
        PopupManager::getInstance()->showKeyboardIcon(false);
        PopupManager::getInstance()->showFullKeyboard(false);
    }
    form->exit();
    view->resetFormAndThenCall(_life.guard([this, &c] { gotoParentHome(c); }));
}

void ParentAreaRoad::gotoParentHome(QVController& c)
{
    auto view = parentView(c);
    if (!view)
        return;
    view->gotoParentHomeScreen(c.model()->getStudentSubscriptionData());
    if (!view->isBlank())
        return;
    later(BLANK_ALERT_DELAY_MS, [this, &c] {
        PopupDialog::Parameters p;
        p.label1 = std::string(UIMessages::BUTTON_OK);
        p.callback1 = _life.guard([this, &c](platform::Event& e) {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            leaveArea(c, e);
        });
        p.header = "oops";
        c.view()->addDialogMessage(AlertHtml::escape(UIMessages::ERROR_BLANK_PARENT_HOME.view()), true, p);
        c.view()->setDialogErrorCode("e", 3);
    });
}

void ParentAreaRoad::gotoHome(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenHome())
        view->getScreenHome()->layout();
}

void ParentAreaRoad::showOffline(QVController& c)
{
    c.view()->addPopupMessage(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE),
                              _life.guard([this, &c] { loginErrorClosed(c); }));
    c.view()->setDialogErrorCode("a", 1);
}

void ParentAreaRoad::loginErrorClosed(QVController& c)
{
    const bool restore = (PopupManager::exists() && PopupManager::getInstance()->isKeyboardRestoreRequired()) ||
                         !Config::DESKTOP_VERSION;
    if (PopupManager::exists())
        PopupManager::getInstance()->removePopup();
    auto view = parentView(c);
    if (auto form = view ? view->getScreenLogin() : nullptr; form && !form->exited()) {
        form->lock(false);
        form->showSoftKeyboard(restore);
    }
}

void ParentAreaRoad::leaveArea(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    if (!view)
        return;
    if (!c.model()->isParentLoggedIn())
        c.setReturningFromParentLogin(true);
    if (auto form = view->getScreenLogin())
        form->exit();
    if (PopupManager::exists()) {
        PopupManager::getInstance()->showFullKeyboard(false);
        PopupManager::getInstance()->showKeyboardIcon(false);
    }
    c.model()->setIsParentLoggedIn(false);
    // Nothing of the parent's password outlives the area.
    c.model()->forgetParentPassword();
    c.setReturningFromChangePassword(false);
    c.view()->removeCurrentView();
    c.view()->removeCurrentView();
    c.view()->addLoginView();
}

} // namespace qv
