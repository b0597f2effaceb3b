/*
 * Carries the pages for one open enrolment, either creating a new student or assigning one the
 * account already has. Handlers are found through the EVENTS table, read the open form, and keep
 * names, birthday, gender and password in the wizard's model until the last step sends them to the
 * accounts. Server calls go through the wizard's beginRequest and endRequest, so a second tap or a
 * late reply does nothing. Both the create path and the assign path end in refreshAfterSetup,
 * which reloads the account, marks the student for the device, and shows the selector or the
 * confirmation. start() has to run first, because it sets the enrolment id that the requests read.
 */
#include "controllers/SubscriptionSetupStudents.h"

#include <ctime>

#include "constants/Config.h"
#include "constants/LoggingCodes.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/CourseConfigController.h"
#include "controllers/GuardedDialog.h"
#include "controllers/SubscriptionSetupController.h"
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

// Shared by the two ways a name check can fail, the time-out and a reply that did not succeed, so
// the parent reads the same words for both.
constexpr const char* NAME_CHECK_FAILED_TEXT =
    "Sorry, we could not check the student's name with our server.\nPlease check your connection and try again.";

// Local noon of the day, so that no time zone or summer time moves the date.
double birthdayMillis(const AddBirthdayForm::BirthDate& date)
{
    // tm counts years from 1900 and months from 0, and date.month is passed on unchanged, so it is
    // zero-based too: year 2015, month 2, day 9 becomes tm_year 115 and means 9 March.
    std::tm tm{};
    tm.tm_year = date.year - 1900;
    tm.tm_mon = date.month;
    tm.tm_mday = date.day;
    tm.tm_hour = 12;
    // With -1 mktime works out for itself whether summer time applies on that date; a fixed 0
    // would shift the result by an hour for summer dates in zones that have it.
    tm.tm_isdst = -1;
    return static_cast<double>(std::mktime(&tm)) * 1000.0;
}

// The reverse of birthdayMillis, also in local time, so a stored noon gives back the same year,
// zero-based month and day. No stored birthday stays nullopt rather than turning into a date in
// 1970.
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
    // Works byte by byte. The cast to unsigned char is required because tolower is undefined for
    // negative values, which a plain char holds for bytes above 127 on platforms where it is
    // signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An empty first argument matches nothing, so a student without a nickname does not clash with an
// empty text. "Ann" and "ANN" count as the same name.
bool sameName(const std::string& a, const std::string& b) { return !a.empty() && lower(a) == lower(b); }

// The entry dialog on top, while it is shown.
DialogBox* shownDialogBox(const std::shared_ptr<PopupManager>& popups)
{
    if (!popups)
        return nullptr;
    // The cast gives null when there is no window on top or when it is another kind of popup. The
    // returned pointer is borrowed from the dialog and is valid only as long as that dialog is.
    auto* dialog = dynamic_cast<PopupDialog*>(popups->popupWindow().get());
    return dialog && dialog->getBox() ? dialog->getBox().get() : nullptr;
}

} // namespace

using T = SubscriptionSetupStudents;
using Q = QVEvents;

// Handlers take no arguments, so whatever was typed or picked has to be read from the open form or
// from the model. A new event needs a row here as well as a method.
const T::Rows T::EVENTS = {
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT, &T::eventPickerAddNewStudent},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SETUP_SELECT_NEXT, &T::eventPickerNext},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_SELECT_BACK, &T::eventPickerBack},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_INFO_NICKNAME, &T::eventInfoNickname},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_INFO_PASSWORD, &T::eventInfoPassword},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_SETUP_STUDENT_INFO_NEXT, &T::eventInfoNext},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_PARENT_HOME_SETUP_BACK, &T::eventInfoBack},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_NEXT, &T::eventNameNext},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_WHATSTHIS_NICKNAME, &T::eventWhatsThisNickname},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BACK, &T::eventNameBack},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BIRTHDAY_NEXT, &T::eventBirthdayNext},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_NEW_STUDENT_BIRTHDAY_BACK, &T::eventBirthdayBack},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_NEXT, &T::eventPasswordNext},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_OOPS, &T::eventPasswordOops},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_ADD_PASSWORD_BACK, &T::eventPasswordBack},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_STUDENT_ADDED_BACK, &T::eventStudentAddedBack},
    {Q::EVENT_VIEW_SUBSCRIPTIONS_STUDENT_ADDED_NEXT, &T::eventStudentAddedNext},
};

// Only the reference is stored. This object is a member of the wizard, which is still being built
// at this point, so none of the wizard's methods may be called here.
SubscriptionSetupStudents::SubscriptionSetupStudents(SubscriptionSetupController& wizard) : _wizard(wizard) {}

// Also used to begin the same enrolment again, see goBackFromNameForm. The state is reset before
// the screen and accounts are looked up, so it is clean even when nothing can be shown.
void SubscriptionSetupStudents::start(int subscriptionId)
{
    _wizard._model->clearNewStudent();
    // No gender is chosen until the parent picks one.
    _wizard._model->setStudentGender(-1);
    // The name check, createStudent and assignSubscription all read this id back from the model;
    // none of them gets it from a form.
    _wizard._model->setSetupSubscriptionId(subscriptionId);
    // A password typed for a student under an earlier enrolment must not go out with this one. The
    // value and the student id it belongs to are reset as a pair.
    _newPassword.reset();
    _newPasswordFor = 0;
    auto a = _wizard.accounts();
    auto s = _wizard.screen();
    if (!a || !s)
        return;
    auto students = a->getUnassignedStudents();
    // Students without an enrolment are offered first; with none to offer, the parent goes
    // straight to an empty name form.
    if (!students.empty()) {
        s->showStudentSetupSelect(std::move(students), a, !_wizard.firstRun());
        return;
    }
    s->showStudentAddNewForm("", "", "", !_wizard.hasSubscriptionsThatCouldBeAdded(*a, _wizard.firstRun()), !_wizard.firstRun());
}

// ---- The new student's pages

void SubscriptionSetupStudents::eventNameNext()
{
    _wizard.cancelDoneTimers();
    // The handler hands itself over as the step to run later and returns. Nothing has been read
    // yet, so when it runs again it starts from the top and takes the form as it is then.
    if (_wizard.mustWaitForConfig()) {
        _wizard.waitForFirstTimeSyncWith([this] { eventNameNext(); });
        return;
    }
    auto s = _wizard.screen();
    auto form = s ? s->getStudentAddNewForm() : nullptr;
    auto a = _wizard.accounts();
    if (!form || !a || !form->namesComplete())
        return;
    // Stored before the request goes out, because nameCheckReply takes the names for its messages
    // and for the next page from the model, not from the form.
    _wizard._model->setNewStudentNames(form->firstName(), form->lastName(), form->nickName());
    LifeToken::Watch alive = _life.watch();
    // The function passed in runs when the bound is reached. A false result means another request
    // is still out, and this tap is dropped without a message.
    if (!_wizard.beginRequest([this] {
            _wizard.oops(NAME_CHECK_FAILED_TEXT, "a", 1);
        }))
        return;
    a->mayAssignStudent(_wizard._model->setupSubscriptionId(), form->firstName(), form->nickName(),
                        [this, alive](const Json& reply) {
                            // The watch is tested first because _wizard is reached through this,
                            // which may be gone by the time the reply comes. A reply for which
                            // endRequest returns false is ignored.
                            if (!alive.expired() && _wizard.endRequest())
                                nameCheckReply(reply);
                        });
}

// Branches on the code at the front of the message. NY moves on to the birthday page, EY offers a
// student who exists already, and EC, NF and NN explain why the names cannot be used; in those
// three cases the name form stays open.
void SubscriptionSetupStudents::nameCheckReply(const Json& reply)
{
    if (!Communications::replySucceeded(reply)) {
        // A refused check leaves the form as it was, with a word why.
        _wizard.oops(NAME_CHECK_FAILED_TEXT, "a", 1);
        return;
    }
    const std::string message = _wizard.messageOf(reply);
    // The code is the part before the first bar: "EY|42" gives "EY". Without a bar, find returns
    // npos and substr takes the whole message, so a plain "NY" works too.
    const std::string code = message.substr(0, message.find('|'));
    const std::string first = _wizard._model->newStudentFirstName().value_or("");
    const std::string nick = _wizard._model->newStudentNickName().value_or("");
    auto clash = [&](std::string_view text) {
        std::string t = UIMessages::replace(text, "{NICKNAME}", nick);
        return UIMessages::replace(t, "{STUDENT}", first);
    };
    // The stored birthday and gender are passed along, so a parent who went back to change a name
    // finds the earlier choices again.
    if (code == "NY") {
        if (auto s = _wizard.screen())
            s->showStudentAddBirthdayForm(nick, birthDate(_wizard._model->newStudentBirthday()), _wizard._model->newStudentGender(),
                                          !_wizard.firstRun());
        return;
    }
    if (code == "EY") {
        // The limit keeps substr within the text. For "EY|42" it starts at 3 and gives "42"; for a
        // bare "EY" the start would be 3 in a text of length 2, which throws, so it is cut to 2
        // and gives an empty text.
        const std::string arg = message.substr(std::min(message.size(), code.size() + 1));
        // Digits only and at most nine of them, so the largest value is 999999999. That fits an
        // int, and stoi cannot throw here.
        const bool number = !arg.empty() && arg.size() < 10 && arg.find_first_not_of("0123456789") == std::string::npos;
        const int id = number ? std::stoi(arg) : 0;
        auto a = _wizard.accounts();
        if (id <= 0 || !a || !a->getStudentById(id)) {
            // A student this device has not loaded: the names are taken all the same.
            _wizard.oops(clash(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING), "d", 3, {"1"});
            return;
        }
        // Set before the question is asked; the No button of assignExistingPrompt puts it back to
        // 0.
        _wizard._model->setSetupStudentId(id);
        assignExistingPrompt(id);
        return;
    }
    if (code == "EC") {
        alreadyEnrolledMessage();
        return;
    }
    if (code == "NF") {
        _wizard.oops(clash(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING), "d", 2, {"2"});
        return;
    }
    if (code == "NN") {
        _wizard.oops(clash(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING_ALTERNATE), "d", 2, {"3"});
        return;
    }
    // An unknown code changes nothing on the screen. The request has already ended, so the parent
    // can press Next again.
    Debug::msg("name check: unknown answer " + message);
}

void SubscriptionSetupStudents::eventWhatsThisNickname()
{
    auto p = _wizard.guardedDialog(UIMessages::BUTTON_OK, [this] { _wizard.removePopupAndRestoreKeyboard(); });
    _wizard.alerts().dialog(AlertHtml::escape(UIMessages::TEXT_WHATS_THIS_NICKNAME), true, p);
}

void SubscriptionSetupStudents::eventNameBack() { goBackFromNameForm(); }

// Shared by Back on the name form and Back on the student info page.
void SubscriptionSetupStudents::goBackFromNameForm()
{
    _wizard.cancelDoneTimers();
    if (_wizard.mustWaitForConfig()) {
        _wizard.waitForFirstTimeSyncWith([this] { goBackFromNameForm(); });
        return;
    }
    // Outside a first run the parent stays within the open enrolment and sees its first page
    // again. On a first run, or with no enrolment open (id 0), the way back is the list of
    // students.
    if (!_wizard.firstRun() && _wizard._model->setupSubscriptionId() != 0) {
        // The same enrolment from its start; that clears the new student.
        start(_wizard._model->setupSubscriptionId());
        return;
    }
    _wizard.showStudentSelector();
    _wizard._model->clearNewStudent();
}

void SubscriptionSetupStudents::eventBirthdayNext()
{
    auto s = _wizard.screen();
    auto form = s ? s->getStudentAddBirthdayForm() : nullptr;
    if (!form)
        return;
    // Gender and birthday are stored only here, on Next. The Back handlers of the later pages
    // refill the birthday form from these values.
    _wizard._model->setStudentGender(form->selectedGender());
    _wizard._model->setStudentBirthday(birthdayMillis(form->birthDay()));
    s->showStudentAddPassword(_wizard._model->newStudentNickName().value_or(""));
}

void SubscriptionSetupStudents::eventBirthdayBack()
{
    auto s = _wizard.screen();
    auto a = _wizard.accounts();
    if (!s)
        return;
    // The form is filled from the model, so the names are still there when the parent returns to
    // correct them. Anything changed on the birthday page without pressing Next is not kept.
    s->showStudentAddNewForm(_wizard._model->newStudentFirstName().value_or(""), _wizard._model->newStudentLastName().value_or(""),
                             _wizard._model->newStudentNickName().value_or(""), !a || a->getUnassignedStudents().empty(),
                             !_wizard.firstRun());
}

void SubscriptionSetupStudents::eventPasswordNext()
{
    auto s = _wizard.screen();
    auto form = s ? s->getStudentAddPasswordForm() : nullptr;
    if (!form)
        return;
    // The password is only held in the model here. In spite of the name of the next form, the
    // student is created on the server only when that form's Next runs eventStudentAddedNext.
    _wizard._model->setStudentPassword(form->getPassword());
    s->showStudendAddedForm({_wizard._model->newStudentNickName().value_or("")}, _wizard._model->newStudentGender(), false, nullptr,
                            !_wizard.firstRun());
}

void SubscriptionSetupStudents::eventPasswordOops()
{
    _wizard.alerts().changePasswordMatchError(GuardedDialog(_life).guard([this] { _wizard.removePopupAndRestoreKeyboard(); }));
    _wizard.alerts().errorCode("d", 4);
}

void SubscriptionSetupStudents::eventPasswordBack()
{
    if (auto s = _wizard.screen())
        s->showStudentAddBirthdayForm(_wizard._model->newStudentNickName().value_or(""),
                                      birthDate(_wizard._model->newStudentBirthday()), _wizard._model->newStudentGender(), !_wizard.firstRun());
}

void SubscriptionSetupStudents::eventStudentAddedBack()
{
    // Hands the stored password back to the form, unlike the first visit from the birthday page,
    // which passes the nickname alone.
    if (auto s = _wizard.screen())
        s->showStudentAddPassword(_wizard._model->newStudentNickName().value_or(""), _wizard._model->newStudentPassword());
}

void SubscriptionSetupStudents::eventStudentAddedNext()
{
    _wizard.cancelDoneTimers();
    if (_wizard.mustWaitForConfig()) {
        _wizard.waitForFirstTimeSyncWith([this] { eventStudentAddedNext(); });
        return;
    }
    auto a = _wizard.accounts();
    if (!a)
        return;
    LifeToken::Watch alive = _life.watch();
    // Locked while the request is out: a second tap must not create a second student.
    if (!_wizard.beginRequest([this] { createStudentFailed(nullptr); }))
        return;
    // Switched on only after the request was accepted, so a dropped second tap leaves the display
    // alone. createStudentReply and createStudentFailed both switch it off again.
    _wizard.alerts().loading(true);
    // Everything comes from the model, as the forms that collected it may no longer be open.
    // Absent texts go out empty and an absent birthday goes out as 0.
    a->createStudent(_wizard._model->setupSubscriptionId(), _wizard._model->newStudentFirstName().value_or(""),
                     _wizard._model->newStudentLastName().value_or(""), _wizard._model->newStudentNickName().value_or(""),
                     _wizard._model->newStudentBirthday().value_or(0), _wizard._model->newStudentPassword().value_or(""),
                     _wizard._model->newStudentGender(), [this, alive](const Json& reply) {
                         if (!alive.expired() && _wizard.endRequest())
                             createStudentReply(reply);
                     });
}

void SubscriptionSetupStudents::createStudentReply(const Json& reply)
{
    _wizard.alerts().loading(false);
    // Success alone is not enough: the reply must also carry a readable id, since
    // checkConditionsForConfirm finds the student to mark by that id.
    auto id = _wizard.isSuccessfulResponse(reply) ? _wizard.newStudentId(reply) : std::nullopt;
    if (!id) {
        // A reply without the new id would leave the student unmarked for the device.
        createStudentFailed(&reply);
        return;
    }
    // The typed values have served their purpose once the server has the student; clearing them
    // keeps them out of the next new student's form.
    _wizard._model->clearNewStudent();
    _wizard._model->setSetupStudentId(*id);
    refreshAfterSetup();
}

// A null reply means that the time ran out, and it is logged as "no answer". OK leads back to the
// student selector, whereas assignFailed leaves the parent on the info page.
void SubscriptionSetupStudents::createStudentFailed(const Json* reply)
{
    _wizard.alerts().loading(false);
    _wizard.removePopup();
    LifeToken::Watch alive = _life.watch();
    _wizard.oops(std::string(UIMessages::CREATE_ASSIGN_STUDENT_FAILED), "a", 3, {}, true, [this, alive] {
        if (alive.expired())
            return;
        _wizard.removePopup();
        _wizard.showStudentSelector();
    });
    _wizard._model->sendLog("createStudentAndAssignCallback", reply ? reply->dump() : std::string("no answer"), {},
                    LoggingCodes::A3_ERROR_LOG);
}

// The account data on the device does not show the change until it is loaded again. This uses a
// wait of its own, because the wizard's request has already ended when it is called.
void SubscriptionSetupStudents::refreshAfterSetup()
{
    auto a = _wizard.accounts();
    if (!a)
        return;
    LifeToken::Watch alive = _life.watch();
    _wizard.alerts().loading(true);
    auto wait = BoundedWait::start(SubscriptionSetupController::REQUEST_WAIT_MS, [this, alive] {
        if (alive.expired())
            return;
        // Takes the callback away from the accounts first, so that a slow refresh does not report
        // into a page the parent has already left.
        if (auto acc = _wizard.accounts())
            acc->clearRefreshCallback();
        _wizard.alerts().loading(false);
        _wizard.alerts().refreshDataFromServerError(*_wizard._view, std::string(UIMessages::SUBSCRIPTIONS_DOWNLOAD_FAILED), nullptr);
        _wizard.showStudentSelector();
    });
    a->refreshDataFromServer([this, alive, wait](bool ok, const std::string& message) {
        // The time-out and the reply compete for the same wait. When settle returns false the
        // reply is dropped, so that the parent does not get both an error and the next page.
        if (alive.expired() || !wait->settle())
            return;
        _wizard.alerts().loading(false);
        if (!ok) {
            _wizard.alerts().refreshDataFromServerError(*_wizard._view, message, nullptr);
            _wizard.showStudentSelector();
            return;
        }
        checkConditionsForConfirm();
    });
}

// Decides what follows a successful set-up: back to the selector while more enrolments could be
// set up, otherwise the confirmation.
void SubscriptionSetupStudents::checkConditionsForConfirm()
{
    auto s = _wizard.screen();
    auto form = s ? s->getStudentSelectForm() : nullptr;
    // On a first run the mark goes into the data held by the open select form, if there is one; in
    // other cases it goes into the wizard's accounts. The same object is then tested and shown, so
    // the mark just made is seen.
    auto a = _wizard.firstRun() && form ? form->getData() : _wizard.accounts();
    if (!a || !s)
        return;
    // If the id is not in the refreshed data no mark is made, but the parent is still taken to the
    // next page.
    if (auto student = a->getStudentById(_wizard._model->setupStudentId())) {
        student->onDevice = true;
        a->setStudentAdded(true);
    }
    // The marks stay in memory until "Get started!" stores them.
    if (_wizard.hasSubscriptionsThatCouldBeAdded(*a, _wizard.firstRun())) {
        _wizard.showStudentSelector();
        return;
    }
    s->showConfirmation(a, !_wizard.firstRun());
}

// ---- A student the account has, for the open enrolment

std::shared_ptr<StudentSubscription> SubscriptionSetupStudents::getConflictingStudentByName(
    const std::string& name) const
{
    auto a = _wizard.accounts();
    if (!a)
        return nullptr;
    // Returns the first match in list order, by first name or nickname and in any case. Students
    // with an empty field are not matched on that field.
    for (const auto& student : a->getStudents())
        if (student && (sameName(student->firstname, name) || sameName(student->nickname, name)))
            return student;
    return nullptr;
}

void SubscriptionSetupStudents::eventPickerAddNewStudent()
{
    if (auto s = _wizard.screen())
        s->showStudentAddNewForm(_wizard._model->newStudentFirstName().value_or(""), _wizard._model->newStudentLastName().value_or(""),
                                 _wizard._model->newStudentNickName().value_or(""), false, !_wizard.firstRun());
}

void SubscriptionSetupStudents::eventPickerNext()
{
    auto s = _wizard.screen();
    auto picker = s ? s->getStudentSetupSelect() : nullptr;
    auto a = _wizard.accounts();
    if (!picker || !a)
        return;
    // With no valid choice the lookup finds nobody and the picker simply stays open.
    if (auto student = a->getStudentById(picker->selectedStudentId()))
        s->showStudentSetupInfo(student, !_wizard.firstRun());
}

void SubscriptionSetupStudents::eventPickerBack()
{
    _wizard.cancelDoneTimers();
    // The same test as in goBackFromNameForm, but here the picker is already the first page of the
    // enrolment, so Back leaves it for the selector. In the other case the whole set-up is
    // cancelled.
    if (!_wizard.firstRun() && _wizard._model->setupSubscriptionId() != 0) {
        _wizard.showStudentSelector();
        _wizard._model->clearNewStudent();
        return;
    }
    _wizard.eventParentCancelSetup();
}

// Looks the student up by id at the time of the call, or gives null when the info page, the
// accounts or the student is not there. Callers that open a dialog ask again, or keep only the id,
// instead of holding the pointer until the button is pressed.
std::shared_ptr<StudentSubscription> SubscriptionSetupStudents::infoStudent() const
{
    auto s = _wizard.screen();
    auto info = s ? s->getStudentStudentSetupInfo() : nullptr;
    auto a = _wizard.accounts();
    return info && a ? a->getStudentById(info->selectedStudentId()) : nullptr;
}

void SubscriptionSetupStudents::eventInfoNickname()
{
    auto student = infoStudent();
    if (!student)
        return;
    auto p = _wizard.guardedDialog(UIMessages::BUTTON_CANCEL, [this] { _wizard.removePopupAndRestoreKeyboard(); },
                           UIMessages::BUTTON_SUBMIT_NEW_NICKNAME, [this] {
                               auto* box = shownDialogBox(_wizard.popups());
                               // The text must be copied before removePopup, because the box
                               // belongs to the dialog that is about to go.
                               const std::string text = box ? box->getNickname() : std::string();
                               _wizard.removePopup();
                               nicknameSubmitted(text);
                           });
    const std::string text = UIMessages::replace(UIMessages::DIALOG_PARENT_STUDENT_NICKNAME, "{STUDENT}",
                                                 AlertHtml::escape(student->userName()));
    _wizard.alerts().dialogInput(text, true, p, false);
}

void SubscriptionSetupStudents::nicknameSubmitted(const std::string& text)
{
    auto student = infoStudent();
    auto a = _wizard.accounts();
    if (!student || !a || text.empty())
        return;
    // The student's own name is no clash; another student's user name or
    // first name is, in any case, as the server refuses it.
    for (const auto& other : a->getStudents()) {
        // Skipping the student's own id lets a parent enter the current name again, or go back to
        // the first name, without being refused.
        if (!other || other->id == student->id)
            continue;
        if (sameName(other->userName(), text) || sameName(other->firstname, text)) {
            std::string message =
                UIMessages::replace(UIMessages::SUBSCRIPTIONS_NICKNAME_MATCHES_EXISTING, "{NICKNAME}", text);
            message = UIMessages::replace(message, "{STUDENT}", student->userName());
            _wizard.oops(message, "d", 2, {"4"});
            return;
        }
    }
    // In memory only: it reaches the server as the user name of the assignment.
    student->nickname = text == student->firstname ? std::string() : text;
}

void SubscriptionSetupStudents::eventInfoPassword()
{
    auto student = infoStudent();
    if (!student)
        return;
    const int id = student->id;
    auto p = _wizard.guardedDialog(UIMessages::BUTTON_CANCEL, [this] { _wizard.removePopupAndRestoreKeyboard(); },
                           UIMessages::BUTTON_SUBMIT_NEW_PASSWORD, [this, id] {
                               auto* box = shownDialogBox(_wizard.popups());
                               const std::string typed = box ? box->getPassword() : std::string();
                               _wizard.removePopup();
                               // An empty entry changes nothing, so a password submitted earlier
                               // for this student remains.
                               if (typed.empty())
                                   return;
                               // Kept together with the student's id, because the parent may go
                               // back and pick somebody else before pressing Next.
                               _newPassword = typed;
                               _newPasswordFor = id;
                           });
    const std::string text = UIMessages::replace(UIMessages::DIALOG_PARENT_STUDENT_PASSWORD, "{STUDENT}",
                                                 AlertHtml::escape(student->userName()));
    _wizard.alerts().dialogInput(text, true, p, true);
}

void SubscriptionSetupStudents::eventInfoNext()
{
    _wizard.cancelDoneTimers();
    if (_wizard.mustWaitForConfig()) {
        _wizard.waitForFirstTimeSyncWith([this] { eventInfoNext(); });
        return;
    }
    auto student = infoStudent();
    auto a = _wizard.accounts();
    if (!student || !a)
        return;
    // Stored before the request, since after the refresh checkConditionsForConfirm uses it to find
    // the student to mark.
    _wizard._model->setSetupStudentId(student->id);
    LifeToken::Watch alive = _life.watch();
    // Locked while the request is out: a second tap must not assign twice.
    if (!_wizard.beginRequest([this] { assignFailed(nullptr); }))
        return;
    _wizard.alerts().loading(true);
    // Sends the password only to the student it was typed for. If it was typed for id 7 and the
    // parent then picked id 9, the request for 9 carries no password.
    const std::optional<std::string> password =
        _newPasswordFor == student->id ? _newPassword : std::optional<std::string>();
    // userName carries a nickname changed on the info page to the server; until this call the
    // change exists only in memory.
    a->assignSubscription(student->id, _wizard._model->setupSubscriptionId(), student->userName(), password,
                          [this, alive](const Json& reply) {
                              if (!alive.expired() && _wizard.endRequest())
                                  assignReply(reply);
                          });
}

void SubscriptionSetupStudents::assignReply(const Json& reply)
{
    _wizard.alerts().loading(false);
    if (!_wizard.isSuccessfulResponse(reply)) {
        assignFailed(&reply);
        return;
    }
    // Forgotten only after success. A failed attempt keeps the password, so pressing Next again
    // sends it without typing it a second time.
    _newPassword.reset();
    _newPasswordFor = 0;
    refreshAfterSetup();
}

void SubscriptionSetupStudents::assignFailed(const Json* reply)
{
    _wizard.alerts().loading(false);
    _wizard.removePopup();
    LifeToken::Watch alive = _life.watch();
    // OK only closes the message. The info page with its student stays open, and the request can
    // be repeated from there.
    _wizard.oops(std::string(UIMessages::ASSIGN_SUBSCRIPTION_FAILED), "a", 3, {}, true, [this, alive] {
        if (!alive.expired())
            _wizard.removePopup();
    });
    _wizard._model->sendLog("assignSubscriptionCallback", reply ? reply->dump() : std::string("no answer"), {},
                    LoggingCodes::A3_ERROR_LOG);
}

void SubscriptionSetupStudents::eventInfoBack()
{
    // Looks at the names in the model, which are there when the parent came through the name form,
    // for example after an EY answer. A last name alone does not count as typed.
    const bool typed = !_wizard._model->newStudentFirstName().value_or("").empty() ||
                       !_wizard._model->newStudentNickName().value_or("").empty();
    if (!typed) {
        goBackFromNameForm();
        return;
    }
    auto p = _wizard.guardedDialog(UIMessages::BUTTON_CANCEL, [this] { _wizard.removePopup(); }, UIMessages::BUTTON_YES, [this] {
        _wizard.removePopup();
        goBackFromNameForm();
    });
    _wizard.alerts().dialog(AlertHtml::escape(UIMessages::TEXT_HAVE_NOT_SAVED), true, p);
}

void SubscriptionSetupStudents::assignExistingPrompt(int studentId)
{
    auto a = _wizard.accounts();
    auto student = a ? a->getStudentById(studentId) : nullptr;
    if (!student)
        return;
    // When first name and user name are equal, one name is enough and the shorter prompt is used;
    // otherwise the text names both. The comparison is exact, so "Ann" and "ann" count as
    // different.
    std::string text = student->firstname == student->userName()
                           ? UIMessages::SUBSCRIPTIONS_ASSIGN_FROM_ANOTHER_COURSE_PROMPT.str()
                           : UIMessages::SUBSCRIPTIONS_ASSIGN_FROM_ANOTHER_COURSE_PROMPT_NAMES.str();
    text = UIMessages::replace(text, UIMessages::FIELD_NICKNAME_GLOBAL, student->userName());
    text = UIMessages::replace(text, UIMessages::FIELD_STUDENT_GLOBAL, student->firstname);
    auto p = _wizard.guardedDialog(
        UIMessages::BUTTON_YES,
        [this, studentId] {
            _wizard.removePopup();
            auto acc = _wizard.accounts();
            auto s = _wizard.screen();
            // Yes does not assign yet. It opens the info page, where nickname and password can
            // still be changed and Next sends the request. The student is looked up again because
            // the accounts may have changed while the question was open.
            if (auto chosen = acc ? acc->getStudentById(studentId) : nullptr; chosen && s)
                s->showStudentSetupInfo(chosen, !_wizard.firstRun());
        },
        UIMessages::BUTTON_NO,
        [this] {
            // Undoes the choice made in nameCheckReply, then returns the parent to the name form
            // with its keyboard.
            _wizard._model->setSetupStudentId(0);
            _wizard.removePopupAndRestoreKeyboard();
        });
    _wizard.alerts().dialog(AlertHtml::escape(text), true, p);
    _wizard.alerts().errorCode("d", 3, {"1"});
}

void SubscriptionSetupStudents::alreadyEnrolledMessage()
{
    const std::string first = _wizard._model->newStudentFirstName().value_or("");
    std::string text = UIMessages::SUBSCRIPTIONS_CAN_NOT_ASSIGN_ALREADY_TAKING_COURSE.str();
    auto conflicting = getConflictingStudentByName(first);
    // The variation is used only when the nickname adds something. If "Ann" was typed and the
    // account has first name "Ann" with nickname "Annie", the text also mentions "Annie"; with no
    // match, no nickname or an equal one, the plain text stays.
    if (conflicting && !conflicting->nickname.empty() && conflicting->nickname != conflicting->firstname) {
        text = UIMessages::SUBSCRIPTIONS_CAN_NOT_ASSIGN_ALREADY_TAKING_COURSE_VARIATION.str();
        text = UIMessages::replace(text, UIMessages::FIELD_NICKNAME_GLOBAL, conflicting->nickname);
    }
    // The name shown is the one the parent typed, not the one stored for the student found, so the
    // message can be built even when nobody in the accounts matches.
    text = UIMessages::replace(text, UIMessages::FIELD_STUDENT_GLOBAL, first);
    _wizard.oops(text, "d", 2, {"1"});
}

} // namespace qv
