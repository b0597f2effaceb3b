// The set-up wizard's students: the new student's pages (name, birthday,
// password) and a student the account already has, for the open enrolment.

#include "controllers/SubscriptionSetupController.h"

#include <ctime>

#include "constants/Config.h"
#include "constants/LoggingCodes.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/CourseConfigController.h"
#include "controllers/GuardedDialog.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "popups/AlertHtml.h"
#include "popups/DialogBox.h"
#include "popups/PopupDialog.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/ISoftKeyboardContainer.h"
#include "views/QVView.h"
#include "views/screens/AddBirthdayForm.h"
#include "views/screens/AddNewStudentForm.h"
#include "views/screens/AddPasswordForm.h"
#include "views/screens/SetupStudentInfo.h"
#include "views/screens/SetupStudentSelect.h"
#include "views/screens/SubscriptionStudentSelectForm.h"
#include "views/screens/SubscriptionsView.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

namespace {

constexpr const char* NAME_CHECK_FAILED_TEXT =
    "Sorry, we could not check the student's name with our server.\nPlease check your connection and try again.";

// Local noon of the day, so that no time zone or summer time moves the date.
double birthdayMillis(const AddBirthdayForm::BirthDate& date)
{
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month;
    tm.tm_mday = date.day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

std::optional<AddBirthdayForm::BirthDate> birthDate(std::optional<double> millis)
{
    if (!millis)
        return std::nullopt;
    std::time_t t = static_cast<std::time_t>(*millis / 1000.0);
    std::tm tm{};
    localtime_r(&t, &tm);
    return AddBirthdayForm::BirthDate{tm.tm_year + 1900, tm.tm_mon, tm.tm_mday};
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool sameName(const std::string& a, const std::string& b) { return !a.empty() && lower(a) == lower(b); }

// The entry dialog on top, while it is shown.
DialogBox* shownDialogBox(const std::shared_ptr<PopupManager>& popups)
{
    if (!popups)
        return nullptr;
    auto* dialog = dynamic_cast<PopupDialog*>(popups->popupWindow().get());
    return dialog && dialog->getBox() ? dialog->getBox().get() : nullptr;
}

} // namespace

// ---- The new student's pages

void SubscriptionSetupController::eventNameNext()
{
    cancelDoneTimers();
    if (mustWaitForConfig()) {
        waitForFirstTimeSyncWith([this] { eventNameNext(); });
        return;
    }
    auto s = screen();
    auto form = s ? s->getStudentAddNewForm() : nullptr;
    auto a = accounts();
    if (!form || !a || !form->namesComplete())
        return;
    _model->setNewStudentNames(form->firstName(), form->lastName(), form->nickName());
    LifeToken::Watch alive = _life.watch();
    if (!beginRequest([this] {
            oops(NAME_CHECK_FAILED_TEXT, "a", 1);
        }))
        return;
    a->mayAssignStudent(_model->setupSubscriptionId(), form->firstName(), form->nickName(),
                        [this, alive](const Json& reply) {
                            if (!alive.expired() && endRequest())
                                nameCheckReply(reply);
                        });
}

void SubscriptionSetupController::nameCheckReply(const Json& reply)
{
    if (!Communications::replySucceeded(reply)) {
        // A refused check leaves the form as it was, with a word why.
        oops(NAME_CHECK_FAILED_TEXT, "a", 1);
        return;
    }
    const std::string message = messageOf(reply);
    const std::string code = message.substr(0, message.find('|'));
    const std::string first = _model->newStudentFirstName().value_or("");
    const std::string nick = _model->newStudentNickName().value_or("");
    auto clash = [&](std::string_view text) {
        std::string t = UIMessages::replace(text, "{NICKNAME}", nick);
        return UIMessages::replace(t, "{STUDENT}", first);
    };
    if (code == "NY") {
        if (auto s = screen())
            s->showStudentAddBirthdayForm(nick, birthDate(_model->newStudentBirthday()), _model->newStudentGender(),
                                          !firstRun());
        return;
    }
    if (code == "EY") {
        const std::string arg = message.substr(std::min(message.size(), code.size() + 1));
        const bool number = !arg.empty() && arg.size() < 10 && arg.find_first_not_of("0123456789") == std::string::npos;
        const int id = number ? std::stoi(arg) : 0;
        auto a = accounts();
        if (id <= 0 || !a || !a->getStudentById(id)) {
            // A student this device has not loaded: the names are taken all the same.
            oops(clash(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING), "d", 3, {"1"});
            return;
        }
        _model->setSetupStudentId(id);
        assignExistingPrompt(id);
        return;
    }
    if (code == "EC") {
        alreadyEnrolledMessage();
        return;
    }
    if (code == "NF") {
        oops(clash(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING), "d", 2, {"2"});
        return;
    }
    if (code == "NN") {
        oops(clash(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING_ALTERNATE), "d", 2, {"3"});
        return;
    }
    Debug::msg("name check: unknown answer " + message);
}

void SubscriptionSetupController::eventWhatsThisNickname()
{
    auto p = guardedDialog(UIMessages::BUTTON_OK, [this] { removePopupAndRestoreKeyboard(); });
    alerts().dialog(AlertHtml::escape(UIMessages::TEXT_WHATS_THIS_NICKNAME), true, p);
}

void SubscriptionSetupController::eventNameBack() { goBackFromNameForm(); }

void SubscriptionSetupController::goBackFromNameForm()
{
    cancelDoneTimers();
    if (mustWaitForConfig()) {
        waitForFirstTimeSyncWith([this] { goBackFromNameForm(); });
        return;
    }
    if (!firstRun() && _model->setupSubscriptionId() != 0) {
        // The same enrolment from its start; that clears the new student.
        startSubscriptionSetup(_model->setupSubscriptionId());
        return;
    }
    showStudentSelector();
    _model->clearNewStudent();
}

void SubscriptionSetupController::eventBirthdayNext()
{
    auto s = screen();
    auto form = s ? s->getStudentAddBirthdayForm() : nullptr;
    if (!form)
        return;
    _model->setStudentGender(form->selectedGender());
    _model->setStudentBirthday(birthdayMillis(form->birthDay()));
    s->showStudentAddPassword(_model->newStudentNickName().value_or(""));
}

void SubscriptionSetupController::eventBirthdayBack()
{
    auto s = screen();
    auto a = accounts();
    if (!s)
        return;
    s->showStudentAddNewForm(_model->newStudentFirstName().value_or(""), _model->newStudentLastName().value_or(""),
                             _model->newStudentNickName().value_or(""), !a || a->getUnassignedStudents().empty(),
                             !firstRun());
}

void SubscriptionSetupController::eventPasswordNext()
{
    auto s = screen();
    auto form = s ? s->getStudentAddPasswordForm() : nullptr;
    if (!form)
        return;
    _model->setStudentPassword(form->getPassword());
    s->showStudendAddedForm({_model->newStudentNickName().value_or("")}, _model->newStudentGender(), false, nullptr,
                            !firstRun());
}

void SubscriptionSetupController::eventPasswordOops()
{
    alerts().changePasswordMatchError(GuardedDialog(_life).guard([this] { removePopupAndRestoreKeyboard(); }));
    alerts().errorCode("d", 4);
}

void SubscriptionSetupController::eventPasswordBack()
{
    if (auto s = screen())
        s->showStudentAddBirthdayForm(_model->newStudentNickName().value_or(""),
                                      birthDate(_model->newStudentBirthday()), _model->newStudentGender(), !firstRun());
}

void SubscriptionSetupController::eventStudentAddedBack()
{
    if (auto s = screen())
        s->showStudentAddPassword(_model->newStudentNickName().value_or(""), _model->newStudentPassword());
}

void SubscriptionSetupController::eventStudentAddedNext()
{
    cancelDoneTimers();
    if (mustWaitForConfig()) {
        waitForFirstTimeSyncWith([this] { eventStudentAddedNext(); });
        return;
    }
    auto a = accounts();
    if (!a)
        return;
    LifeToken::Watch alive = _life.watch();
    // Locked while the request is out: a second tap must not create a second student.
    if (!beginRequest([this] { createStudentFailed(nullptr); }))
        return;
    alerts().loading(true);
    a->createStudent(_model->setupSubscriptionId(), _model->newStudentFirstName().value_or(""),
                     _model->newStudentLastName().value_or(""), _model->newStudentNickName().value_or(""),
                     _model->newStudentBirthday().value_or(0), _model->newStudentPassword().value_or(""),
                     _model->newStudentGender(), [this, alive](const Json& reply) {
                         if (!alive.expired() && endRequest())
                             createStudentReply(reply);
                     });
}

void SubscriptionSetupController::createStudentReply(const Json& reply)
{
    alerts().loading(false);
    auto id = isSuccessfulResponse(reply) ? newStudentId(reply) : std::nullopt;
    if (!id) {
        // A reply without the new id would leave the student unmarked for the device.
        createStudentFailed(&reply);
        return;
    }
    _model->clearNewStudent();
    _model->setSetupStudentId(*id);
    refreshAfterSetup();
}

void SubscriptionSetupController::createStudentFailed(const Json* reply)
{
    alerts().loading(false);
    removePopup();
    LifeToken::Watch alive = _life.watch();
    oops(std::string(UIMessages::CREATE_ASSIGN_STUDENT_FAILED), "a", 3, {}, true, [this, alive] {
        if (alive.expired())
            return;
        removePopup();
        showStudentSelector();
    });
    _model->sendLog("createStudentAndAssignCallback", reply ? reply->dump() : std::string("no answer"), {},
                    LoggingCodes::A3_ERROR_LOG);
}

void SubscriptionSetupController::refreshAfterSetup()
{
    auto a = accounts();
    if (!a)
        return;
    LifeToken::Watch alive = _life.watch();
    alerts().loading(true);
    auto wait = BoundedWait::start(REQUEST_WAIT_MS, [this, alive] {
        if (alive.expired())
            return;
        if (auto acc = accounts())
            acc->clearRefreshCallback();
        alerts().loading(false);
        alerts().refreshDataFromServerError(*_view, std::string(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED), nullptr);
        showStudentSelector();
    });
    a->refreshDataFromServer([this, alive, wait](bool ok, const std::string& message) {
        if (alive.expired() || !wait->settle())
            return;
        alerts().loading(false);
        if (!ok) {
            alerts().refreshDataFromServerError(*_view, message, nullptr);
            showStudentSelector();
            return;
        }
        checkConditionsForConfirm();
    });
}

void SubscriptionSetupController::checkConditionsForConfirm()
{
    auto s = screen();
    auto form = s ? s->getStudentSelectForm() : nullptr;
    auto a = firstRun() && form ? form->getData() : accounts();
    if (!a || !s)
        return;
    if (auto student = a->getStudentById(_model->setupStudentId())) {
        student->onDevice = true;
        a->setStudentAdded(true);
    }
    // The marks stay in memory until "Get started!" stores them.
    if (hasSubscriptionsThatCouldBeAdded(*a, firstRun())) {
        showStudentSelector();
        return;
    }
    s->showConfirmation(a, !firstRun());
}

// ---- A student the account has, for the open enrolment

std::shared_ptr<StudentSubscription> SubscriptionSetupController::getConflictingStudentByName(
    const std::string& name) const
{
    auto a = accounts();
    if (!a)
        return nullptr;
    for (const auto& student : a->getStudents())
        if (student && (sameName(student->firstname, name) || sameName(student->nickname, name)))
            return student;
    return nullptr;
}

void SubscriptionSetupController::eventPickerAddNewStudent()
{
    if (auto s = screen())
        s->showStudentAddNewForm(_model->newStudentFirstName().value_or(""), _model->newStudentLastName().value_or(""),
                                 _model->newStudentNickName().value_or(""), false, !firstRun());
}

void SubscriptionSetupController::eventPickerNext()
{
    auto s = screen();
    auto picker = s ? s->getStudentSetupSelect() : nullptr;
    auto a = accounts();
    if (!picker || !a)
        return;
    if (auto student = a->getStudentById(picker->selectedStudentId()))
        s->showStudentSetupInfo(student, !firstRun());
}

void SubscriptionSetupController::eventPickerBack()
{
    cancelDoneTimers();
    if (!firstRun() && _model->setupSubscriptionId() != 0) {
        showStudentSelector();
        _model->clearNewStudent();
        return;
    }
    eventParentCancelSetup();
}

std::shared_ptr<StudentSubscription> SubscriptionSetupController::infoStudent() const
{
    auto s = screen();
    auto info = s ? s->getStudentStudentSetupInfo() : nullptr;
    auto a = accounts();
    return info && a ? a->getStudentById(info->selectedStudentId()) : nullptr;
}

void SubscriptionSetupController::eventInfoNickname()
{
    auto student = infoStudent();
    if (!student)
        return;
    auto p = guardedDialog(UIMessages::BUTTON_CANCEL, [this] { removePopupAndRestoreKeyboard(); },
                           UIMessages::BUTTON_SUBMIT_NEW_NICKNAME, [this] {
                               auto* box = shownDialogBox(popups());
                               const std::string text = box ? box->getNickname() : std::string();
                               removePopup();
                               nicknameSubmitted(text);
                           });
    const std::string text = UIMessages::replace(UIMessages::DIALOG_PARENT_STUDENT_NICKNAME, "{STUDENT}",
                                                 AlertHtml::escape(student->userName()));
    alerts().dialogInput(text, true, p, false);
}

void SubscriptionSetupController::nicknameSubmitted(const std::string& text)
{
    auto student = infoStudent();
    auto a = accounts();
    if (!student || !a || text.empty())
        return;
    // The student's own name is no clash; another student's user name or
    // first name is, in any case, as the server refuses it.
    for (const auto& other : a->getStudents()) {
        if (!other || other->id == student->id)
            continue;
        if (sameName(other->userName(), text) || sameName(other->firstname, text)) {
            std::string message =
                UIMessages::replace(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING, "{NICKNAME}", text);
            message = UIMessages::replace(message, "{STUDENT}", student->userName());
            oops(message, "d", 2, {"4"});
            return;
        }
    }
    // In memory only: it reaches the server as the user name of the assignment.
    student->nickname = text == student->firstname ? std::string() : text;
}

void SubscriptionSetupController::eventInfoPassword()
{
    auto student = infoStudent();
    if (!student)
        return;
    const int id = student->id;
    auto p = guardedDialog(UIMessages::BUTTON_CANCEL, [this] { removePopupAndRestoreKeyboard(); },
                           UIMessages::BUTTON_SUBMIT_NEW_PASSWORD, [this, id] {
                               auto* box = shownDialogBox(popups());
                               const std::string typed = box ? box->getPassword() : std::string();
                               removePopup();
                               if (typed.empty())
                                   return;
                               _newPassword = typed;
                               _newPasswordFor = id;
                           });
    const std::string text = UIMessages::replace(UIMessages::DIALOG_PARENT_STUDENT_PASSWORD, "{STUDENT}",
                                                 AlertHtml::escape(student->userName()));
    alerts().dialogInput(text, true, p, true);
}

void SubscriptionSetupController::eventInfoNext()
{
    cancelDoneTimers();
    if (mustWaitForConfig()) {
        waitForFirstTimeSyncWith([this] { eventInfoNext(); });
        return;
    }
    auto student = infoStudent();
    auto a = accounts();
    if (!student || !a)
        return;
    _model->setSetupStudentId(student->id);
    LifeToken::Watch alive = _life.watch();
    // Locked while the request is out: a second tap must not assign twice.
    if (!beginRequest([this] { assignFailed(nullptr); }))
        return;
    alerts().loading(true);
    const std::optional<std::string> password =
        _newPasswordFor == student->id ? _newPassword : std::optional<std::string>();
    a->assignSubscription(student->id, _model->setupSubscriptionId(), student->userName(), password,
                          [this, alive](const Json& reply) {
                              if (!alive.expired() && endRequest())
                                  assignReply(reply);
                          });
}

void SubscriptionSetupController::assignReply(const Json& reply)
{
    alerts().loading(false);
    if (!isSuccessfulResponse(reply)) {
        assignFailed(&reply);
        return;
    }
    _newPassword.reset();
    _newPasswordFor = 0;
    refreshAfterSetup();
}

void SubscriptionSetupController::assignFailed(const Json* reply)
{
    alerts().loading(false);
    removePopup();
    LifeToken::Watch alive = _life.watch();
    oops(std::string(UIMessages::ASSIGN_SUBSCRIPTION_FAILED), "a", 3, {}, true, [this, alive] {
        if (!alive.expired())
            removePopup();
    });
    _model->sendLog("assignSubscriptionCallback", reply ? reply->dump() : std::string("no answer"), {},
                    LoggingCodes::A3_ERROR_LOG);
}

void SubscriptionSetupController::eventInfoBack()
{
    const bool typed = !_model->newStudentFirstName().value_or("").empty() ||
                       !_model->newStudentNickName().value_or("").empty();
    if (!typed) {
        goBackFromNameForm();
        return;
    }
    auto p = guardedDialog(UIMessages::BUTTON_CANCEL, [this] { removePopup(); }, UIMessages::BUTTON_YES, [this] {
        removePopup();
        goBackFromNameForm();
    });
    alerts().dialog(AlertHtml::escape(UIMessages::TEXT_HAVE_NOT_SAVED), true, p);
}

void SubscriptionSetupController::assignExistingPrompt(int studentId)
{
    auto a = accounts();
    auto student = a ? a->getStudentById(studentId) : nullptr;
    if (!student)
        return;
    std::string text = student->firstname == student->userName()
                           ? UIMessages::SUBSCRIPTIONS_ASSIGN_FROM_ANOTHER_COURSE_PROMPT.str()
                           : UIMessages::SUBSCRIPTIONS_ASSIGN_FROM_ANOTHER_COURSE_PROMPT_NAMES.str();
    text = UIMessages::replace(text, UIMessages::FIELD_NICKNAME_GLOBAL, student->userName());
    text = UIMessages::replace(text, UIMessages::FIELD_STUDENT_GLOBAL, student->firstname);
    auto p = guardedDialog(
        UIMessages::BUTTON_YES,
        [this, studentId] {
            removePopup();
            auto acc = accounts();
            auto s = screen();
            if (auto chosen = acc ? acc->getStudentById(studentId) : nullptr; chosen && s)
                s->showStudentSetupInfo(chosen, !firstRun());
        },
        UIMessages::BUTTON_NO,
        [this] {
            _model->setSetupStudentId(0);
            removePopupAndRestoreKeyboard();
        });
    alerts().dialog(AlertHtml::escape(text), true, p);
    alerts().errorCode("d", 3, {"1"});
}

void SubscriptionSetupController::alreadyEnrolledMessage()
{
    const std::string first = _model->newStudentFirstName().value_or("");
    std::string text = UIMessages::SUBSCRIPTIONS_CAN_NOT_ASSIGN_ALREADY_TAKING_COURSE.str();
    auto conflicting = getConflictingStudentByName(first);
    if (conflicting && !conflicting->nickname.empty() && conflicting->nickname != conflicting->firstname) {
        text = UIMessages::SUBSCRIPTIONS_CAN_NOT_ASSIGN_ALREADY_TAKING_COURSE_VARIATION.str();
        text = UIMessages::replace(text, UIMessages::FIELD_NICKNAME_GLOBAL, conflicting->nickname);
    }
    text = UIMessages::replace(text, UIMessages::FIELD_STUDENT_GLOBAL, first);
    oops(text, "d", 2, {"1"});
}

} // namespace qv
