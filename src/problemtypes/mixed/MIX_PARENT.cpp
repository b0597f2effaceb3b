/*
 * Runs problems that mix typed boxes with options to tap, and serves as the base for the special
 * kinds. Binding with initConstructor finds the option clips and counts the boxes; init then opens
 * the panel and turns on input. Keys go to the shared drawn inputs, taps set frames and flags, and
 * submitting collects both into rawUserAnswer, which scoring compares with the expected parts.
 * Answers travel as one string joined by @, boxes first and the choice after them. Subclasses
 * mainly change how the choice is read, stored and located.
 */
#include "problemtypes/mixed/MIX_PARENT.h"

#include <algorithm>

#include "components/FauxTextInputs.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/ProblemClassFactory.h"
#include "problemtypes/SubmitAnswerEvent.h"
#include "problemtypes/mixed/MIX_FRACTION_EXCLUSIVE.h"
#include "problemtypes/mixed/MIX_MC_1INPUT.h"
#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE.h"
#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE1.h"
#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE2.h"
#include "problemtypes/mixed/MIX_MC_2FRACTION.h"
#include "problemtypes/mixed/MIX_MC_2INPUT_EXCLUSIVE.h"
#include "problemtypes/mixed/MIX_MC_6INPUT_COORDINATE.h"
#include "problemtypes/mixed/MIX_MC_COORDINATE.h"
#include "problemtypes/mixed/MIX_MC_FRACTION.h"
#include "problemtypes/mixed/MIX_MC_MONEY.h"
#include "problemtypes/mixed/MIX_MC_WHOLENUM.h"
#include "problemtypes/mixed/MIX_NOT_REDUCIBLE.h"
#include "problemtypes/mixed/MIX_TIME.h"
#include "problemtypes/proof/MIX_PROOF.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

MIX_PARENT::MIX_PARENT(std::shared_ptr<Clip> mainMovie, std::shared_ptr<Clip> userInput, bool isSubmitActive)
    : PROBLEM_PARENT(std::move(mainMovie), std::move(userInput), isSubmitActive, MIXED_ANSWER)
{
    nullState = false;
    rawUserAnswer.clear();
}

MIX_PARENT::~MIX_PARENT()
{
    // The listeners capture this, so they must not outlive the object. Called from a destructor,
    // this runs MIX_PARENT's own version, not a subclass override.
    if (userInput)
        addUserEvents(false);
}

// ---- Binding.

void MIX_PARENT::initConstructor()
{
    // Done before the containers are emptied, while the old clips and button are still held.
    if (userInput && listening)
        addUserEvents(false);
    nullState = false;
    optionsContainer.clear();
    submitButton.reset();
    optionNames = PSUtility::getOptionNameArray(userInput);
    optionsCount = static_cast<unsigned>(optionNames.size());
    // A panel without options is not a mixed problem; nullState makes init do nothing.
    if (optionsCount == 0) {
        nullState = true;
        return;
    }
    userClickedContainer.assign(optionsCount, false);
    // A clip that is not found is stored as null rather than skipped, so optionNames,
    // optionsContainer and userClickedContainer share the same indexes.
    for (const std::string& name : optionNames)
        optionsContainer.push_back(optionNamed(name));
    submitButton = userInput->childByName("button1");
    // A rebinding after a submit attempt or a choice keeps the first binding's boxes.
    if (_bound && !rawUserAnswer.empty())
        return;
    int count = PSUtility::getTextCount(userInput);
    // A negative count would turn into a huge unsigned number, so it is raised to 0 first.
    textCount = static_cast<unsigned>(std::max(count, 0));
    if (textCount == 0) {
        nullState = true;
        return;
    }
    // Needs textCount, which must be set before this call.
    populateCursorArray();
    rawUserAnswer.clear();
    _bound = true;
}

std::shared_ptr<Clip> MIX_PARENT::optionNamed(const std::string& name) const
{
    if (!userInput)
        return nullptr;
    // A direct child wins over one of the same name inside the tab group.
    if (auto clip = userInput->childAs<Clip>(name))
        return clip;
    if (auto tabs = userInput->childAs<platform::Container>("tabGroup"))
        return tabs->childAs<Clip>(name);
    return nullptr;
}

void MIX_PARENT::populateCursorArray()
{
    PSUtility::populateCursorArray(userInput, static_cast<int>(textCount), trickInputs);
}

// ---- Opening and locking.

void MIX_PARENT::init()
{
    if (nullState)
        return;
    setBlankText();
    enableInput(true);
    dispatch(std::string(QVEvents::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD));
    // The drawn inputs are shared between problems and may be absent, so their pointer is tested
    // before each use.
    if (auto& faux = PSUtility::fauxTextInputs()) {
        faux->lessonProblem();
        if (Config::COURSE_NUMBER > 4)
            faux->enableASI();
    }
}

void MIX_PARENT::refocus()
{
    if (userInput && userInput->stage())
        userInput->stage()->setFocus(nullptr);
}

void MIX_PARENT::enableInput(bool on)
{
    // A lock is the opposite of enabled, hence the negation.
    if (auto& faux = PSUtility::fauxTextInputs())
        faux->setLock(!on);
    for (const auto& clip : optionsContainer) {
        if (!clip)
            continue;
        clip->setMouseEnabled(on);
        clip->setMouseChildren(on);
        clip->setButtonMode(on);
    }
    if (auto state = std::dynamic_pointer_cast<platform::StateButton>(submitButton))
        state->setEnabled(on);
    else if (submitButton)
        submitButton->setMouseEnabled(on);
    // Listeners follow the same switch, so a locked problem reacts to neither taps nor Enter.
    addUserEvents(on);
}

void MIX_PARENT::addUserEvents(bool on)
{
    // Removing always runs: it takes away exactly what an earlier call added.
    _userEvents.clear();
    listening = on;
    if (!on)
        return;
    if (submitButton) {
        QVUtils::fixGoButton(submitButton.get());
        _userEvents.listen(*submitButton, platform::InputEvents::CLICK,
                           [this](platform::Event&) { submitClickHandler(); });
    }
    if (auto& faux = PSUtility::fauxTextInputs()) {
        // Enter takes the same path as the submit button.
        _userEvents.listen(*faux, FauxTextInputs::EVENT_ENTER_PRESS,
                           [this](platform::Event&) { submitClickHandler(); });
    }
    // The index is captured by value and is the one mouseClickHandler uses for flags and names.
    for (size_t i = 0; i < optionsContainer.size(); ++i) {
        if (!optionsContainer[i])
            continue;
        _userEvents.listen(*optionsContainer[i], platform::InputEvents::CLICK,
                           [this, i](platform::Event&) { mouseClickHandler(i); });
    }
}

// ---- Typing.

void MIX_PARENT::handleKeypadKey(const std::string& character, int keyCode)
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux)
        return;
    // Both keys are passed on as DELETE, and the return skips the change handler, so erasing never
    // moves the cursor to another box.
    if (keyCode == platform::KeyCodes::DELETE || keyCode == platform::KeyCodes::BACKSPACE) {
        faux->processKeyChar("", platform::KeyCodes::DELETE);
        return;
    }
    if (keyCode == platform::KeyCodes::TAB) {
        faux->processKeyChar("", platform::KeyCodes::TAB);
        return;
    }
    faux->processKeyChar(convertCase(character));
    // This is a virtual call, so a subclass applies its own rule for moving on.
    handleFauxTextChangeEvent();
}

void MIX_PARENT::handleTextChangeEvent(const std::shared_ptr<TextBox>&)
{
    // Mixed panels have drawn boxes only: the keypad reported its key.
    if (auto pad = shownKeypad(); pad && pad->useFauxInput())
        handleKeypadKey(pad->getLastKeyCode(), pad->isDeleteKey() ? platform::KeyCodes::DELETE
                                               : pad->isTabKey()  ? platform::KeyCodes::TAB
                                                                  : -1);
}

void MIX_PARENT::handleFauxTextChangeEvent()
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux || textCount <= 1)
        return;
    int active = faux->getActiveIndex();
    // No box active, or the last one active: there is nowhere to move.
    if (active < 0 || active >= static_cast<int>(textCount) - 1)
        return;
    const auto& jumps = problemInfo->jumpArray;
    if (static_cast<size_t>(active) >= jumps.size())
        return;
    int length = static_cast<int>(faux->getTextByIndex(active).size());
    // With jumpArray 2, 1 and three boxes, typing 12 in the first moves to the second, but only if
    // that is empty. The length must be equal, so a third character does not trigger the move.
    if (length == jumps[static_cast<size_t>(active)] && faux->getTextByIndex(active + 1).empty())
        faux->advanceTo(active + 1);
}

// ---- Submit.

std::vector<std::string> MIX_PARENT::boxTexts() const
{
    return PSUtility::getRawUserAnswer(userInput, static_cast<int>(textCount));
}

bool MIX_PARENT::anyBoxEmpty() const
{
    // A result above 0 is taken as the id of an empty box.
    return PSUtility::nextEmptyTextID(userInput, static_cast<int>(textCount)) > 0;
}

bool MIX_PARENT::hasFauxInputs() const
{
    return PSUtility::fauxTextInputs() != nullptr;
}

std::vector<std::string> MIX_PARENT::readRawAnswer()
{
    auto parts = boxTexts();
    // Only the first flagged option counts. Boxes 3 and 4 with an option labelled Left give 3, 4,
    // Left; with no option chosen only the boxes are returned.
    for (size_t i = 0; i < optionsCount; ++i) {
        if (userClickedContainer[i]) {
            parts.push_back(optionLabel(i));
            break;
        }
    }
    return parts;
}

bool MIX_PARENT::isMissingInputOrSelection()
{
    return anyBoxEmpty() || !hasButtonSelection;
}

std::set<size_t> MIX_PARENT::choiceParts(const std::vector<std::string>& parts) const
{
    std::set<size_t> at;
    const auto& labels = optionLabels();
    // Positions are found by text alone, so a typed box that equals an option label counts as a
    // choice too.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (std::find(labels.begin(), labels.end(), parts[i]) != labels.end())
            at.insert(i);
    }
    return at;
}

void MIX_PARENT::sendClearWorkingAnswer()
{
    dispatch(EVENT_CLEAR_WORKING_ANSWER);
}

void MIX_PARENT::submitClickHandler()
{
    // Must come before submitAnswer, because reCalcScore reads rawUserAnswer. Once it is
    // non-empty, a rebinding also keeps the box count.
    rawUserAnswer = readRawAnswer();
    submitAnswer();
}

// ---- Taps.

void MIX_PARENT::mouseClickHandler(size_t index)
{
    // One option beside the boxes; a tap on the chosen one takes it back.
    if (index >= optionsCount)
        return;
    // Frame 2 is the chosen look and frame 1 the plain one; the frame, not the flag, decides
    // whether this tap takes the choice back.
    if (frameOf(option(index)) == 2) {
        showFrame(option(index), 1);
        userClickedContainer[index] = false;
        hasButtonSelection = false;
        return;
    }
    chooseOnly(static_cast<int>(index), true);
    hasButtonSelection = true;
}

// Index -1 matches no option and so clears them all. With setFlags false only the look changes and
// the flags stay as they were.
void MIX_PARENT::chooseOnly(int index, bool setFlags)
{
    for (size_t i = 0; i < optionsCount; ++i) {
        bool on = static_cast<int>(i) == index;
        showFrame(option(i), on ? 2 : 1);
        if (setFlags)
            userClickedContainer[i] = on;
    }
}

// Returns true if the tapped option is now chosen and false if it was taken back or the index is
// out of range. Callers turn that into their stored choice text.
bool MIX_PARENT::toggleTwo(size_t index)
{
    if (index >= optionsCount)
        return false;
    if (frameOf(option(index)) == 2) {
        showFrame(option(index), 1);
        userClickedContainer[index] = false;
        return false;
    }
    showFrame(option(index), 2);
    userClickedContainer[index] = true;
    for (size_t other = 0; other < optionsCount; ++other) {
        // Other options are reset by their flag, so one that only shows frame 2 without a flag is
        // left alone.
        if (other != index && userClickedContainer[other]) {
            showFrame(option(other), 1);
            userClickedContainer[other] = false;
        }
    }
    return true;
}

// Reads the choice from the clip's name, not its place in the list: inputGroup1b gives 1 and
// inputGroup1a gives 0 in whatever order they were found. Names of another shape fall back to the
// index itself.
size_t MIX_PARENT::buttonIndex(size_t index) const
{
    const std::string prefix = "inputGroup1";
    if (index < optionNames.size() && optionNames[index].rfind(prefix, 0) == 0
        && optionNames[index].size() == prefix.size() + 1)
        return optionNames[index].back() == 'b' ? 1 : 0;
    return index;
}

std::set<size_t> MIX_PARENT::lastPart(const std::vector<std::string>& parts)
{
    // Parts 3, 4, Yes give position 2. An empty last part means no choice was made, so no position
    // is returned.
    if (parts.empty() || parts.back().empty())
        return {};
    return {parts.size() - 1};
}

// ---- Scoring.

bool MIX_PARENT::choicesMatch(const std::vector<std::string>& student, const std::vector<std::string>& expected,
    const std::set<size_t>& at, bool keepCase)
{
    for (size_t i : at) {
        // A position the expected answer does not have is passed over here, not counted as a
        // mismatch.
        if (i >= expected.size())
            continue;
        std::string s = i < student.size() ? PSUtility::trim(student[i]) : std::string();
        std::string e = PSUtility::trim(expected[i]);
        if (!keepCase) {
            s = PSUtility::lowerCase(s);
            e = PSUtility::lowerCase(e);
        }
        if (s != e)
            return false;
    }
    return true;
}

// Choices are compared as text and the boxes by matchExact. For 3, 4, Yes with the choice at
// position 2, Yes is compared first and then 3, 4 on both sides. The positions come from the
// student's answer and are removed from both lists, which keeps the remaining boxes paired.
bool MIX_PARENT::baseRule(const std::vector<std::string>& student, const std::vector<std::string>& expected) const
{
    auto at = choiceParts(student);
    if (!choicesMatch(student, expected, at))
        return false;
    return PSAnswerCheck::matchExact(withoutChoices(student, at), withoutChoices(expected, at), true, true);
}

int MIX_PARENT::reCalcScore()
{
    return baseRule(rawUserAnswer, problemInfo->correctArray) ? 1 : 0;
}

// ---- Answer text, restore and working answer.

void MIX_PARENT::showSubmitButton(bool working)
{
    if (userInput) {
        // The button is looked up again by name and shown only for a working answer, which can
        // still be submitted.
        if (auto button = userInput->childByName("button1"))
            button->setVisible(working);
    }
}

void MIX_PARENT::restoreBoxes(const std::vector<std::string>& parts)
{
    // Stops at textCount so the choice behind the box texts is never written into a box. Boxes are
    // numbered from 1 but the drawn inputs from 0.
    for (size_t k = 0; k < parts.size() && k < textCount; ++k) {
        if (auto field = boxField(static_cast<int>(k + 1)))
            field->setText(parts[k]);
        if (!parts[k].empty() && PSUtility::fauxTextInputs())
            PSUtility::fauxTextInputs()->retainAnsRemovePrompt(static_cast<int>(k));
    }
}

int MIX_PARENT::getSelectedButtonIndex(const std::vector<std::string>& parts) const
{
    const auto& labels = optionLabels();
    if (labels.empty())
        return -1;
    // Parts are the outer loop, so the earliest part that equals a label wins, whatever the order
    // of the labels.
    for (const std::string& part : parts) {
        for (size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] == part)
                return static_cast<int>(i);
        }
    }
    return -1;
}

void MIX_PARENT::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    showSubmitButton(working);
    auto parts = PSUtility::split(answer, "@");
    restoreBoxes(parts);
    int found = getSelectedButtonIndex(parts);
    // There may be more labels than option clips, so the index is checked before it is used on the
    // flags.
    if (found >= 0 && static_cast<size_t>(found) < optionsCount) {
        showFrame(option(static_cast<size_t>(found)), 2);
        if (working) {
            // Flags are set for a working answer only; otherwise the option is merely shown as
            // chosen.
            userClickedContainer.assign(optionsCount, false);
            userClickedContainer[static_cast<size_t>(found)] = true;
        }
    }
    if (working)
        setWorkingCursorPosition(answer);
}

void MIX_PARENT::setWorkingCursorPosition(const std::string& answer)
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux || textCount == 0)
        return;
    auto parts = PSUtility::split(answer, "@");
    int select = -1;
    // Picks the first empty box, or the last box if all are filled. With two boxes, 3, empty, Yes
    // selects index 1; 3, 4, Yes reaches the choice at index 2 and steps back to 1.
    for (size_t i = 0; i < parts.size(); ++i) {
        int at = static_cast<int>(i);
        if (parts[i].empty()) {
            select = i < textCount ? at : at - 1;
            break;
        }
        if (i >= textCount) {
            select = at - 1;
            break;
        }
        if (i + 1 == parts.size())
            select = at;
    }
    // The upper limit keeps the selection on an existing box.
    if (select >= 0)
        faux->manualSelect(std::min(select, static_cast<int>(textCount) - 1));
}

std::string MIX_PARENT::getWorkingAnswer()
{
    // The boxes as typed and the option chosen, so a rebinding loses neither.
    if (optionsCount == 0 || optionLabels().empty() || !hasFauxInputs())
        return "";
    return PSUtility::join(readRawAnswer(), "@");
}

// ---- Feedback.

// ---- Helpers.

const std::vector<std::string>& MIX_PARENT::optionLabels() const
{
    return problemInfo->correctOptions;
}

std::string MIX_PARENT::optionLabel(size_t index) const
{
    const auto& labels = optionLabels();
    // An option without a label gives empty text, which readRawAnswer still adds as a part.
    return index < labels.size() ? labels[index] : std::string();
}

std::shared_ptr<Clip> MIX_PARENT::option(size_t index) const
{
    // Out of range gives null, which frameOf and showFrame both accept, so callers need no check
    // of their own.
    return index < optionsContainer.size() ? optionsContainer[index] : nullptr;
}

int MIX_PARENT::frameOf(const std::shared_ptr<Clip>& clip)
{
    // Frames start at 1, so 0 for a null clip never looks like a chosen or plain option.
    return clip ? clip->currentFrame() : 0;
}

void MIX_PARENT::showFrame(const std::shared_ptr<Clip>& clip, int frame)
{
    if (clip)
        clip->gotoAndStop(frame);
}

void MIX_PARENT::dispose()
{
    PROBLEM_PARENT::dispose();
    // Drops the held clips and button; optionsCount is not reset here, though the flags it bounds
    // are now empty.
    optionsContainer.clear();
    submitButton.reset();
    userClickedContainer.clear();
    optionNames.clear();
}

void MIX_PARENT::registerTypes(ProblemClassFactory& factory)
{
    using G = ProblemClassFactory::Group;
    // Each string is the key for its class and equals the class name. A new kind registered here
    // also needs its header included above.
    factory.registerClass(G::Mixed, "MIX_PARENT", maker<MIX_PARENT>());
    factory.registerClass(G::Mixed, "MIX_FRACTION_EXCLUSIVE", maker<MIX_FRACTION_EXCLUSIVE>());
    factory.registerClass(G::Mixed, "MIX_MC_1INPUT_EXCLUSIVE", maker<MIX_MC_1INPUT_EXCLUSIVE>());
    factory.registerClass(G::Mixed, "MIX_MC_1INPUT_EXCLUSIVE1", maker<MIX_MC_1INPUT_EXCLUSIVE1>());
    factory.registerClass(G::Mixed, "MIX_MC_1INPUT_EXCLUSIVE2", maker<MIX_MC_1INPUT_EXCLUSIVE2>());
    factory.registerClass(G::Mixed, "MIX_MC_2INPUT_EXCLUSIVE", maker<MIX_MC_2INPUT_EXCLUSIVE>());
    factory.registerClass(G::Mixed, "MIX_NOT_REDUCIBLE", maker<MIX_NOT_REDUCIBLE>());
    factory.registerClass(G::Mixed, "MIX_TIME", maker<MIX_TIME>());
    factory.registerClass(G::Mixed, "MIX_MC_FRACTION", maker<MIX_MC_FRACTION>());
    factory.registerClass(G::Mixed, "MIX_MC_2FRACTION", maker<MIX_MC_2FRACTION>());
    factory.registerClass(G::Mixed, "MIX_MC_6INPUT_COORDINATE", maker<MIX_MC_6INPUT_COORDINATE>());
    factory.registerClass(G::Mixed, "MIX_MC_COORDINATE", maker<MIX_MC_COORDINATE>());
    factory.registerClass(G::Mixed, "MIX_MC_MONEY", maker<MIX_MC_MONEY>());
    factory.registerClass(G::Mixed, "MIX_MC_WHOLENUM", maker<MIX_MC_WHOLENUM>());
    factory.registerClass(G::Mixed, "MIX_MC_1INPUT", maker<MIX_MC_1INPUT>());
    factory.registerClass(G::Mixed, "MIX_PROOF", maker<MIX_PROOF>());
}

} // namespace qv
