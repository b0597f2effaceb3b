/*
 * Common ground for problems answered by picking options on a panel. Names, buttons, flags and
 * texts are parallel lists sharing one index, which the click listeners also carry.
 * initConstructor finds the options, init resets and enables them, taps go to optionClicked, and
 * submitting turns the flags into rawUserAnswer for scoring. Derived types mainly change how
 * options are found, what a tap does and when a selection is missing.
 */
#include "problemtypes/mc/MC_PARENT.h"

#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "problemtypes/ProblemClassFactory.h"
#include "problemtypes/SubmitAnswerEvent.h"
#include "problemtypes/mc/MC_2CHOICE.h"
#include "problemtypes/mc/MC_2INPUT.h"
#include "problemtypes/mc/MC_2SEPARATE.h"
#include "problemtypes/mc/MC_NCHOICE_TAB.h"
#include "problemtypes/mixed/MIX_MC_MULTIPLE.h"
#include "utils/QVUtils.h"

namespace qv {

using platform::Clip;
using platform::DisplayItem;

MC_PARENT::MC_PARENT(std::shared_ptr<Clip> mainMovie, std::shared_ptr<Clip> userInput, bool isSubmitActive)
    : PROBLEM_PARENT(std::move(mainMovie), std::move(userInput), isSubmitActive, CHOICE_ANSWER)
{
}

MC_PARENT::~MC_PARENT()
{
    // The listeners capture this, so they must go before the object does. In a destructor the call
    // reaches this class's addUserEvents, not a derived override.
    if (userInput)
        addUserEvents(false);
}

// Options may sit inside a "tabGroup" container instead of directly on the panel; the submit
// button is looked up on the panel in both cases.
std::shared_ptr<platform::Container> MC_PARENT::optionParent() const
{
    if (!userInput)
        return nullptr;
    if (auto tabs = userInput->childAs<platform::Container>("tabGroup"))
        return tabs;
    return userInput;
}

void MC_PARENT::discoverOptions()
{
    optionNames = PSUtility::getOptionNameArray(userInput);
    auto parent = optionParent();
    // A name without a button still takes a null slot, so that the indexes of both lists stay
    // equal. Code that walks the buttons has to allow for null.
    for (const std::string& name : optionNames)
        optionButtons.push_back(parent ? parent->childByName(name) : nullptr);
}

void MC_PARENT::initConstructor()
{
    // discoverOptions appends to these lists, so they must be emptied first or a second run would
    // double the options.
    optionNames.clear();
    optionButtons.clear();
    clickedMC.reset();
    submitButton.reset();
    discoverOptions();
    optionsCount = static_cast<unsigned>(optionNames.size());
    if (optionsCount == 0) {
        // Without options the object is marked as null and init does nothing, so no listener is
        // added there.
        nullState = true;
        return;
    }
    nullState = false;
    userClickedContainer.assign(optionsCount, false);
    submitButton = userInput->childByName("button1");
}

void MC_PARENT::init()
{
    if (nullState)
        return;
    resetOptions();
    enableInput(true);
}

std::shared_ptr<platform::TextBox> MC_PARENT::getTextFieldForSoftKeyboard()
{
    // No keyboard ever opens for a choice; callers get a harmless field.
    return std::make_shared<platform::TextBox>();
}

const std::vector<std::string>& MC_PARENT::optionTexts() const
{
    return problemInfo->correctOptions;
}

// An index past the end gives an empty text, so a panel with more options than texts can still be
// searched.
std::string MC_PARENT::optionText(size_t index) const
{
    const auto& texts = optionTexts();
    return index < texts.size() ? texts[index] : std::string();
}

// Frame 1 is the unmarked look and frame 2 the marked one. Null and options that are not clips are
// skipped.
void MC_PARENT::showFrame(const std::shared_ptr<DisplayItem>& option, int frame)
{
    if (auto clip = std::dynamic_pointer_cast<Clip>(option))
        clip->gotoAndStop(frame);
}

int MC_PARENT::frameOf(const std::shared_ptr<DisplayItem>& option)
{
    auto clip = std::dynamic_pointer_cast<Clip>(option);
    // 0 stands for no clip, as real frames start at 1.
    return clip ? clip->currentFrame() : 0;
}

// A stored answer hides the button, while a working answer leaves it in view. A button that is
// already hidden stays hidden either way.
void MC_PARENT::submitButtonRule(bool working)
{
    if (submitButton && submitButton->visible())
        submitButton->setVisible(working);
}

// Adds flags without clearing old ones, so several parts can be restored in turn. If two options
// share a text, the first one gets the flag.
void MC_PARENT::setClickedContainer(const std::string& answer)
{
    if (answer.empty())
        return;
    for (const std::string& part : PSUtility::split(answer, "@")) {
        for (size_t i = 0; i < optionsCount; ++i) {
            if (optionText(i) == part) {
                userClickedContainer[i] = true;
                break;
            }
        }
    }
}

void MC_PARENT::restoreOne(const std::string& answer)
{
    setClickedContainer(answer);
    for (size_t i = optionsCount; i-- > 0;) {
        if (optionText(i) != answer)
            continue;
        const auto& option = optionButtons[i];
        if (std::dynamic_pointer_cast<Clip>(option)) {
            showFrame(option, 2);
            return;
        }
        // An option that is not a clip may be a tab: its parent clip is moved to show it, index 1
        // giving frame 2.
        if (option) {
            if (auto* tabs = dynamic_cast<Clip*>(option->parent()))
                tabs->gotoAndStop(static_cast<int>(i + 1));
        }
    }
}

void MC_PARENT::setUserAnswer(const std::string& answer, bool working)
{
    // An empty answer restores nothing, the submit button included.
    if (optionsCount == 0 || answer.empty())
        return;
    submitButtonRule(working);
    restoreOne(answer);
}

// Uses the "@" format that stored answers have, so texts A and C chosen out of A, B and C give
// "A@C".
std::string MC_PARENT::getWorkingAnswer()
{
    return PSUtility::join(PSUtility::getRawUserAnswerMulti(userClickedContainer, optionTexts()), "@");
}

void MC_PARENT::dispose()
{
    PROBLEM_PARENT::dispose();
    optionButtons.clear();
    optionNames.clear();
    userClickedContainer.clear();
    clickedMC.reset();
    submitButton.reset();
    rawUserAnswer.clear();
}

void MC_PARENT::enableInput(bool on)
{
    for (const auto& option : optionButtons) {
        if (!option)
            continue;
        option->setMouseEnabled(on);
        option->setButtonMode(on);
        // A container's children are switched too, since a click could otherwise still land on
        // something inside the option.
        if (auto container = std::dynamic_pointer_cast<platform::Container>(option))
            container->setMouseChildren(on);
    }
    if (isSubmitActive && submitButton) {
        // A StateButton has an enabled state of its own to set; other items only have their mouse
        // input switched.
        if (auto state = std::dynamic_pointer_cast<platform::StateButton>(submitButton))
            state->setEnabled(on);
        else
            submitButton->setMouseEnabled(on);
    }
    addUserEvents(on);
}

void MC_PARENT::resetOptions()
{
    userClickedContainer.assign(optionsCount, false);
    for (const auto& option : optionButtons)
        showFrame(option, 1);
}

void MC_PARENT::addUserEvents(bool on)
{
    // Removing always runs: it takes away exactly what an earlier call added.
    _userEvents.clear();
    listening = on;
    if (!on)
        return;
    // Because the old listeners were cleared above, repeated calls do not stack them. With two
    // listeners on a toggled option, one tap would switch it on and off again.
    if (submitButton && isSubmitActive) {
        QVUtils::fixGoButton(submitButton.get());
        _userEvents.listen(*submitButton, platform::InputEvents::CLICK,
                           [this](platform::Event&) { submitClickHandler(); });
    }
    for (size_t i = 0; i < optionButtons.size(); ++i) {
        if (!optionButtons[i])
            continue;
        // The index is captured by value, so the option lists must keep their order while these
        // listeners exist.
        _userEvents.listen(*optionButtons[i], platform::InputEvents::CLICK,
                           [this, i](platform::Event&) { optionClicked(i); });
    }
}

// Does nothing by default; derived types decide how a tap changes the flags and frames.
void MC_PARENT::optionClicked(size_t) {}

// Also stores the result in rawUserAnswer, which scoring and some isMissingSelection overrides
// read.
std::vector<std::string> MC_PARENT::getRawUserAnswer()
{
    rawUserAnswer = PSUtility::getRawUserAnswerMulti(userClickedContainer, optionTexts());
    return rawUserAnswer;
}

bool MC_PARENT::isMissingSelection()
{
    for (bool flag : userClickedContainer) {
        if (flag)
            return false;
    }
    return true;
}

void MC_PARENT::submitClickHandler()
{
    // Must run before submitAnswer, or the check and the score would use the selection from an
    // earlier submit.
    getRawUserAnswer();
    submitAnswer();
}

int MC_PARENT::reCalcScore()
{
    // A chosen text is the option's own text, never typed: the comma and sign
    // checks for typed numbers would refuse right options such as "(2,3)".
    auto student = PSUtility::convertLowerCase(PSUtility::removeComma(rawUserAnswer));
    auto expected = PSUtility::convertLowerCase(PSUtility::removeComma(problemInfo->correctArray));
    // Entries are compared by position, ignoring case and commas. With "B" and "D" expected, "B"
    // alone scores 0 at i = 1. Choices beyond the expected count are not looked at, so a type that
    // allows more must limit them itself, as MC_NINPUT does.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (i >= student.size() || student[i] != expected[i])
            return 0;
    }
    return 1;
}

// Ties each type's name to the function that builds it. A new choice type needs an entry under its
// exact name to be built through the factory.
void MC_PARENT::registerTypes(ProblemClassFactory& factory)
{
    using G = ProblemClassFactory::Group;
    factory.registerClass(G::Choice, "MC_PARENT", maker<MC_PARENT>());
    factory.registerClass(G::Choice, "MC_NCHOICE", maker<MC_NCHOICE>());
    factory.registerClass(G::Choice, "MC_2CHOICE", maker<MC_2CHOICE>());
    factory.registerClass(G::Choice, "MC_NCHOICE_TAB", maker<MC_NCHOICE_TAB>());
    factory.registerClass(G::Choice, "MC_NINPUT", maker<MC_NINPUT>());
    factory.registerClass(G::Choice, "MC_2INPUT", maker<MC_2INPUT>());
    factory.registerClass(G::Choice, "MC_2SEPARATE", maker<MC_2SEPARATE>());
    // Found by its "MIX" prefix, but a choice of one answer per tab.
    factory.registerClass(G::Mixed, "MIX_MC_MULTIPLE", maker<MIX_MC_MULTIPLE>());
}

} // namespace qv
