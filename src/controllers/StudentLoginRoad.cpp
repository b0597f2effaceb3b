/*
 * Takes a student from a tapped name to the home through a chain of asynchronous steps. Choosing a
 * name opens the password form, and the entered password starts a numbered attempt; the model's
 * answer then leads on to the grades, the user keys, the parent-change check and the main view.
 * The number travels with the callbacks as far as the user keys, so an answer to an earlier or
 * cancelled attempt finds no match and stops there. Callbacks given to the model and the alerts
 * hold the road weakly and check that the controller still lives before using it.
 */
#include "controllers/StudentLoginRoad.h"

#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/IScreenEntry.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/SoftKeyboardSource.h"
#include "views/QVView.h"
#include "views/screens/LoginView.h"
#include "views/screens/StudentLoginPasswordForm.h"
#include "views/screens/StudentLoginSelectorScreen.h"

namespace qv {

namespace {
std::string str(std::string_view v) { return std::string(v); }
} // namespace

// The controller is held by plain reference, so the road does not keep it alive. The watch is what
// alive() asks; a successful weak.lock() proves only that the road itself still exists.
StudentLoginRoad::StudentLoginRoad(RoadContext& roads)
    : _controller(roads.steps()), _controllerLife(roads.watch())
{
}

const EventTable<StudentLoginRoad> StudentLoginRoad::EVENTS = {
    {QVEvents::EVENT_VIEW_STUDENT_SELECT_LOGIN, &StudentLoginRoad::eventViewStudentSelectLogin},
    {QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CANCEL, &StudentLoginRoad::eventViewStudentPasswordCancel},
    {QVEvents::EVENT_VIEW_STUDENT_PASSWORD_ENTERED, &StudentLoginRoad::eventViewStudentPasswordEntered},
};

// The keyboard icon's tap, passed on by the controller while the password
// form owns the keyboard, and the close of a communication error's alert.

void StudentLoginRoad::keyboardIcon(platform::Event&)
{
    // Without a hardware keyboard the icon is the only way to type the password.
    auto login = _controller.view()->getLoginView();
    auto form = login ? login->getStudentLoginPasswordForm() : nullptr;
    if (form && !form->exited())
        form->showSoftKeyboard(true);
}

// Undoes the form lock set in processStudentPasswordEntered. The attempt is left in place, so an
// answer still on its way continues to count.
void StudentLoginRoad::commErrorAcknowledged(platform::Event&)
{
    // The student can type again instead of facing a form that takes nothing.
    auto login = _controller.view()->getLoginView();
    auto form = login ? login->getStudentLoginPasswordForm() : nullptr;
    if (form && !form->exited())
        form->lock(false);
}

void StudentLoginRoad::eventViewStudentSelectLogin(platform::Event& e)
{
    auto login = _controller.view()->getLoginView();
    auto selector = login ? login->getStudentLoginScreen() : nullptr;
    if (!selector)
        return;
    selector->lock(true);
    // ID 0 is the parent's entry on the selector, not a student, so it goes to the parent login's
    // link together with the original event.
    if (selector->getSelectedID() == 0) {
        auto* parentArea = _controller.roads().links().parentLogin;
        if (!parentArea) {
            // The selector must not stay locked for nothing.
            RoadContext::unanswered("parentLogin", e.type());
            selector->lock(false);
            return;
        }
        parentArea->openScreen(e);
        return;
    }
    // A nonzero ID can still come without data; the password form would then have no name to sign
    // in, so the selector is released instead.
    auto chosen = selector->getSelectedData();
    if (!chosen) {
        selector->lock(false);
        return;
    }
    login->showStudentPasswordForm();
    if (auto form = login->getStudentLoginPasswordForm())
        form->setStudentName(chosen->userName());
}

void StudentLoginRoad::eventViewStudentPasswordCancel(platform::Event&)
{
    auto login = _controller.view()->getLoginView();
    if (!login)
        return;
    if (auto form = login->getStudentLoginPasswordForm())
        form->exit();
    login->showStudentPasswordForm(false);
    login->removeSoftKeyboardFull();
    // Dropping the attempt is what cancels a sign-in under way: the request to the model is not
    // withdrawn, but its answer no longer finds a matching number.
    _attempt.reset();
    _controller.showStudentLoginScreen();
}

void StudentLoginRoad::eventViewStudentPasswordEntered(platform::Event&)
{
    std::weak_ptr<StudentLoginRoad> weak = weak_from_this();
    _controller.preventDoubleEntry([weak] {
        if (auto self = weak.lock())
            self->processStudentPasswordEntered();
    });
}

void StudentLoginRoad::processStudentPasswordEntered()
{
    auto* view = _controller.view();
    auto login = view->getLoginView();
    auto selector = login ? login->getStudentLoginScreen() : nullptr;
    auto form = login ? login->getStudentLoginPasswordForm() : nullptr;
    auto chosen = selector ? selector->getSelectedData() : nullptr;
    // These checks come before the first lock and the loading sign, so an early return leaves
    // nothing to undo.
    if (!form || !chosen || form->exited())
        return;
    selector->lock(true);
    form->lock(true);
    RoadAlerts(view).loading(true);
    // Numbers start at 1 and grow with each attempt. If attempt 1 is cancelled and attempt 2
    // begins, the answer carrying 1 fails the comparison in current(), even for the same student.
    const int number = ++_attempts;
    // Stored before loginStudent is called, because the callback looks the attempt up and would
    // find nothing if it were answered at once.
    _attempt = Attempt{number, form, chosen->userName(), -1};
    std::weak_ptr<StudentLoginRoad> weak = weak_from_this();
    _controller.model()->loginStudent(chosen->userName(), form->getPassword(), [weak, number](int id) {
        if (auto self = weak.lock(); self && self->alive())
            self->eventLoginStudentDone(number, id);
    });
}

// The result points into _attempt and becomes invalid once that is reset or replaced, so callers
// take what they need first. A form that is gone ends the attempt, while a mismatched number
// leaves the newer attempt untouched.
StudentLoginRoad::Attempt* StudentLoginRoad::current(int number)
{
    if (!_attempt || _attempt->number != number)
        return nullptr;
    auto form = _attempt->form.lock();
    auto login = _controller.view()->getLoginView();
    // Left meanwhile: the answer belongs to a form that is no longer shown.
    if (!form || !login || login->getStudentLoginPasswordForm() != form) {
        Debug::msg("StudentLoginRoad: a sign-in answer came after its form had gone; ignored");
        _attempt.reset();
        return nullptr;
    }
    return &*_attempt;
}

void StudentLoginRoad::eventLoginStudentDone(int number, int id)
{
    Attempt* attempt = current(number);
    if (!attempt)
        return;
    auto* view = _controller.view();
    // An ID of -1 means the sign-in was refused. The attempt stays until the alert is closed,
    // since studentPasswordErrorCallback finds the form to unlock through it.
    if (id == -1) {
        RoadAlerts(view).loading(false);
        RoadAlerts(view).message(str(UIMessages::ERROR_STUDENT_LOGIN), [weak = weak_from_this(), number] {
            if (auto self = weak.lock(); self && self->alive())
                self->studentPasswordErrorCallback(number);
        });
        RoadAlerts(view).errorCode("b", 3);
        return;
    }
    attempt->studentId = id;
    // Without an enrolment the warning is up; closing it leads back to the selector.
    getLessonDataForStudentLogin(id);
    auto accounts = _controller.model()->getStudentSubscriptionData();
    // The student must be set before the preferences are read below, as those belong to whoever is
    // logged in. This also runs without an enrolment; noEnrolmentClosed then takes the login back.
    accounts->setLoggedInStudentByID(id);
    if (PopupManager::exists()) {
        auto manager = _controller.view()->getPopupManager();
        try {
            manager->showFullKeyboard(false);
        } catch (const std::exception& e) {
            Debug::msg(std::string("StudentLoginRoad: hiding the keyboard failed: ") + e.what());
        }
        manager->showKeyboardIcon(false);
    }
    _controller.saveUserPreferences(accounts->getLoggedInStudentPreferences());
}

void StudentLoginRoad::getLessonDataForStudentLogin(int id)
{
    auto* model = _controller.model();
    auto accounts = model->getStudentSubscriptionData();
    auto subscription = accounts->getSubscriptionByStudentID(id);
    if (!subscription || subscription->id <= 0) {
        // Zero stands for no attempt. Real numbers start at 1, so noEnrolmentClosed would then do
        // nothing.
        const int number = _attempt ? _attempt->number : 0;
        _controller.roads().alerts().message(NO_ENROLMENT_WARNING + std::to_string(id),
                                            [weak = weak_from_this(), number] {
                                                if (auto self = weak.lock(); self && self->alive())
                                                    self->noEnrolmentClosed(number);
                                            });
        return;
    }
    auto grades = model->getGradeData();
    // Both are set before the refresh or the load below, because those calls take no student of
    // their own.
    grades->setCurrentSubscription(subscription);
    grades->setParent(accounts->getParentData());
    // Relies on the caller having just confirmed the attempt through current(); there is no check
    // for an empty _attempt here.
    const int number = _attempt->number;
    std::weak_ptr<StudentLoginRoad> weak = weak_from_this();
    auto ready = [weak, number] {
        if (auto self = weak.lock(); self && self->alive())
            self->lessonGradesReady(number);
    };
    if (model->isOnline()) {
        // A grade sync that never answers must not hold the student at the door.
        auto wait = BoundedWait::start(GRADES_WAIT_MS, ready);
        _gradesWait = wait;
        // The timeout and the server's answer compete, and settle() lets the answer through only
        // if the wait is still open. Without it, an answer after 16 seconds would repeat the steps
        // already started at the 15-second limit. The success flag is ignored, so a failed refresh
        // does not stop the login.
        grades->refreshFromServer([wait, ready](bool) {
            if (wait->settle())
                ready();
        });
    } else {
        grades->loadAndNotify([ready](bool) { ready(); });
    }
}

void StudentLoginRoad::noEnrolmentClosed(int number)
{
    // Only the number is compared, not the form, so the loading sign is cleared and the selector
    // comes back even if the form has already gone.
    if (!_attempt || _attempt->number != number)
        return;
    _attempt.reset();
    auto* view = _controller.view();
    RoadAlerts(view).loading(false);
    if (auto login = view->getLoginView()) {
        if (auto form = login->getStudentLoginPasswordForm())
            form->exit();
        login->showStudentPasswordForm(false);
        login->removeSoftKeyboardFull();
    }
    _controller.showStudentLoginScreen();
    _controller.model()->getStudentSubscriptionData()->setLoggedInStudent(nullptr);
}

void StudentLoginRoad::studentPasswordErrorCallback(int number)
{
    Attempt* attempt = current(number);
    if (!attempt)
        return;
    // The form is taken out before the reset, because attempt points into _attempt and is not
    // usable afterwards.
    auto form = attempt->form.lock();
    _attempt.reset();
    if (!form)
        return; // the form left while the error was up
    // The keyboard comes back if the popup manager noted that it should, and in a build that is
    // not for the desktop it comes back regardless.
    const bool restore =
        (PopupManager::exists() && _controller.view()->getPopupManager()->isKeyboardRestoreRequired()) ||
        !Config::DESKTOP_VERSION;
    form->clearPassword();
    form->lock(false);
    form->showSoftKeyboard(restore);
}

void StudentLoginRoad::lessonGradesReady(int number)
{
    Attempt* attempt = current(number);
    if (!attempt)
        return;
    _gradesWait.reset();
    if (auto form = attempt->form.lock())
        form->exit();
    std::weak_ptr<StudentLoginRoad> weak = weak_from_this();
    _controller.model()->getAllUserKeys(attempt->userName, [weak, number](const auto&) {
        if (auto self = weak.lock(); self && self->alive())
            self->processUserKeys(number);
    });
}

void StudentLoginRoad::processUserKeys(int number)
{
    // The form was told to exit in lessonGradesReady, so current() could reject the attempt here;
    // the number alone still tells a cancelled or newer sign-in apart.
    if (!_attempt || _attempt->number != number)
        return;
    _attempt.reset();
    _controller.roads().alerts().loading(false);
    checkForParentChanges();
    processSoftKeypadState();
}

void StudentLoginRoad::processSoftKeypadState()
{
    const auto state = _controller.model()->getLastUserKey(std::string(SoftKeyboardSource::LESSON_KEYPAD_STATE));
    // Without a stored key both flags are cleared, so a choice made earlier in the same run does
    // not carry over to this student.
    if (!state) {
        SoftKeyboardSource::setUserOpenedLessonKeypad(false);
        SoftKeyboardSource::setUserClosedLessonKeypad(false);
    } else if (*state == "OPEN") {
        SoftKeyboardSource::setUserOpenedLessonKeypad(true);
    } else {
        SoftKeyboardSource::setUserClosedLessonKeypad(true);
    }
}

void StudentLoginRoad::checkForParentChanges()
{
    auto accounts = _controller.model()->getStudentSubscriptionData();
    const UserPreference preferences = accounts->getLoggedInStudentPreferences();
    // A change date of 0 means there is no notice to show and the home opens directly. Otherwise
    // the home waits until the parent's changes have been acknowledged.
    if (preferences.parentchangedate() == 0) {
        _controller.startMainView();
        return;
    }
    std::weak_ptr<StudentLoginRoad> weak = weak_from_this();
    _controller.roads().alerts().message(
        str(UIMessages::WARNING_PARENT_CHANGED_PREFS) + preferences.parentchangeitems(), [weak] {
            if (auto self = weak.lock(); self && self->alive())
                self->eventClosedParentPrefsWarningPopup();
        });
}

void StudentLoginRoad::eventClosedParentPrefsWarningPopup()
{
    auto accounts = _controller.model()->getStudentSubscriptionData();
    UserPreference preferences = accounts->getLoggedInStudentPreferences();
    preferences.setParentchangedate(0);
    preferences.setParentchangeitems("");
    std::weak_ptr<StudentLoginRoad> weak = weak_from_this();
    // The cleared date has to be saved, or the same notice would come up at the next sign-in. The
    // home opens from the save's callback, so it starts after the save has reported.
    _controller.saveUserPreferences(preferences, [weak] {
        if (auto self = weak.lock(); self && self->alive())
            self->_controller.startMainView();
    });
}

} // namespace qv
