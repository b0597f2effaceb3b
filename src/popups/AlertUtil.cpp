/*
 * Builds the ready-made alerts of the program and hands them to the popup manager. Most methods
 * fill a Show step by step and pass it to show, which gives buttons without an action a close step
 * and then calls showWithData; a few go on to set an error code or add a cross. Two messages go
 * out as dialogs instead, with the outside text escaped because dialogs show markup. The manager
 * is held only weakly, so once it is gone the alerts quietly do not appear.
 */
#include "popups/AlertUtil.h"

#include <any>
#include <optional>
#include <vector>

#include "components/dynamicButton/DynamicButton.h"
#include "constants/UIMessages.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "popups/Alert.h"
#include "popups/AlertHtml.h"
#include "popups/AlertInfo.h"
#include "popups/DialogBox.h"
#include "popups/IAlert.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupManager.h"

namespace qv {

using Callback = AlertUtil::Callback;
using M = UIMessages;

namespace {

// Takes the weak pointer so that a button pressed after the manager has gone does nothing, and so
// that the callbacks stored in an alert do not keep the manager alive.
void closeOn(const std::weak_ptr<PopupManager>& popups)
{
    if (auto manager = popups.lock())
        manager->removePopup();
}

// A button without the caller's action keeps an empty callback here; show
// gives it the close step.
constexpr double REMINDER_BUTTON_SCALE = 1.6;

// Adapts an action without arguments to the alert's callback, dropping the clip name the alert
// passes. The name stays empty, so the alert picks one, and an absent scale means the usual 2.
AlertButtonInfo button(std::string_view label, Callback callback, std::optional<double> scale = std::nullopt)
{
    AlertButtonInfo b;
    b.label = std::string(label);
    // Only a real action is wrapped. A lambda around an empty one would itself count as set, so
    // show would not replace it, and pressing the button would throw std::bad_function_call.
    if (callback)
        b.callback = [c = std::move(callback)](const std::string&) { c(); };
    b.scale = scale;
    return b;
}

std::string text(std::string_view s)
{
    return std::string(s);
}

// The dialog box of the shown dialog popup (the popup itself or one of its children).
DialogBox* shownDialog(PopupManager& manager)
{
    auto* popup = manager.popupWindow().get();
    if (auto* box = dynamic_cast<DialogBox*>(popup))
        return box;
    if (auto* holder = dynamic_cast<platform::Container*>(popup))
        for (const auto& child : holder->children())
            if (auto* box = dynamic_cast<DialogBox*>(child.get()))
                return box;
    return nullptr;
}

} // namespace

// The settings of one alert, filled by chained calls whose order does not matter; a field left out
// stays empty and goes on to the manager as absent. Each setter returns a reference to the same
// temporary, which lives until the end of the full expression, so a chain must be passed to show
// at once and not kept by reference.
struct AlertUtil::Show {
    // The usual kind; a chain calls kind_ only for the parent, hint and theorem alerts.
    const char* kind = PopupManager::ALERT;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<AlertButtonInfo> buttons;
    std::optional<double> fontSize;
    std::optional<double> leading;
    std::optional<double> buttonsGap;
    std::string size;
    std::optional<AlertCheckboxInfo> checkbox;
    std::optional<std::vector<RadioButtonConfig>> radioButtons;
    std::shared_ptr<platform::DisplayItem> content;

    Show&& kind_(const char* v) &&
    {
        kind = v;
        return std::move(*this);
    }
    Show&& title_(std::optional<std::string> v) &&
    {
        title = std::move(v);
        return std::move(*this);
    }
    Show&& message_(std::optional<std::string> v) &&
    {
        message = std::move(v);
        return std::move(*this);
    }
    Show&& buttons_(std::vector<AlertButtonInfo> v) &&
    {
        buttons = std::move(v);
        return std::move(*this);
    }
    Show&& fontSize_(double v) &&
    {
        fontSize = v;
        return std::move(*this);
    }
    Show&& leading_(double v) &&
    {
        leading = v;
        return std::move(*this);
    }
    Show&& gap_(double v) &&
    {
        buttonsGap = v;
        return std::move(*this);
    }
    Show&& size_(std::string v) &&
    {
        size = std::move(v);
        return std::move(*this);
    }
    Show&& checkbox_(AlertCheckboxInfo v) &&
    {
        checkbox = std::move(v);
        return std::move(*this);
    }
    Show&& radio_(std::vector<RadioButtonConfig> v) &&
    {
        radioButtons = std::move(v);
        return std::move(*this);
    }
    Show&& content_(std::shared_ptr<platform::DisplayItem> v) &&
    {
        content = std::move(v);
        return std::move(*this);
    }
};

// A button or cross without the caller's action closes the alert rather
// than leave a modal alert nobody can leave.
Callback AlertUtil::orClose(Callback callback) const
{
    // A given action comes back unchanged, with no close step added to it, so a caller that passes
    // one has to see to the closing itself.
    if (callback)
        return callback;
    // Captures a copy of the weak pointer rather than this, so the step still works after the
    // AlertUtil value has gone.
    return [popups = _popups] { closeOn(popups); };
}

// Takes the settings by value because it moves their parts into the alert's data. If the manager
// has gone it returns at once and runs none of the callbacks.
void AlertUtil::show(Show s) const
{
    auto manager = _popups.lock();
    if (!manager)
        return;
    // Done before the list is moved into the data. Each button without an action gets its own
    // close step, so every button passed on has a callback that can be called.
    for (auto& b : s.buttons)
        if (!b.callback)
            b.callback = [close = orClose(nullptr)](const std::string&) { close(); };
    AlertData data;
    data.title = std::move(s.title);
    data.message = std::move(s.message);
    // The list is passed on as present even when it is empty, unlike a title or message, which can
    // be absent.
    data.buttons = std::move(s.buttons);
    data.fontSize = s.fontSize;
    data.leading = s.leading;
    data.buttonsGap = s.buttonsGap;
    data.checkbox = std::move(s.checkbox);
    data.radioButtons = std::move(s.radioButtons);
    manager->showWithData(s.kind, std::move(data), std::move(s.content), true, nullptr, s.size);
}

// The methods here that use this call it after show, not before; it goes to the manager directly
// and is not part of the alert's data.
void AlertUtil::errorCode(const char* category, int id) const
{
    if (auto manager = _popups.lock())
        manager->setDialogErrorCode(category, id);
}

void AlertUtil::lessonComplete(bool hasNextLesson, Callback nextLesson, Callback gradebook, Callback logOut,
                               Callback closeCallback) const
{
    // The ids, not the positions, tell what was chosen: without a next lesson the list holds ids 1
    // and 2 at positions 0 and 1, and the OK step still maps them rightly. They must stay int,
    // since the OK step reads them back with any_cast<int>.
    std::vector<RadioButtonConfig> options{{1, text(M::getCompleteLessonOption(1))},
                                           {2, text(M::getCompleteLessonOption(2))}};
    // Goes in front, which makes three options, the most an alert takes.
    if (hasNextLesson)
        options.insert(options.begin(), RadioButtonConfig{0, text(M::getCompleteLessonOption(0))});
    Callback ok = [popups = _popups, nextLesson, gradebook, logOut] {
        // Stays -1 when the manager or the alert is gone, no option is selected or the id is not
        // an int; OK then only closes the alert.
        int id = -1;
        if (auto manager = popups.lock())
            if (auto* alert = manager->alertPopup())
                if (const auto* selected = alert->getSelectedRadio())
                    if (const int* v = std::any_cast<int>(&selected->id))
                        id = *v;
        // Closes after the choice has been read, because the selected record belongs to the alert,
        // and before the action runs, so that a popup opened by the action is not the one removed.
        closeOn(popups);
        // Id 0 runs nextLesson, 1 gradebook and 2 logOut. The fallback to logOut also catches -1,
        // so the range check below is what keeps a missing choice from logging out.
        const Callback& chosen = id == 0 ? nextLesson : id == 1 ? gradebook : logOut;
        if (id >= 0 && id <= 2 && chosen)
            chosen();
    };
    show(Show{}
             .title_(text(M::ALERT_COMPLETE_LESSON_TITLE))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, ok)})
             .radio_(std::move(options)));
    // The cross is added to an alert that already exists, so this has to follow show. Without a
    // closeCallback it just closes the alert.
    if (auto manager = _popups.lock())
        if (auto* alert = manager->alertPopup())
            alert->addCross(orClose(std::move(closeCallback)), CROSS_X, CROSS_Y);
}

// With no callback, OK only closes the alert; the same holds for each single-button alert below
// that goes through show.
void AlertUtil::bonusRoundLessonNotCompleted(Callback callback) const
{
    show(Show{}
             .message_(text(M::WARNING_BONUS_ROUND_LESSON_NOT_COMPLETED))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

void AlertUtil::bonusRoundAlreadyPlayed(Callback callback) const
{
    show(Show{}
             .message_(text(M::WARNING_BONUS_ROUND_ALREADY_DONE))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

void AlertUtil::bonusRoundPointsNotSaved(Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ERROR_BONUS_ROUND_POINTS_NOT_SAVED))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
    errorCode("a", 5);
}

// OK runs callback1 and the refusal runs callback2. remindBonusRound has OK in second place, so
// the two methods' callbacks cannot be swapped for one another.
void AlertUtil::offerBonusRound(Callback callback1, Callback callback2) const
{
    show(Show{}
             .message_(text(M::DIALOG_LESSON_PLAY_BONUS_ROUND))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback1), button(M::BUTTON_NOT_NOW, callback2)})
             // Six lines at this size: the default alert cut it after "so don't hit".
             .fontSize_(55)
             .gap_(14)
             .size_(Alert::LARGE_SIZE));
}

void AlertUtil::remindBonusRound(Callback callback1, Callback callback2) const
{
    show(Show{}
             .message_(text(M::DIALOG_LESSON_PLAY_BONUS_ROUND_AGAIN))
             // At the usual scale the two-line label and OK, 14 apart, are
             // wider than the alert: a smaller pair keeps both on it.
             .buttons_(std::vector<AlertButtonInfo>{
                 button(M::BUTTON_BONUS_ROUND_CHANGED_MIND, callback1, REMINDER_BUTTON_SCALE),
                 button(M::BUTTON_OK, callback2, REMINDER_BUTTON_SCALE)})
             .gap_(14));
}

void AlertUtil::emptyLessonAnswer(Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ERROR_EMPTY_LESSON_ANSWER))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CLOSE, callback)}));
}

void AlertUtil::answerCommaWarning(Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ERROR_ANSWER_COMMA_WARNING))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CLOSE, callback)}));
}

// Yes runs callback1 and No runs callback2; a caller that wants No merely to close can pass an
// empty callback2.
void AlertUtil::clearProofType(Callback callback1, Callback callback2) const
{
    show(
        Show{}
            .title_(text(M::ALERT_WARNING_TITLE))
            .message_(text(M::ALERT_CLEAR_PROOF_PROBLEM))
            .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_YES, callback1), button(M::BUTTON_NO, callback2)}));
}

void AlertUtil::attemptProofType(Callback callback1, Callback callback2) const
{
    show(
        Show{}
            .title_(text(M::ALERT_WARNING_TITLE))
            .message_(text(M::ALERT_ATTEMPT_PROOF_PROBLEM))
            .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_YES, callback1), button(M::BUTTON_NO, callback2)}));
}

void AlertUtil::giveUpProofType(Callback callback) const
{
    show(Show{}
             .message_(text(M::ALERT_GIVE_UP_PROOF_PROBLEM))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CLOSE, callback)}));
}

// callback1 has two roles: it is Yes when another try is offered and Close in every other case.
// callback2 is used only for No, so it is dropped whenever a single button is shown.
void AlertUtil::resultProofType(bool correct, bool hasAttempts, bool singleAttempt, Callback callback1,
                                Callback callback2) const
{
    // The order of the tests matters: correct wins over everything, and singleAttempt wins over
    // hasAttempts. A wrong answer with both flags set gets the single-attempt text, not the one
    // that goes with Yes and No.
    std::string message = correct         ? text(M::ALERT_CORRECT_PROOF_PROBLEM)
                          : singleAttempt ? text(M::ALERT_WRONG_SINGLE_PROOF_PROBLEM)
                          : hasAttempts   ? text(M::ALERT_WRONG_PROOF_PROBLEM)
                                          : text(M::ALERT_WRONG_FINAL_PROOF_PROBLEM);
    std::vector<AlertButtonInfo> buttons;
    // True in just the case that picks the third text above; the two conditions must change
    // together, or the question and its buttons no longer match.
    if (!correct && hasAttempts && !singleAttempt)
        buttons = {button(M::BUTTON_YES, callback1), button(M::BUTTON_NO, callback2)};
    else
        buttons = {button(M::BUTTON_CLOSE, callback1)};
    show(Show{}
             .title_(correct ? std::optional<std::string>(text(M::ALERT_GREAT_JOB_TITLE)) : std::nullopt)
             .message_(std::move(message))
             .buttons_(std::move(buttons)));
}

// Cancel comes first and runs callback1; the tutorial itself is callback2. The font size is the
// smallest used here, and the negative leading draws the lines closer together.
void AlertUtil::showTutorial(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(M::DIALOG_SHOW_TUTORIAL.str())
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1),
                                                    button(M::BUTTON_SEE_TUTORIAL, callback2)})
             // Its nine lines fit the large alert's text box at this size.
             .fontSize_(38)
             .leading_(-1.5)
             .size_(Alert::LARGE_SIZE));
}

// Uses the usual kind, although showTutorial shows a parent alert.
void AlertUtil::closeTutorial(Callback callback1, Callback callback2) const
{
    show(
        Show{}
            .message_(text(M::ALERT_CLOSE_TUTORIAL))
            .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_YES, callback1), button(M::BUTTON_NO, callback2)}));
}

void AlertUtil::lessonNotCompletePrompt(Callback callback1, Callback callback2, Callback callback3) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::DIALOG_PARENT_GB_LESSON_NOT_COMPLETED_PROMPT))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1, 1.5),
                                                    button(M::BUTTON_NOT_COMPLETE_LESSON, callback2, 1.5),
                                                    button(M::BUTTON_DELETE_LESSON, callback3, 1.5)})
             .size_(Alert::LARGE_SIZE));
}

// Has the same layout and callback order as lessonNotCompletePrompt; only the message and the
// middle label differ, so a change to one layout usually belongs in both.
void AlertUtil::lessonCompletePrompt(Callback callback1, Callback callback2, Callback callback3) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::DIALOG_PARENT_GB_LESSON_COMPLETED_PROMPT))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1, 1.5),
                                                    button(M::BUTTON_COMPLETE_LESSON, callback2, 1.5),
                                                    button(M::BUTTON_DELETE_LESSON, callback3, 1.5)})
             .size_(Alert::LARGE_SIZE));
}

// Delete is callback2 here but callback3 in the two prompts above. With only two buttons the usual
// scale is kept.
void AlertUtil::lessonDeletePrompt(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::DIALOG_PARENT_GB_DELETE_LESSON_PROMPT))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1),
                                                    button(M::BUTTON_DELETE_LESSON, callback2)}));
}

// The student's name is put into the text before the alert lays it out, so its length counts
// toward the width that the font size has to fit.
void AlertUtil::lessonAddCompleteNotation(const std::string& student, Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(M::replace(M::DIALOG_PARENT_GB_LESSON_ADD_COMPLETE_NOTATION, M::FIELD_STUDENT, student))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1), button(M::BUTTON_OK, callback2)})
             // Each of its six lines must fit the large alert's width unbroken, or they wrap to ten.
             .fontSize_(44)
             .leading_(1)
             .size_(Alert::LARGE_SIZE));
}

// Sets no font size, so the choice is left to the alert, while the matching add prompt fixes its
// own.
void AlertUtil::lessonRemoveCompleteNotation(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::DIALOG_PARENT_GB_LESSON_REMOVE_COMPLETE_NOTATION))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1), button(M::BUTTON_OK, callback2)})
             .size_(Alert::LARGE_SIZE));
}

// Both outcomes share the button and its callback, so the caller cannot tell them apart there.
// lessonLabel is used only in the failure text.
void AlertUtil::lessonDeleted(bool success, Callback callback, const std::string& lessonLabel) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(success ? text(M::DIALOG_PARENT_GB_LESSON_DELETED)
                               : M::replace(M::DIALOG_PARENT_GB_LESSON_DELETE_FAILED, M::FIELD_LESSON_A, lessonLabel))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
    // The code goes with the failure text only; a successful delete shows none.
    if (!success)
        errorCode("a", 1);
}

// The button that resets is second and runs callback2; Cancel runs callback1.
void AlertUtil::resetBonusRound(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::RESET_BONUS_ROUND))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1), button(M::BUTTON_RESET, callback2)})
             // Its five lines wrap to six at this size: the large alert holds them.
             .fontSize_(52)
             .leading_(1)
             .size_(Alert::LARGE_SIZE));
}

void AlertUtil::resetBonusRoundFailed(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::FAIL_RESET_BONUS_ROUND))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
             // Under the title, its lines at this size need the large alert.
             .fontSize_(52)
             .size_(Alert::LARGE_SIZE));
    errorCode("a", 1);
}

void AlertUtil::lockedWallpapers(Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ALERT_LOCKED_WALLPAPERS))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

void AlertUtil::lockedStickers(Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ALERT_LOCKED_STICKERS))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

void AlertUtil::lockedHintAnims(Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ALERT_LOCKED_HINT_ANIMATIONS))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

// The common form of the three download notices below, which differ only in their text. The title
// is fixed, so a notice with another title needs its own chain.
void AlertUtil::showDownloadingAlert(const std::string& message, Callback callback) const
{
    show(Show{}
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(message)
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

void AlertUtil::wpDownloading(Callback callback) const
{
    showDownloadingAlert(text(M::ALERT_CHECKING_WALLPAPERS), std::move(callback));
}

void AlertUtil::stickersDownloading(Callback callback) const
{
    showDownloadingAlert(text(M::ALERT_CHECKING_STICKERS), std::move(callback));
}

void AlertUtil::ebookDownloading(Callback callback) const
{
    showDownloadingAlert(text(M::ALERT_CHECKING_EBOOK), std::move(callback));
}

// Cancel runs callback1, and the way to the form runs callback2.
void AlertUtil::changeParentPassword(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(M::ALERT_CHANGE_PARENT_PASSWORD.str())
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1),
                                                    button(M::BUTTON_GO_TO_THAT_FORM, callback2)}));
}

void AlertUtil::forgotParentPassword(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::ALERT_FORGOT_PARENT_PASSWORD))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1), button(M::BUTTON_OK, callback2)}));
}

void AlertUtil::remindEnterEmail(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::ALERT_REMIND_ENTER_EMAIL))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

// Goes through a dialog rather than show, so the OK button has to be wired by hand: show the
// dialog, find its box, create the button, then listen to it. Without a box the method ends there
// and the callback is not run.
void AlertUtil::alertEmailUpdated(const std::string& address, Callback callback) const
{
    // The locked pointer is held to the end of the method, so the manager outlives the borrowed
    // box pointer used below.
    auto manager = _popups.lock();
    if (!manager)
        return;
    // The dialog shows markup: the address goes in escaped.
    manager->show(PopupManager::PARENT_DIALOG, AlertHtml::fill(M::ALERT_EMAIL_UPDATED.view(), M::FIELD_EMAIL, address));
    auto* box = shownDialog(*manager);
    if (!box)
        return;
    box->oneBtn(text(M::BUTTON_OK));
    // Checked only after oneBtn has set up the button. The listener owns its copy of the action,
    // and orClose gives an empty one the close step, since show is not there to do it.
    if (box->btn1Component)
        box->btn1Component->addEventListener(DynamicButton::EVENT_CLICK,
                                             [c = orClose(std::move(callback))](platform::Event&) { c(); });
}

void AlertUtil::changePasswordMatchError(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ALERT_ERROR_MATCH_PASSWORD))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

// The server's text goes on its own line under the fixed sentence. This alert sets a font size
// but, unlike the other server error below, keeps the default alert size.
void AlertUtil::changePasswordServerError(const std::string& message, Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::FAIL_MATCH_PARENT_PASSWORD) + "\n" + message)
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
             .fontSize_(52));
    errorCode("a", 1);
}

void AlertUtil::forgotPasswordServerError(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::FAIL_FORGOT_PARENT_PASSWORD))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
             // Four lines at this size: the large alert holds them.
             .fontSize_(52)
             .size_(Alert::LARGE_SIZE));
    errorCode("a", 1);
}

void AlertUtil::changeParentPasswordSuccess(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_SUCCESS_TITLE))
             .message_(text(M::SUCCESS_MATCH_PARENT_PASSWORD))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
             // Five lines under the title: the large alert holds them at 54, not at 55.
             .fontSize_(54)
             .size_(Alert::LARGE_SIZE));
}

// The flag picks only the text; the title, button and size are shared, so the size has to suit
// both texts.
void AlertUtil::forgotParentPasswordSuccess(bool anonym, Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_CHECK_EMAIL_TITLE))
             .message_(anonym ? text(M::SUCCESS_FORGOT_PARENT_PASSWORD_UNKNOWN)
                              : text(M::SUCCESS_FORGOT_PARENT_PASSWORD_EXIST))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
             // Either text takes four lines at this size: the large alert holds them.
             .fontSize_(55)
             .size_(Alert::LARGE_SIZE));
}

void AlertUtil::changePasswordExistingError(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_OOPS_TITLE))
             .message_(text(M::ERROR_WRONG_CURRENT_PASSWORD))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

void AlertUtil::lessonNotDownloaded(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(text(M::DIALOG_LESSON_OFFLINE_NOT_DOWNLOADED))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
    errorCode("a", 1);
}

void AlertUtil::remindSyncLessons(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(M::DIALOG_LESSON_OFFLINE_MAXIMUM.str())
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
             // Six lines at this size: the large alert holds them.
             .fontSize_(52)
             .size_(Alert::LARGE_SIZE));
    errorCode("c", 2);
}

// The number is inserted as it is, with no range check or plural form: 3 becomes "3" and 1 becomes
// "1". The text for the last lessons is a separate method, and the caller chooses between them.
void AlertUtil::offlineLessonsCountdown(int count, Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(
                 M::replace(M::DIALOG_LESSON_OFFLINE_MAXIMUM_COUNTDOWN.view(), M::LESSON_COUNT, std::to_string(count)))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1), button(M::BUTTON_OK, callback2)})
             // Five lines at this size: the large alert holds them.
             .fontSize_(60)
             .size_(Alert::LARGE_SIZE));
}

void AlertUtil::offlineLastLessons(Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .message_(M::DIALOG_LESSON_OFFLINE_MAXIMUM_LAST.str())
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_CANCEL, callback1), button(M::BUTTON_OK, callback2)})
             // Four lines at this size: the large alert holds them.
             .fontSize_(60)
             .size_(Alert::LARGE_SIZE));
}

// Without a delay the alert is up before the method returns; with one it comes from the run loop
// later. The copy holds the manager weakly too, so a timer that fires after the manager has gone
// shows nothing.
void AlertUtil::parentHomeIsBlank(Callback callback, double delaySeconds) const
{
    // A copy: the alert may show after this value has gone.
    auto showIt = [alerts = *this, callback] {
        alerts.show(Show{}
                        .kind_(PopupManager::PARENT_ALERT)
                        .message_(M::ERROR_BLANK_PARENT_HOME.str())
                        .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)})
                        // Six lines with the contact details: the large alert holds them.
                        .fontSize_(46)
                        .size_(Alert::LARGE_SIZE));
        alerts.errorCode("e", 3);
    };
    // Seconds become whole milliseconds, with the rest cut off: 0.5 gives 500, while 0.0004 gives
    // 0 and still goes through the timer. Zero and negative delays run at once.
    if (delaySeconds > 0)
        platform::RunLoop::current().setTimeout(static_cast<int64_t>(delaySeconds * 1000), showIt);
    else
        showIt();
}

// Confirm comes first here, so callback1 is the action and callback2 the cancel, the reverse of
// the parent prompts that start with Cancel.
void AlertUtil::changeDeviceStudents(const std::string& message, Callback callback1, Callback callback2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_CHANGE_STUDENTS_TITLE))
             .message_(message)
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CONFIRM, callback1),
                                                    button(M::BUTTON_CANCEL, callback2)}));
}

void AlertUtil::parentPermissions(const std::string& message, Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_("Parent Permissions")
             .message_(message)
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CLOSE, callback)}));
}

// The message is present but empty, while theorem leaves it absent; the body is the content item,
// whose shared ownership is moved on to the manager.
void AlertUtil::hint(Callback callback, std::shared_ptr<platform::DisplayItem> content) const
{
    show(Show{}
             .kind_(PopupManager::HINT_ALERT)
             .title_(text(M::ALERT_HINT_TITLE))
             .message_(std::string())
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CLOSE, callback, 1.35)})
             .content_(std::move(content)));
}

// Neither title nor message is set, so the content item has to carry everything the alert says.
void AlertUtil::theorem(Callback callback, std::shared_ptr<platform::DisplayItem> content) const
{
    show(Show{}
             .kind_(PopupManager::THEOREM_ALERT)
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_CLOSE, callback, 1.35)})
             .content_(std::move(content)));
}

void AlertUtil::printerNotAvailable(Callback callback) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_EBOOK_PRINT_ERROR_TITLE))
             .message_(text(M::PRINTER_NOT_AVAILABLE))
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, callback)}));
}

// Print comes first and runs callback1; Cancel runs callback2. The callbacks get no argument, so
// callback1 has to read the selected option from the alert itself, and do so before closing it.
// The ids are int 0 for radio1 and int 1 for radio2.
void AlertUtil::printEBook(Callback callback1, Callback callback2, const std::string& radio1,
                           const std::string& radio2) const
{
    show(Show{}
             .kind_(PopupManager::PARENT_ALERT)
             .title_(text(M::ALERT_EBOOK_PRINT_TITLE))
             .buttons_(
                 std::vector<AlertButtonInfo>{button(M::BUTTON_PRINT, callback1), button(M::BUTTON_CANCEL, callback2)})
             .radio_(std::vector<RadioButtonConfig>{{0, radio1}, {1, radio2}}));
}

// Hands a dialog message to viewManager instead of showing an alert, so the popup manager is
// needed only for the close step of a missing callback.
void AlertUtil::refreshDataFromServerError(IDialogMessages& viewManager, const std::string& message,
                                           Callback callback) const
{
    // An empty message becomes the general failure text, so it also gets the footer below.
    const std::string shown = message.empty() ? text(M::PROCESS_FAILED) : message;
    // Compared with the raw text, not the escaped one, because escaping could change characters
    // and break the match.
    const bool downloadFailed = shown == M::SUBSCRIPTIONS_DOWNLOAD_FAILED;
    DialogMessage dialog;
    // The dialog shows markup; the message may come from the server.
    dialog.html = AlertHtml::escape(shown);
    dialog.parent = true;
    dialog.label1 = text(M::BUTTON_OK);
    dialog.callback1 = orClose(std::move(callback));
    dialog.header = DialogBox::OOPS;
    // Only the two known texts get the footer. Some other server text, such as "Timeout", is shown
    // without it but still gets the second error code below.
    dialog.footer = downloadFailed || shown == M::PROCESS_FAILED;
    viewManager.addDialogMessage(dialog);
    if (downloadFailed)
        viewManager.setDialogErrorCode("a", 1);
    else
        viewManager.setDialogErrorCode("e", 1);
}

void AlertUtil::mailArchiveRestore(const std::string& message, Callback buttonCallback,
                                   std::function<void(bool checked)> checkboxCallback) const
{
    AlertCheckboxInfo checkbox;
    checkbox.label = text(M::ALERT_MAIL_DONT_SHOW);
    // A missing callback becomes one that does nothing, so the alert has a callable one whenever
    // the box is ticked or unticked.
    checkbox.callback = checkboxCallback ? std::move(checkboxCallback) : [](bool) {};
    // The checkbox and OK report separately: buttonCallback is not told whether the box is ticked,
    // so the caller has to keep what checkboxCallback last gave it.
    show(Show{}
             .message_(message)
             .buttons_(std::vector<AlertButtonInfo>{button(M::BUTTON_OK, buttonCallback)})
             .checkbox_(std::move(checkbox)));
}

} // namespace qv
