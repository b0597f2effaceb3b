/*
 * Runs problem types answered by typing into boxes, which are either native text fields or drawn
 * ones handled by FauxTextInputs. initConstructor counts the boxes and sets the limits; init then
 * clears them, switches input on and brings up the keyboard. From there listeners lead typing to
 * the cursor jumps, and the button or Enter to submitClickHandler, which reads the boxes and
 * submits. Box numbers start at 1 in boxField and boxText, but at 0 in FauxTextInputs and the
 * arrays.
 */
#include "problemtypes/TXT_PARENT.h"

#include <regex>

#include "components/FauxTextInputs.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "model/QVModel.h"
#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "platform/text/TextBox.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/SubmitAnswerEvent.h"
#include "testing/Debug.h"
#include "utils/QVUtils.h"
#include "views/base/ScreenServices.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

namespace {

// A StateButton is switched through its own enabled state; other items only stop reacting to the
// mouse, and null is ignored.
void setButtonEnabled(const std::shared_ptr<platform::DisplayItem>& button, bool on)
{
    if (auto state = std::dynamic_pointer_cast<platform::StateButton>(button))
        state->setEnabled(on);
    else if (button)
        button->setMouseEnabled(on);
}

} // namespace

TXT_PARENT::TXT_PARENT(std::shared_ptr<Clip> mainMovie, std::shared_ptr<Clip> userInput, bool isSubmitActive)
    : PROBLEM_PARENT(std::move(mainMovie), std::move(userInput), isSubmitActive, TEXT_ANSWER)
{
    nullState = false;
}

// The listeners capture this, so they must be gone before the object is.
TXT_PARENT::~TXT_PARENT()
{
    if (userInput)
        addUserEvents(false);
}

void TXT_PARENT::initConstructor()
{
    // Filled texts mean the set-up has already run. dispose() clears them, which allows it to run
    // again.
    if (!rawUserAnswer.empty())
        return;
    int count = PSUtility::getTextCount(userInput);
    textCount = static_cast<unsigned>(count);
    _faux = PSUtility::isUsingFauxInput() && count > 0;
    if (count == 0) {
        // Without boxes there is nothing to type into; init() then returns at once.
        nullState = true;
        return;
    }
    PSUtility::populateCursorArray(userInput, count);
    rawUserAnswer.assign(textCount, "");
}

void TXT_PARENT::init()
{
    if (nullState)
        return;
    setBlankText();
    // Attaches the focus listeners, so it has to come before the first box gets the focus below.
    enableInput(true);
    if (_faux) {
        dispatch(std::string(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD));
    } else if (auto first = boxField(1)) {
        userInputTextField = first;
        // A box that is not on a stage cannot take the focus, so the keyboard is asked for
        // directly instead.
        if (auto* stage = first->stage())
            stage->setFocus(first.get());
        else
            dispatch(std::string(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD));
    }
    if (auto& faux = PSUtility::fauxTextInputs()) {
        faux->lessonProblem();
        if (Config::COURSE_NUMBER > 4)
            faux->enableASI();
    }
}

void TXT_PARENT::refocus()
{
    auto first = boxField(1);
    if (!first || !first->stage())
        return;
    // enableInput(false) makes drawn boxes unselectable, so a locked one does not get the focus
    // back.
    if (!_faux || first->selectable())
        first->stage()->setFocus(first.get());
}

// Drawn boxes have no native field to offer; their keys arrive through handleKeypadKey.
std::shared_ptr<TextBox> TXT_PARENT::getTextFieldForSoftKeyboard()
{
    return _faux ? nullptr : userInputTextField;
}

void TXT_PARENT::restoreParts(const std::vector<std::string>& parts, bool working)
{
    if (auto button = userInput->childByName("button1"))
        button->setVisible(working);
    // Surplus parts are dropped, and boxes beyond the last part keep their text.
    for (size_t i = 0; i < parts.size() && i < textCount; ++i) {
        if (auto field = boxField(static_cast<int>(i + 1)))
            field->setText(parts[i]);
        if (_faux && !parts[i].empty() && PSUtility::fauxTextInputs())
            PSUtility::fauxTextInputs()->retainAnsRemovePrompt(static_cast<int>(i));
    }
    if (working)
        setWorkingCursorPosition(PSUtility::join(parts, "@"));
}

// Reverses getWorkingAnswer: "3@4" puts 3 into the first box and 4 into the second.
void TXT_PARENT::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    restoreParts(PSUtility::split(answer, "@"), working);
}

// Selects the first box left empty: "3@@5" selects index 1. With no gap it selects the last box
// that has a part, so "3@4" in three boxes also selects index 1.
void TXT_PARENT::setWorkingCursorPosition(const std::string& answer)
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!_faux || !faux || textCount == 0)
        return;
    std::vector<std::string> parts = PSUtility::split(answer, "@");
    int select = -1;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i >= textCount) {
            select = static_cast<int>(textCount) - 1;
            break;
        }
        if (parts[i].empty()) {
            select = static_cast<int>(i);
            break;
        }
    }
    if (select < 0)
        select = static_cast<int>(std::min<size_t>(parts.size(), textCount)) - 1;
    // Keeps the index at 0 or above.
    faux->manualSelect(std::max(select, 0));
}

std::string TXT_PARENT::getWorkingAnswer()
{
    return PSUtility::join(PSUtility::getRawUserAnswer(userInput, static_cast<int>(textCount)), "@");
}

void TXT_PARENT::setUserInput(std::shared_ptr<Clip> panel)
{
    if (!panel && mainMovie) {
        QVModel* model = services().model;
        // Without a model the name is empty, fails the pattern check and leaves the present panel
        // in place.
        std::string name = model ? model->getLessonSpecificPrefix() + "user" + model->getFrameLabel(true) : "";
        if (!isPanelName(name)) {
            Debug::msg("TXT_PARENT: no input panel named \"" + name + "\"");
            return;
        }
        panel = mainMovie->childAs<Clip>(name);
        if (!panel)
            return;
    }
    // Listeners belong to the old panel and its boxes, so they go before it is replaced. The new
    // panel gets none until enableInput or addUserEvents is called.
    if (userInput && listening)
        addUserEvents(false);
    userInput = std::move(panel);
}

// "L12_user3A" passes; "L12_user" does not, because at least one letter or digit must follow.
bool TXT_PARENT::isPanelName(const std::string& name)
{
    // Only names of the panel pattern are looked up in a content movie.
    static const std::regex pattern("^[LQ][0-9]+_[Uu]ser[0-9A-Za-z]+$");
    return std::regex_match(name, pattern);
}

void TXT_PARENT::handleKeypadKey(const std::string& character, int keyCode)
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux)
        return;
    // Backspace and delete are passed on as the same key; only real characters go through
    // convertCase.
    if (keyCode == platform::KeyCodes::DELETE || keyCode == platform::KeyCodes::BACKSPACE)
        faux->processKeyChar("", platform::KeyCodes::DELETE);
    else if (keyCode == platform::KeyCodes::TAB)
        faux->processKeyChar("", platform::KeyCodes::TAB);
    else
        faux->processKeyChar(convertCase(character));
}

void TXT_PARENT::handleTextChangeEvent(const std::shared_ptr<TextBox>& field)
{
    if (_faux) {
        // Drawn boxes: the keypad only reported its key; it goes in here.
        if (auto pad = shownKeypad(); pad && pad->useFauxInput())
            handleKeypadKey(pad->getLastKeyCode(), pad->isDeleteKey() ? platform::KeyCodes::DELETE
                                                   : pad->isTabKey()  ? platform::KeyCodes::TAB
                                                                      : -1);
        return;
    }
    if (!field)
        return;
    std::string converted = convertCase(field->text());
    // Writes back only a changed text, and then restores the caret, so that a student editing in
    // the middle is not thrown to another position.
    if (converted != field->text()) {
        int caret = field->caretIndex();
        field->setText(converted);
        field->setSelection(caret, caret);
    }
    if (textCount <= 1)
        return;
    std::string name = field->name();
    int number = 0;
    // The box number is read from the field's name: "textBox3" gives 3. Other names leave 0 and
    // end the method.
    if (name.rfind("textBox", 0) == 0)
        number = std::atoi(name.c_str() + 7);
    if (number < 1)
        return;
    const auto& limits = problemInfo->cursorArray;
    int limit = number <= static_cast<int>(limits.size()) ? limits[static_cast<size_t>(number - 1)] : field->maxChars();
    // Moves on only when the length equals the limit exactly, and then to an empty box, which need
    // not be the next one.
    if (limit > 0 && field->length() == limit) {
        int next = PSUtility::nextEmptyTextID(userInput, static_cast<int>(textCount));
        if (next > 0) {
            auto target = boxField(next);
            if (target && target->stage())
                target->stage()->setFocus(target.get());
        }
    }
}

// Tells whether the drawn box at this index is full enough to move on. With the parts 12 and 5 the
// first jump length is 2, so typing "12" is due to jump if the second box is empty. The last box
// never jumps, nor does one whose length is -1.
bool TXT_PARENT::jumpDue(int active) const
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux || textCount <= 1 || active < 0 || active >= static_cast<int>(textCount) - 1)
        return false;
    const auto& jumps = problemInfo->jumpArray;
    if (active >= static_cast<int>(jumps.size()) || jumps[static_cast<size_t>(active)] < 0)
        return false;
    auto activeField = faux->getTextFieldByIndex(active);
    int length = activeField ? activeField->length() : 0;
    return length >= jumps[static_cast<size_t>(active)] && faux->getTextByIndex(active + 1).empty();
}

void TXT_PARENT::handleFauxTextChangeEvent()
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux)
        return;
    int active = faux->getActiveIndex();
    if (jumpDue(active))
        faux->advanceTo(active + 1);
}

void TXT_PARENT::dispose()
{
    PROBLEM_PARENT::dispose();
    userInputTextField.reset();
    rawUserAnswer.clear();
}

void TXT_PARENT::enableInput(bool on)
{
    if (!userInput)
        return;
    for (unsigned n = 1; n <= textCount; ++n) {
        auto field = boxField(static_cast<int>(n));
        if (!field)
            continue;
        if (_faux) {
            field->setSelectable(on);
            field->setMouseEnabled(on);
        } else {
            field->setType(on ? platform::TextBoxType::Input : platform::TextBoxType::Dynamic);
            field->setSelectable(on);
        }
    }
    if (_faux && PSUtility::fauxTextInputs())
        PSUtility::fauxTextInputs()->setLock(!on);
    // The button's state is left alone when submitting is not active here.
    if (isSubmitActive)
        setButtonEnabled(userInput->childByName("button1"), on);
    // Switching input off also removes the listeners, so neither Enter nor a click submits while
    // locked.
    addUserEvents(on);
}

std::vector<std::string> TXT_PARENT::getRawUserAnswer()
{
    return PSUtility::getRawUserAnswer(userInput, static_cast<int>(textCount));
}

void TXT_PARENT::addUserEvents(bool on)
{
    if (!userInput)
        return;
    auto button = userInput->childByName("button1");
    auto faux = PSUtility::fauxTextInputs();
    // Removing always runs: it takes away exactly what an earlier call added.
    _userEvents.clear();
    // setUserInput reads this to know whether the old panel has listeners to remove.
    listening = on;
    if (!on)
        return;
    if (button) {
        QVUtils::fixGoButton(button.get());
        _userEvents.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { submitClickHandler(); });
    }
    // The button click is wired in either case; Enter submits only when this is set.
    if (isSubmitActive) {
        if (_faux && faux) {
            _userEvents.listen(*faux, FauxTextInputs::EVENT_ENTER_PRESS,
                               [this](platform::Event&) { submitClickHandler(); });
        } else if (!_faux) {
            _userEvents.listen(*userInput, platform::InputEvents::KEY_UP, [this](platform::Event& e) {
                if (static_cast<platform::KeyEvent&>(e).keyCode() == platform::KeyCodes::ENTER)
                    submitClickHandler();
            });
        }
    }
    if (_faux)
        return;
    for (unsigned n = 1; n <= textCount; ++n) {
        auto field = boxField(static_cast<int>(n));
        if (!field)
            continue;
        // A weak pointer keeps the listener from holding its own box alive; handleTextChangeEvent
        // returns if the box is gone.
        std::weak_ptr<TextBox> weak = field;
        _userEvents.listen(*field, platform::TextBoxEvents::CHANGE,
                           [this, weak](platform::Event&) { handleTextChangeEvent(weak.lock()); });
        _userEvents.listen(*field, platform::InputEvents::FOCUS_IN, [this, weak](platform::Event&) {
            // Set before the dispatch, so that whoever shows the keyboard can already ask
            // getTextFieldForSoftKeyboard for the right box.
            userInputTextField = weak.lock();
            dispatch(std::string(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD));
        });
    }
}

// One empty box is enough for true; with no boxes the answer is false.
bool TXT_PARENT::isMissingInput()
{
    for (unsigned n = 1; n <= textCount; ++n) {
        if (PSUtility::boxText(userInput, static_cast<int>(n)).empty())
            return true;
    }
    return false;
}

void TXT_PARENT::submitClickHandler()
{
    // Scoring works on rawUserAnswer, not on the boxes, so it is refreshed before the submit.
    rawUserAnswer = getRawUserAnswer();
    submitRawAnswer();
}

// Returns a reference into problemInfo, so it must not outlive that problem.
const std::vector<std::string>& TXT_PARENT::entries() const
{
    return problemInfo->correctArray;
}

void TXT_PARENT::generalCard(const std::shared_ptr<Clip>& card, const std::string& answer,
    const std::string& correctText, bool correct, bool complete, const std::string& separator)
{
    cleanupFeedbackGraphics(card);
    PSDisplay::displayGeneral(card, answer, correctText, correct, complete, separator);
}

std::string TXT_PARENT::replaceAll(std::string text, const std::string& from, const std::string& to)
{
    // An empty search text matches everywhere, and the loop would never end.
    if (from.empty())
        return text;
    // The search resumes behind the inserted text, so replacing "a" with "aa" does not match its
    // own result.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void TXT_PARENT::enableLetters(bool capitalsOnly)
{
    if (PSUtility::fauxTextInputs())
        PSUtility::fauxTextInputs()->enableASI(capitalsOnly);
}

// All or nothing: 1 for a match of the whole answer, otherwise 0.
int TXT_PARENT::reCalcScore()
{
    return PSAnswerCheck::matchExact(rawUserAnswer, problemInfo->correctArray, true, true, true) ? 1 : 0;
}

} // namespace qv
