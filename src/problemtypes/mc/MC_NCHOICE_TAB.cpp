/*
 * Treats the tab on show as the chosen answer. The flags, choiceMade and the frame of the tab
 * group move together in choose, which both taps and restored answers use. MC_PARENT::init calls
 * resetOptions and then enableInput, so the first tab becomes a valid choice before listening
 * starts.
 */
#include "problemtypes/mc/MC_NCHOICE_TAB.h"

#include "platform/display/Clip.h"
#include "platform/display/StateButton.h"
#include "problemtypes/PSUtility.h"

namespace qv {

std::shared_ptr<platform::Clip> MC_NCHOICE_TAB::tabGroup() const
{
    return userInput ? userInput->childAs<platform::Clip>("tabGroup") : nullptr;
}

void MC_NCHOICE_TAB::initConstructor()
{
    MC_PARENT::initConstructor();
    // The group's frame selects the tab, so its timeline must not run on by itself.
    if (auto tabs = tabGroup())
        tabs->stop();
}

void MC_NCHOICE_TAB::setUserInput(std::shared_ptr<platform::Clip> panel)
{
    MC_PARENT::setUserInput(std::move(panel));
    if (auto tabs = tabGroup())
        tabs->gotoAndStop(1);
    if (optionsCount > 0) {
        userClickedContainer.assign(optionsCount, false);
        userClickedContainer[0] = true;
    }
    choiceMade = false;
}

void MC_NCHOICE_TAB::resetOptions()
{
    // The first tab is on show, so it counts as chosen until another is tapped.
    choiceMade = true;
    if (optionsCount > 0)
        userClickedContainer[0] = true;
}

void MC_NCHOICE_TAB::enableInput(bool on)
{
    // The options ignore the on flag and listeners are added even when it is false, which keeps
    // the tabs browsable; only the submit button follows it.
    for (const auto& option : optionButtons) {
        if (option)
            option->setMouseEnabled(true);
    }
    if (isSubmitActive && submitButton) {
        if (auto state = std::dynamic_pointer_cast<platform::StateButton>(submitButton))
            state->setEnabled(on);
        else
            submitButton->setMouseEnabled(on);
    }
    addUserEvents(true);
}

void MC_NCHOICE_TAB::choose(size_t index)
{
    // Frames count from 1 and options from 0, so index 2 shows frame 3.
    if (auto tabs = tabGroup())
        tabs->gotoAndStop(static_cast<int>(index + 1));
    userClickedContainer.assign(optionsCount, false);
    userClickedContainer[index] = true;
    choiceMade = true;
}

void MC_NCHOICE_TAB::optionClicked(size_t index)
{
    choose(index);
}

void MC_NCHOICE_TAB::setUserAnswer(const std::string& answer, bool working)
{
    // An empty answer restores nothing, the submit button included.
    if (optionsCount == 0 || answer.empty())
        return;
    submitButtonRule(working);
    // Stored answers are option texts and working answers tab letters; either restores;
    // an answer that names no tab changes nothing.
    for (size_t i = 0; i < optionsCount; ++i) {
        const std::string& name = optionNames[i];
        // A tab name is "option" plus one letter from A to E: "optionB" has 7 characters, and
        // substr(6) gives "B".
        bool byLetter = name.size() == 7 && name.back() >= 'A' && name.back() <= 'E' && answer == name.substr(6);
        if (byLetter || optionText(i) == answer) {
            choose(i);
            return;
        }
    }
}

// Returns the last character of the flagged option's name, the letter that setUserAnswer accepts.
std::string MC_NCHOICE_TAB::getWorkingAnswer()
{
    for (size_t i = 0; i < optionsCount; ++i) {
        if (userClickedContainer[i])
            return optionNames[i].substr(optionNames[i].size() - 1);
    }
    return "";
}

} // namespace qv
