#include "controllers/ParentAreaRoad.h"

#include <string>

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/ControllerRoads.h"
#include "controllers/GradebookRoad.h"
#include "controllers/QVController.h"
#include "controllers/SubscriptionSetupController.h"
#include "model/QVModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "utils/SoftKeyboardSource.h"
#include "utils/TimerLock.h"
#include "views/QVView.h"
#include "views/screens/LoginView.h"
#include "views/screens/StudentLoginSelectorScreen.h"
#include "views/screens/SubscriptionsView.h"
#include "views/screens/parent/ParentHomeScreen.h"
#include "views/screens/parent/ParentLoginPasswordForm.h"
#include "views/screens/parent/ParentView.h"
#include "views/screens/ChangePasswordForm.h"
#include "views/screens/ChangePasswordListScreen.h"
#include "views/screens/ChangePasswordView.h"
#include "views/screens/parent/ParentAnswerKey.h"
#include "views/screens/parent/ParentDeviceStudents2.h"
#include "views/screens/parent/ParentSelectStudentGradeBook.h"
#include "views/screens/parent/ParentSettings.h"
#include "views/screens/parent/ParentSettingsSelectStudent.h"
#include "controllers/IDownloadController.h"
#include "downloading/DownloadController.h"
#include "events/WifiToggleEvent.h"
#include "model/NetworkUtil.h"
#include "model/data/Parent.h"
#include "model/data/StudentSubscription.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/KeyValueStorageConstants.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/GradeData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/shell/ScreenNavigator.h"
#include "popups/AlertUtil.h"

namespace qv {

namespace {

using E = QVEvents;

// Sent by the parent area and the set-up wizard; not in the shared table yet.
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW = "EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW";
constexpr std::string_view EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET = ParentDeviceStudents2::RESET_EVENT;
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES = SubscriptionSetupController::EVENT_SETUP_NOW_YES;
constexpr std::string_view EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO = SubscriptionSetupController::EVENT_SETUP_NOW_NO;

// What the parent can do when this device lost the parent's e-mail address.
constexpr std::string_view PARENT_KEY_MISSING =
    "parent info missing from device! Go Back, and reset the app from the set-up to sign in with your e-mail "
    "address again.";

constexpr std::string_view DEVICE_STUDENTS_NOT_SAVED =
    "The students on this device could not be changed: the device could not store them.\nWould you like to try "
    "again?";

bool flag(const Json& reply, const char* key)
{
    auto it = reply.find(key);
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

// Whether the login form gets its full keyboard back, or the icon in its place.
bool keyboardRestore()
{
    return (PopupManager::exists() && PopupManager::getInstance()->isKeyboardRestoreRequired()) ||
           !Config::DESKTOP_VERSION;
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
    {ParentView::RETURNED_EVENT, &ParentAreaRoad::returned},
    {E::EVENT_VIEW_PARENT_GOTO_LOGIN, &ParentAreaRoad::gotoLogin},
    {E::EVENT_VIEW_PARENT_LOGIN_SUBMIT, &ParentAreaRoad::loginSubmit},
    {E::EVENT_VIEW_PARENT_LOGIN_BACK, &ParentAreaRoad::leaveArea},
    {E::EVENT_VIEW_PARENT_GOTO_HOME, &ParentAreaRoad::gotoHome},
    {E::EVENT_VIEW_PARENT_FORGOT_PASSWORD, &ParentAreaRoad::forgotPassword},
    {E::EVENT_VIEW_PARENT_BACK_TO_HOME, &ParentAreaRoad::backToHome},
    {E::EVENT_VIEW_PARENT_LINK_SETTINGS, &ParentAreaRoad::linkSettings},
    {E::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT, &ParentAreaRoad::settingsSelectStudent},
    {E::EVENT_VIEW_PARENT_SETTINGS_SELECT_STUDENT_SUBMIT, &ParentAreaRoad::settingsSelectStudentSubmit},
    {E::EVENT_VIEW_PARENT_SETTINGS, &ParentAreaRoad::settings},
    {E::EVENT_VIEW_PARENT_SETTINGS_CONFIRM, &ParentAreaRoad::settingsConfirm},
    {WifiToggleEvent::TOGGLE, &ParentAreaRoad::wifiToggled},
    {E::EVENT_VIEW_PARENT_LINK_GB, &ParentAreaRoad::linkGradebook},
    {E::EVENT_VIEW_PARENT_SELECT_STUDENT, &ParentAreaRoad::selectStudent},
    {E::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT, &ParentAreaRoad::selectStudentSubmit},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY, &ParentAreaRoad::answerKey},
    {E::EVENT_VIEW_PARENT_ANSWER_KEY_ADDED, &ParentAreaRoad::answerKeyAdded},
    {E::EVENT_VIEW_PARENT_LINK_DEVICE, &ParentAreaRoad::linkDevice},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS, &ParentAreaRoad::deviceStudents},
    {E::EVENT_VIEW_PARENT_DEVICE_STUDENTS_SUBMIT, &ParentAreaRoad::deviceStudentsSubmit},
    {EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET, &ParentAreaRoad::resetApp},
    {E::EVENT_VIEW_PARENT_LINK_PASSWORD, &ParentAreaRoad::linkPassword},
    {E::EVENT_VIEW_CHANGE_PASSWORD_LIST_CREATION_COMPLETE, &ParentAreaRoad::passwordListCreated},
    {E::EVENT_VIEW_STUDENT_PASSWORD_CHANGE, &ParentAreaRoad::passwordListSelect},
    {E::EVENT_VIEW_CHANGE_PASSWORD_SUBMIT, &ParentAreaRoad::passwordSubmit},
    {E::EVENT_VIEW_CHANGE_PASSWORD_BACK, &ParentAreaRoad::passwordBack},
    {E::EVENT_VIEW_CHANGE_PASSWORD_EXIT, &ParentAreaRoad::passwordExit},
    {EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_NEW, &ParentAreaRoad::setupNew},
    {EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_YES, &ParentAreaRoad::setupYes},
    {EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_NO, &ParentAreaRoad::setupNo},
    {E::EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE, &ParentAreaRoad::passwordListResize},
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
    {E::EVENT_VIEW_POPUP_SOFT_KEYBOARD_ICON_BUTTON, &ParentAreaRoad::keyboardIcon},
};

ParentAreaRoad::~ParentAreaRoad() { _life.end(); }

void ParentAreaRoad::handleEvent(QVController& controller, std::string_view event, platform::Event& e)
{
    if (!runRow(*this, EVENTS, event, controller, e) && !runRow(*this, HANDED_OVER, event, controller, e))
        ControllerRoads::notBuilt("controller.parentArea", event);
}

void ParentAreaRoad::later(int64_t ms, std::function<void()> fn)
{
    qv::later(_life, ms, std::move(fn));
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
    const bool signedIn = c.model()->isParentLoggedIn();
    auto accounts = c.model()->getStudentSubscriptionData();
    const bool fromBooks = c.returningFromEBook();
    const bool fromPasswords = c.returningFromChangePassword();
    const bool fromSetup = accounts && accounts->setupFromParentView();
    c.setReturningFromEBook(false);
    c.setReturningFromChangePassword(false);
    if (accounts) {
        accounts->setSetupFromParentView(false);
        accounts->setShortcutDialogShown(false);
        accounts->setStudentAdded(false);
        accounts->setParentHomeSetupShortcut(false);
    }
    if (signedIn && fromBooks && accounts) {
        view->setStudentListRenderData(accounts->getSubscribedStudentsOnDevice());
        view->gotoAnswerKey();
        return;
    }
    if (signedIn && (fromPasswords || fromSetup)) {
        gotoParentHome(c);
        return;
    }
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
    // A second Next inside the lock is dropped and leaves the form as it was,
    // its keyboard too: locking first would keep it locked for good, Back included.
    if (TimerLock::isLocked()) {
        form->showSoftKeyboard(keyboardRestore());
        return;
    }
    form->lock(true);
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

void ParentAreaRoad::keyboardIcon(QVController& c, platform::Event&)
{
    // The icon stands for the keyboard on the desktop build and after the
    // keyboard's own Close: its tap opens the keyboard of the form shown.
    if (SoftKeyboardSource::source == SoftKeyboardSource::CHANGE_PASSWORDS) {
        auto screen = c.view()->activeViewAs<ChangePasswordView>();
        if (auto form = screen ? screen->getChangePasswordForm() : nullptr; form && !form->exited())
            form->showSoftKeyboard(true);
        return;
    }
    auto view = parentView(c);
    if (auto form = view ? view->getScreenLogin() : nullptr; form && !form->exited())
        form->showSoftKeyboard(true);
}

void ParentAreaRoad::returned(QVController& c, platform::Event&)
{
    // The area stays under the books instead of being made again: after
    // either book the parent finds the answer-key page on a fresh holder,
    // the old panel having taken itself off on the way out.
    auto view = parentView(c);
    auto accounts = c.model()->getStudentSubscriptionData();
    if (!view || !c.returningFromEBook())
        return;
    c.setReturningFromEBook(false);
    if (!c.model()->isParentLoggedIn() || !accounts)
        return;
    view->setStudentListRenderData(accounts->getSubscribedStudentsOnDevice());
    std::weak_ptr<ParentView> weak = view;
    view->resetFormAndThenCall(_life.guard([weak] {
        if (auto again = weak.lock())
            again->gotoAnswerKey();
    }));
}

void ParentAreaRoad::withParentKey(QVController& c)
{
    c.model()->getKey("parentkey", _life.guard([this, &c](std::string key) {
        auto view = parentView(c);
        auto form = view ? view->getScreenLogin() : nullptr;
        if (!form || form->exited()) {
            c.view()->removePopupLoadingAnimation();
            return;
        }
        if (key.empty() || key == "NONE") {
            // The account's parent record still knows the address: the key
            // is stored again and the parent signs in with it.
            auto accounts = c.model()->getStudentSubscriptionData();
            auto parent = accounts ? accounts->getParentData() : nullptr;
            if (parent && !parent->email.empty()) {
                key = parent->email;
                c.model()->setKey("parentkey", key);
            }
        }
        if (key.empty() || key == "NONE") {
            // Not a dead end: the form opens again and says what to do.
            c.view()->removePopupLoadingAnimation();
            form->setPasswordLabel(std::string(PARENT_KEY_MISSING));
            c.view()->addPopupMessage(std::string(PARENT_KEY_MISSING), _life.guard([this, &c] { loginErrorClosed(c); }));
            return;
        }
        c.model()->setParentKey(key);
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
    view->resetFormAndThenCall(_life.guard([this, &c] { afterSignIn(c); }));
}

void ParentAreaRoad::afterSignIn(QVController& c)
{
    // A changed e-mail address is told once, before anything else.
    c.model()->getKey(std::string(KeyValueStorageConstants::EMAIL_UPDATED), _life.guard([this, &c](const std::string& v) {
        if (v != KeyValueStorageConstants::YES) {
            chooseFirstPanel(c);
            return;
        }
        c.model()->setKey(std::string(KeyValueStorageConstants::EMAIL_UPDATED), std::string(KeyValueStorageConstants::NO));
        AlertUtil::alertEmailUpdated(c.model()->parentKey().value_or(""), _life.guard([this, &c] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            chooseFirstPanel(c);
        }));
    }));
}

void ParentAreaRoad::chooseFirstPanel(QVController& c)
{
    auto accounts = c.model()->getStudentSubscriptionData();
    if (!accounts || !parentView(c)) {
        gotoParentHome(c);
        return;
    }
    const auto onDevice = accounts->getSubscribedStudentsOnDevice();
    const bool waiting = !accounts->getUnassignedSubscriptions().empty();
    if (waiting && !accounts->parentHomeSetupShortcut()) {
        // An enrolment waits for a student: the set-up comes first, required
        // when no student of the course is on this device.
        accounts->setForceSetupSubscription(onDevice.empty());
        accounts->setParentHomeSetupShortcut(!onDevice.empty());
        startSetup(c);
        return;
    }
    if (onDevice.empty() && !waiting) {
        if (PopupManager::exists())
            PopupManager::getInstance()->removePopup();
        PopupDialog::Parameters p;
        p.label1 = std::string(UIMessages::BUTTON_RESET_APP);
        p.callback1 = _life.guard([&c](platform::Event&) {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            platform::Event logout{std::string(QVEvents::EVENT_SETUP_LOGOUT)};
            ControllerRoads::forward(ControllerRoads::Road::SetupWizard, c, QVEvents::EVENT_SETUP_LOGOUT, logout);
        });
        p.header = "oops";
        p.layout = "small";
        p.footer = true;
        c.view()->addDialogMessage(AlertHtml::escape(UIMessages::NO_STUDENTS_ON_DEVICE.view()), true, p);
        const bool offDevice = !accounts->getAllSubscribedStudents().empty();
        c.view()->setDialogErrorCode("d", 1, {offDevice ? "5" : "4"});
        return;
    }
    gotoParentHome(c);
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
    const bool restore = keyboardRestore();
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
    // The area and the login screen under it go; after a visit to the set-up
    // wizard, the wizard and the area it was opened from go with them.
    auto& navigator = c.view()->getViewNavigator();
    while (navigator.length() > 0)
        c.view()->removeCurrentView();
    c.view()->addLoginView();
}

// ---- Set-up of new students from the area

void ParentAreaRoad::setupNew(QVController& c, platform::Event&) { startSetup(c); }

void ParentAreaRoad::startSetup(QVController& c)
{
    auto accounts = c.model()->getStudentSubscriptionData();
    if (!accounts)
        return;
    // The wizard comes back to the area when it ends or the parent leaves it.
    accounts->setSetupFromParentView(true);
    c.view()->addSubscriptionsView();
}

void ParentAreaRoad::setupYes(QVController& c, platform::Event&)
{
    // The wizard asked already: it starts the set-up when it hears again that it is ready.
    auto accounts = c.model()->getStudentSubscriptionData();
    auto wizard = c.view()->getSubscriptionsView();
    if (!accounts || !wizard)
        return;
    accounts->setShortcutDialogShown(true);
    platform::Event again(std::string(QVEvents::EVENT_VIEW_SUBSCRIPTION_INITIALIZED), true);
    wizard->dispatchEvent(again);
}

void ParentAreaRoad::setupNo(QVController& c, platform::Event&) { c.view()->addView<ParentView>(); }

// ---- Forgotten password

void ParentAreaRoad::forgotPassword(QVController& c, platform::Event&)
{
    // The first-run form's request is answered by the set-up; this one is the
    // area's password form's, and one request goes per tap.
    auto view = parentView(c);
    if (auto form = view ? view->getScreenLogin() : nullptr; !form || form->exited())
        return;
    auto failed = [] {
        AlertUtil::forgotPasswordServerError([] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
        });
    };
    if (!c.model()->isOnline()) {
        failed();
        return;
    }
    auto accounts = c.model()->getStudentSubscriptionData();
    auto parent = accounts ? accounts->getParentData() : nullptr;
    const std::string address = parent ? parent->email : std::string();
    if (address.empty())
        return;
    c.view()->addPopupLoadingAnimation();
    auto wait = BoundedWait::start(SERVER_WAIT_MS, _life.guard([&c, failed] {
        c.view()->removePopupLoadingAnimation();
        failed();
    }));
    c.model()->commForgotParentPassword(address, _life.guard([&c, wait, failed](const Json& reply) {
        if (!wait->settle())
            return;
        c.view()->removePopupLoadingAnimation();
        // Only a request the server took counts as sent.
        if (!flag(reply, "success")) {
            failed();
            return;
        }
        AlertUtil::forgotParentPasswordSuccess(false, [] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
        });
    }));
}

// ---- Home

void ParentAreaRoad::backToHome(QVController& c, platform::Event&) { returnHome(c); }

void ParentAreaRoad::returnHome(QVController& c)
{
    if (PopupManager::exists())
        PopupManager::getInstance()->removePopup();
    if (auto view = parentView(c))
        view->returnToParentHome(c.model()->getStudentSubscriptionData());
}

// ---- Settings

void ParentAreaRoad::linkSettings(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    auto accounts = c.model()->getStudentSubscriptionData();
    if (!view || !accounts)
        return;
    auto students = accounts->getSubscribedStudentsOnDevice();
    view->setStudentListRenderDataSettings(students);
    if (students.size() == 1) {
        showParentSettings(c, students.front());
        return;
    }
    view->gotoSettingsSelectStudent(students, accounts);
}

void ParentAreaRoad::settingsSelectStudent(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenSettingsSelectStudent())
        view->getScreenSettingsSelectStudent()->layout();
}

void ParentAreaRoad::settingsSelectStudentSubmit(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    auto choice = view ? view->getScreenSettingsSelectStudent() : nullptr;
    if (auto student = choice ? choice->getSelectedStudent() : nullptr)
        showParentSettings(c, student);
}

void ParentAreaRoad::showParentSettings(QVController& c, std::shared_ptr<StudentSubscription> student)
{
    if (auto view = parentView(c))
        view->gotoSettingsOneStudent(std::move(student), NetworkUtil::getInstance().hasMobileDataConnection());
}

void ParentAreaRoad::settings(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenSettings())
        view->getScreenSettings()->init();
}

void ParentAreaRoad::settingsConfirm(QVController& c, platform::Event&)
{
    if (PopupManager::exists())
        PopupManager::getInstance()->removePopup();
    auto view = parentView(c);
    auto panel = view ? view->getScreenSettings() : nullptr;
    if (!panel) {
        returnHome(c);
        return;
    }
    auto record = panel->getStudentData();
    // Nothing is stored for a parent who may not change these settings.
    if (!panel->parentHasWriteAccess() || !record) {
        returnHome(c);
        return;
    }
    auto queue = std::make_shared<std::vector<std::shared_ptr<StudentSubscription>>>();
    if (!panel->allStudents()) {
        queue->push_back(record);
    } else {
        // "Modify All": the parent's settings go to each student of this
        // device; each keeps the choices that are the student's own.
        const UserPreference chosen = UserPreference::fromURLEncodedJSON(record->preferencesRawData);
        for (const auto& student : panel->deviceStudents()) {
            if (!student)
                continue;
            UserPreference prefs = UserPreference::fromURLEncodedJSON(student->preferencesRawData);
            prefs.setHintsAssignment(chosen.hintsAssignment());
            prefs.setHintsQuiz(chosen.hintsQuiz());
            prefs.setAnimationHintsParent(chosen.animationHintsParent());
            prefs.setSecondChanceAssignment(chosen.secondChanceAssignment());
            prefs.setSecondChanceQuiz(chosen.secondChanceQuiz());
            prefs.setScratchPadAllow(chosen.scratchPadAllow());
            prefs.setCompletionOrder(chosen.completionOrder());
            prefs.setLessonsPerDay(chosen.lessonsPerDay());
            prefs.setWallpapersAllowed(chosen.wallpapersAllowed());
            prefs.setMessagesAllowed(chosen.messagesAllowed());
            prefs.setStickersDisabled(chosen.stickersDisabled());
            prefs.setGender(chosen.gender());
            student->preferencesRawData = prefs.getEncodedJSON();
            queue->push_back(student);
        }
    }
    c.view()->addPopupLoadingAnimation();
    saveNext(c, queue, std::make_shared<bool>(false));
}

void ParentAreaRoad::saveNext(QVController& c, std::shared_ptr<std::vector<std::shared_ptr<StudentSubscription>>> queue,
                              std::shared_ptr<bool> failed)
{
    if (queue->empty()) {
        c.view()->removePopupLoadingAnimation();
        settingsSaved(c, !*failed);
        return;
    }
    auto student = queue->front();
    queue->erase(queue->begin());
    // Kept on the device only once the server took it: a save the parent is
    // told failed leaves device and server as they were.
    c.model()->updatePreferencesOnceTaken(student, _life.guard([this, &c, queue, failed](const Json* reply) {
        const bool saved = reply && text(*reply, "status") != "CONDITION_OFFLINE" && flag(*reply, "success");
        if (!saved)
            *failed = true;
        saveNext(c, queue, failed);
    }));
}

void ParentAreaRoad::settingsSaved(QVController& c, bool saved)
{
    if (saved) {
        returnHome(c);
        return;
    }
    PopupDialog::Parameters p;
    p.label1 = std::string(UIMessages::BUTTON_TRY_AGAIN);
    p.callback1 = _life.guard([this, &c](platform::Event& e) { settingsConfirm(c, e); });
    p.label2 = std::string(UIMessages::BUTTON_CANCEL);
    p.callback2 = _life.guard([this, &c](platform::Event&) { returnHome(c); });
    p.header = "oops";
    p.footer = true;
    c.view()->addDialogMessage(AlertHtml::escape(UIMessages::ALERT_SETTINGS_FAILED), true, p);
    c.view()->setDialogErrorCode("a", 1);
}

void ParentAreaRoad::wifiToggled(QVController& c, platform::Event& e)
{
    auto* toggle = dynamic_cast<WifiToggleEvent*>(&e);
    if (!toggle || Config::DESKTOP_VERSION)
        return;
    c.model()->setKey("WIFI_ONLY_DOWNLOADS", toggle->toggled() ? "YES" : "NO", _life.guard([&c](bool stored) {
        if (auto* dc = c.downloadController(); dc && stored)
            dc->updateWifiDownloadsOnlySetting();
    }));
}

// ---- Gradebook choice and answer key

void ParentAreaRoad::linkGradebook(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    auto accounts = c.model()->getStudentSubscriptionData();
    if (!view || !accounts)
        return;
    auto students = accounts->getSubscribedStudentsOnDevice();
    if (students.size() == 1) {
        showGradebook(c, students.front());
        return;
    }
    view->gotoStudentSelector(students, accounts);
}

void ParentAreaRoad::selectStudent(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenStudentSelector())
        view->getScreenStudentSelector()->layout();
}

void ParentAreaRoad::selectStudentSubmit(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    auto choice = view ? view->getScreenStudentSelector() : nullptr;
    if (auto student = choice ? choice->getSelectedStudent() : nullptr)
        showGradebook(c, student);
}

void ParentAreaRoad::showGradebook(QVController& c, std::shared_ptr<StudentSubscription> student)
{
    // The gradebook's road synchronises the student's grades and fills the area's gradebook panel.
    if (auto* road = dynamic_cast<GradebookRoad*>(ControllerRoads::road(ControllerRoads::Road::Gradebook).peek()))
        road->showParentGradebook(c, std::move(student));
    else
        ControllerRoads::notBuilt("controller.gradebook", QVEvents::EVENT_VIEW_PARENT_SELECT_STUDENT_SUBMIT);
}

void ParentAreaRoad::answerKey(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    if (!view)
        return;
    if (!c.model()->ebookAvailable) {
        AlertUtil::ebookDownloading([] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
        });
        return;
    }
    if (auto home = view->getScreenHome())
        home->removeFromAssetForm();
    view->gotoAnswerKey();
}

void ParentAreaRoad::answerKeyAdded(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenAnswerKey())
        view->getScreenAnswerKey()->layout();
}

// ---- Students on this device

void ParentAreaRoad::linkDevice(QVController& c, platform::Event&)
{
    QVModel::setTrackerVisitDeviceStudents(true);
    if (auto view = parentView(c))
        view->gotoDeviceStudents(c.model()->getStudentSubscriptionData());
}

void ParentAreaRoad::deviceStudents(QVController& c, platform::Event&)
{
    if (auto view = parentView(c); view && view->getScreenDeviceStudents())
        view->getScreenDeviceStudents()->layout();
}

void ParentAreaRoad::deviceStudentsSubmit(QVController& c, platform::Event&)
{
    auto view = parentView(c);
    auto panel = view ? view->getScreenDeviceStudents() : nullptr;
    if (!panel)
        return;
    AlertUtil::changeDeviceStudents(
        panel->getAlertMessage(), _life.guard([this, &c] { confirmDeviceStudents(c); }), _life.guard([this, &c] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            auto view = parentView(c);
            if (auto panel = view ? view->getScreenDeviceStudents() : nullptr)
                panel->updateDone();
        }));
}

void ParentAreaRoad::confirmDeviceStudents(QVController& c)
{
    if (PopupManager::exists())
        PopupManager::getInstance()->removePopup();
    auto view = parentView(c);
    auto panel = view ? view->getScreenDeviceStudents() : nullptr;
    if (!panel)
        return;
    c.view()->addPopupLoadingAnimation();
    c.model()->saveStudentsOnDevice(
        panel->getData(),
        _life.guard([this, &c] {
            auto view = parentView(c);
            if (auto panel = view ? view->getScreenDeviceStudents() : nullptr)
                panel->confirmSaved();
            auto accounts = c.model()->getStudentSubscriptionData();
            auto done = [this, &c] {
                c.view()->removePopupLoadingAnimation();
                auto view = parentView(c);
                auto accounts = c.model()->getStudentSubscriptionData();
                if (!view || !accounts)
                    return;
                view->setStudentListRenderData(accounts->getSubscribedStudentsOnDevice());
                view->setStudentListRenderDataSettings(accounts->getSubscribedStudentsOnDevice());
                returnHome(c);
            };
            if (!accounts) {
                done();
                return;
            }
            accounts->loadAndNotify(_life.guard([done](bool) { done(); }));
        }),
        _life.guard([this, &c] {
            // Not stored: the parent is told, and may try again.
            c.view()->removePopupLoadingAnimation();
            PopupDialog::Parameters p;
            p.label1 = std::string(UIMessages::BUTTON_TRY_AGAIN);
            p.callback1 = _life.guard([this, &c](platform::Event&) { confirmDeviceStudents(c); });
            p.label2 = std::string(UIMessages::BUTTON_CANCEL);
            p.callback2 = _life.guard([this, &c](platform::Event&) {
                if (PopupManager::exists())
                    PopupManager::getInstance()->removePopup();
                auto view = parentView(c);
                if (auto panel = view ? view->getScreenDeviceStudents() : nullptr)
                    panel->updateDone();
            });
            p.header = "oops";
            c.view()->addDialogMessage(AlertHtml::escape(DEVICE_STUDENTS_NOT_SAVED), true, p);
        }));
}

// ---- Reset of the application

void ParentAreaRoad::resetApp(QVController& c, platform::Event& e)
{
    if (!c.model()->isOnline()) {
        PopupDialog::Parameters p;
        p.label1 = std::string(UIMessages::BUTTON_TRY_AGAIN);
        p.callback1 = _life.guard([this, &c](platform::Event&) {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            platform::Event again(std::string(EVENT_VIEW_PARENT_SUBSCRIPTIONS_SETUP_RESET), true);
            resetApp(c, again);
        });
        p.label2 = std::string(UIMessages::BUTTON_CANCEL);
        p.callback2 = [](platform::Event&) {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
        };
        p.header = "oops";
        p.footer = true;
        c.view()->addDialogMessage(AlertHtml::escape(UIMessages::ALERT_OFFLINE_CONFIG_CALL), true, p);
        c.view()->setDialogErrorCode("a", 1);
        (void)e;
        return;
    }
    PopupDialog::Parameters p;
    p.label1 = std::string(UIMessages::BUTTON_YES);
    p.callback1 = _life.guard([this, &c](platform::Event&) { resetConfirmed(c); });
    p.label2 = std::string(UIMessages::BUTTON_CANCEL);
    p.callback2 = [](platform::Event&) {
        if (PopupManager::exists())
            PopupManager::getInstance()->removePopup();
    };
    p.layout = "spread";
    c.view()->addDialogMessage(AlertHtml::escape(UIMessages::DIALOG_RESET_CONFIRMATION_POPUP_TEXT), true, p);
}

void ParentAreaRoad::resetConfirmed(QVController& c)
{
    c.view()->addPopupLoadingAnimation();
    auto grades = c.model()->getGradeData();
    auto uploaded = _life.guard([this, &c](bool complete) {
        c.view()->removePopupLoadingAnimation();
        if (!complete) {
            // Nothing is deleted while work is still queued on the device.
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            c.view()->addPopupMessage(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE), [] {
                if (PopupManager::exists())
                    PopupManager::getInstance()->removePopup();
            });
            return;
        }
        if (PopupManager::exists())
            PopupManager::getInstance()->removePopup();
        c.view()->addPopupLoadingAnimation();
        auto db = QVModel::getDB();
        if (!db) {
            c.view()->removePopupLoadingAnimation();
            return;
        }
        _resetListeners.clear();
        _resetListeners.listen(*db, std::string(QVEvents::EVENT_LOCAL_FILES_DELETED),
                               _life.guard([this, &c](platform::Event&) { resetFilesDeleted(c); }));
        auto* dc = c.downloadController();
        if (auto* downloads = dc ? dc->controller() : nullptr)
            downloads->stopAndReset();
        else
            db->deleteLocalFiles();
    });
    if (!c.model()->isOnline() || !grades) {
        uploaded(false);
        return;
    }
    grades->uploadAnswersAndViews(uploaded);
}

void ParentAreaRoad::resetFilesDeleted(QVController& c)
{
    _resetListeners.clear();
    c.model()->allStickersAvailable = false;
    c.model()->allWallPapersAvailable = false;
    c.model()->ebookAvailable = false;
    auto dldb = QVModel::getDLDB();
    auto finish = [this, &c] {
        _resetListeners.clear();
        c.model()->setIsParentLoggedIn(false);
        c.model()->forgetParentPassword();
        c.setDatabasesReady(false);
        c.setReturningFromChangePassword(false);
        auto& navigator = c.view()->getViewNavigator();
        while (navigator.length() > 1)
            navigator.popScreen();
        later(RESET_LOGOUT_DELAY_MS, [&c] {
            platform::Event logout{std::string(QVEvents::EVENT_SETUP_LOGOUT)};
            ControllerRoads::forward(ControllerRoads::Road::SetupWizard, c, QVEvents::EVENT_SETUP_LOGOUT, logout);
        });
    };
    if (!dldb) {
        finish();
        return;
    }
    auto tries = std::make_shared<int>(0);
    _resetListeners.listen(*dldb, std::string(Database::EVENT_WIPE_ALL_TABLES_FAIL),
                           _life.guard([dldb, tries](platform::Event&) {
                               // Bounded: a file that cannot be wiped is set up again as it is.
                               if (++*tries <= WIPE_RETRIES)
                                   dldb->clearDB();
                               else
                                   dldb->createTables();
                           }));
    _resetListeners.listen(*dldb, std::string(Database::EVENT_WIPE_ALL_TABLES), _life.guard([dldb](platform::Event&) {
        dldb->createTables();
    }));
    _resetListeners.listen(*dldb, std::string(Database::EVENT_DATABASE_INITIALIZED),
                           _life.guard([finish](platform::Event&) { finish(); }));
    _resetListeners.listen(*dldb, std::string(Database::EVENT_DATABASE_ERROR_INIT),
                           _life.guard([finish](platform::Event&) { finish(); }));
    dldb->clearDB();
}

// ---- Change of passwords

void ParentAreaRoad::linkPassword(QVController& c, platform::Event&)
{
    c.setReturningFromChangePassword(true);
    c.view()->addView<ChangePasswordView>();
}

void ParentAreaRoad::passwordListCreated(QVController& c, platform::Event&)
{
    auto screen = c.view()->activeViewAs<ChangePasswordView>();
    auto accounts = c.model()->getStudentSubscriptionData();
    if (screen && accounts)
        screen->showStudentsListScreen(accounts->getSubscribedStudentsOnDevice(), accounts);
}

void ParentAreaRoad::passwordListResize(QVController& c, platform::Event&)
{
    try {
        if (auto screen = c.view()->activeViewAs<ChangePasswordView>())
            screen->resizeNow();
    } catch (const std::exception& error) {
        Debug::msg(std::string("Error resizing the change password list view class in "
                               "eventViewChangePasswordListResize: ") + error.what(),
                   true);
    }
}

void ParentAreaRoad::passwordListSelect(QVController& c, platform::Event&)
{
    auto screen = c.view()->activeViewAs<ChangePasswordView>();
    auto list = screen ? screen->getStudentsListScreen() : nullptr;
    if (!list)
        return;
    list->lock(true);
    if (list->getSelectedID() == 0) {
        screen->showChangePasswordForm(true);
        return;
    }
    screen->showChangePasswordForm(false);
    if (auto form = screen->getChangePasswordForm(); form && list->getSelectedData())
        form->setStudentName(list->getSelectedData()->userName());
}

void ParentAreaRoad::passwordSubmit(QVController& c, platform::Event&)
{
    auto screen = c.view()->activeViewAs<ChangePasswordView>();
    auto form = screen ? screen->getChangePasswordForm() : nullptr;
    auto list = screen ? screen->getStudentsListScreen() : nullptr;
    if (!form || form->exited() || TimerLock::isLocked())
        return;
    TimerLock::startLock(SUBMIT_LOCK_MS);
    auto closeAlert = [screen] {
        if (PopupManager::exists())
            PopupManager::getInstance()->removePopup();
        if (screen)
            screen->enable(true);
    };
    if (!form->isParentMode() && !form->isPasswordValid()) {
        AlertUtil::changePasswordMatchError(closeAlert);
        c.view()->setDialogErrorCode("d", 4);
        return;
    }
    if (form->isParentMode() && !c.model()->verifyParentPassword(form->getTextByIndex(0))) {
        AlertUtil::changePasswordExistingError(closeAlert);
        return;
    }
    if (!c.model()->isOnline()) {
        Debug::msg("change password not connected");
        c.view()->addPopupMessage(std::string(UIMessages::ERROR_PARENT_HOME_OFFLINE),
                                  _life.guard([this, &c] { backToPasswordList(c); }));
        c.view()->setDialogErrorCode("a", 1);
        return;
    }
    auto accounts = c.model()->getStudentSubscriptionData();
    c.view()->addPopupLoadingAnimation();
    form->lock(true);
    _wait = BoundedWait::start(SERVER_WAIT_MS, _life.guard([this, &c, parent = form->isParentMode()] {
        c.model()->forceOnlineCheck();
        const Json none{{"success", false}};
        if (parent)
            parentPasswordReply(c, none, {});
        else
            studentPasswordReply(c, none);
    }));
    auto wait = _wait;
    if (form->isParentMode()) {
        auto parent = accounts ? accounts->getParentData() : nullptr;
        const std::string next = form->getNewPassword();
        c.model()->commUpdateParentPassword(form->getCurrentPassword(), next, parent ? parent->id : -1,
                                            _life.guard([this, &c, wait, next](const Json& reply) {
                                                if (wait->settle())
                                                    parentPasswordReply(c, reply, next);
                                            }));
        return;
    }
    auto student = list ? list->getSelectedData() : nullptr;
    c.model()->commUpdateStudentPassword(form->getPassword(), student ? student->id : -1,
                                         _life.guard([this, &c, wait](const Json& reply) {
                                             if (wait->settle())
                                                 studentPasswordReply(c, reply);
                                         }));
}

void ParentAreaRoad::parentPasswordReply(QVController& c, const Json& reply, const std::string& newPassword)
{
    c.view()->removePopupLoadingAnimation();
    auto screen = c.view()->activeViewAs<ChangePasswordView>();
    auto form = screen ? screen->getChangePasswordForm() : nullptr;
    if (form)
        form->lock(false);
    std::string answer = "ERR Unidentified error";
    if (auto data = reply.find("data"); data != reply.end() && data->is_object())
        if (auto m = data->find("Message"); m != data->end() && m->is_string())
            answer = m->get<std::string>();
    if (!flag(reply, "success") && answer == "ok")
        answer = "ERR " + text(reply, "message");
    if (auto at = answer.find("ERR "); at != std::string::npos) {
        answer = answer.substr(at + 4);
        if (auto second = answer.find("ERR "); second != std::string::npos)
            answer = answer.substr(0, second);
    }
    std::string lower = answer;
    for (auto& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "ok" && flag(reply, "success")) {
        AlertUtil::changeParentPasswordSuccess(_life.guard([this, &c, newPassword] {
            c.model()->setLastParentPassword(newPassword);
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
            backToPasswordList(c);
        }));
        return;
    }
    if (answer.empty())
        answer = "Unidentified error";
    AlertUtil::changePasswordServerError(AlertHtml::escape(answer), [] {
        if (PopupManager::exists())
            PopupManager::getInstance()->removePopup();
    });
}

void ParentAreaRoad::studentPasswordReply(QVController& c, const Json& reply)
{
    auto screen = c.view()->activeViewAs<ChangePasswordView>();
    auto form = screen ? screen->getChangePasswordForm() : nullptr;
    if (!flag(reply, "success")) {
        // Refused or unanswered: nothing changed, and the form stays for another try.
        c.view()->removePopupLoadingAnimation();
        if (form)
            form->lock(false);
        std::string why = text(reply, "message");
        AlertUtil::changePasswordServerError(AlertHtml::escape(why.empty() ? "Unidentified error" : why), [] {
            if (PopupManager::exists())
                PopupManager::getInstance()->removePopup();
        });
        return;
    }
    // The device signs students in offline: it takes the new password over
    // from the account data before it says the change is done.
    auto shown = [this, &c] {
        c.view()->removePopupLoadingAnimation();
        c.view()->addPopupMessage(std::string(UIMessages::SUCCESS_MATCH_PASSWORD),
                                  _life.guard([this, &c] { backToPasswordList(c); }));
    };
    c.model()->downloadSubscriptions(_life.guard([&c, shown](bool, const std::string&) {
        auto accounts = c.model()->getStudentSubscriptionData();
        if (!accounts) {
            shown();
            return;
        }
        accounts->loadAndNotify([shown](bool) { shown(); });
    }), true);
}

void ParentAreaRoad::backToPasswordList(QVController& c)
{
    if (PopupManager::exists()) {
        PopupManager::getInstance()->removePopup();
        PopupManager::getInstance()->showKeyboardIcon(false);
        PopupManager::getInstance()->showFullKeyboard(false);
    }
    auto screen = c.view()->activeViewAs<ChangePasswordView>();
    if (!screen)
        return;
    // A form that slides out brings the list back with its Back event.
    if (auto form = screen->getChangePasswordForm(); form && !form->exited()) {
        form->exit();
        if (c.model()->isParentLoggedIn())
            return;
    }
    screen->showStudentsListScreen({}, nullptr);
}

void ParentAreaRoad::passwordBack(QVController& c, platform::Event&)
{
    if (auto screen = c.view()->activeViewAs<ChangePasswordView>())
        screen->showStudentsListScreen({}, nullptr);
}

void ParentAreaRoad::passwordExit(QVController& c, platform::Event&)
{
    if (!c.view()->activeViewAs<ChangePasswordView>())
        return;
    c.view()->removeCurrentView();
    // The area under the screen comes back as it was left, once the pop has
    // shown it: on its home page again, without the password, for the parent
    // signed in this run.
    auto tries = std::make_shared<int>(0);
    auto back = std::make_shared<std::function<void()>>();
    *back = [this, &c, tries, weak = std::weak_ptr<std::function<void()>>(back)] {
        if (parentView(c)) {
            if (c.model()->isParentLoggedIn() && c.returningFromChangePassword()) {
                c.setReturningFromChangePassword(false);
                returnHome(c);
            }
            return;
        }
        if (++*tries < 40)
            if (auto again = weak.lock())
                later(50, [again] { (*again)(); });
    };
    later(50, [back] { (*back)(); });
}

} // namespace qv
