/*
 * Runs a panel where an option and the typed boxes shut each other out. hasButtonSelection is the
 * switch: while it is true the answer is the one text in rawUserAnswer, otherwise it is the texts
 * of the boxes. A tap sets the switch and blanks the boxes, and a text change with an active box
 * clears it again. Restoring first tries the whole answer as an option's text and hands anything
 * else to MIX_PARENT.
 */
#include "problemtypes/mixed/MIX_FRACTION_EXCLUSIVE.h"

#include <algorithm>

#include "components/FauxTextInputs.h"
#include "platform/display/Clip.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_FRACTION_EXCLUSIVE::deselectMCButtons(bool keepOne, size_t keep)
{
    // Frame 1 is the not chosen look and frame 2 the chosen one. An option's text leaves
    // rawUserAnswer along with its flag, so the two stay in step.
    for (size_t i = 0; i < optionsCount; ++i) {
        if (keepOne && i == keep)
            continue;
        showFrame(option(i), 1);
        userClickedContainer[i] = false;
        std::string text = heldText(tapIndex(i));
        rawUserAnswer.erase(std::remove(rawUserAnswer.begin(), rawUserAnswer.end(), text), rawUserAnswer.end());
    }
    // Cleared even when one option is kept; mouseClickHandler sets it again only when the tap
    // newly chooses that option.
    hasButtonSelection = false;
}

void MIX_FRACTION_EXCLUSIVE::mouseClickHandler(size_t index)
{
    if (index >= optionsCount)
        return;
    bool wasChosen = frameOf(option(index)) == 2;
    deselectMCButtons(true, index);
    std::string text = heldText(tapIndex(index));
    if (!wasChosen) {
        showFrame(option(index), 2);
        userClickedContainer[index] = true;
        rawUserAnswer = {text};
        hasButtonSelection = true;
        setBlankText();
        return;
    }
    // A second tap on the chosen option takes it back, which leaves no option chosen and makes the
    // boxes the answer again.
    showFrame(option(index), 1);
    userClickedContainer[index] = false;
    rawUserAnswer.erase(std::remove(rawUserAnswer.begin(), rawUserAnswer.end(), text), rawUserAnswer.end());
}

void MIX_FRACTION_EXCLUSIVE::handleFauxTextChangeEvent()
{
    auto& faux = PSUtility::fauxTextInputs();
    if (faux && textCount >= 1 && faux->getActiveIndex() >= 0 && hasButtonSelection)
        deselectMCButtons();
    MIX_PARENT::handleFauxTextChangeEvent();
}

std::vector<std::string> MIX_FRACTION_EXCLUSIVE::readRawAnswer()
{
    return hasButtonSelection ? rawUserAnswer : boxTexts();
}

bool MIX_FRACTION_EXCLUSIVE::isMissingInputOrSelection()
{
    // One empty box is enough to count as missing, unless an option is chosen.
    return anyBoxEmpty() && !hasButtonSelection;
}

int MIX_FRACTION_EXCLUSIVE::optionOfAnswer(const std::string& answer) const
{
    std::string wanted = PSUtility::lowerCase(answer);
    for (size_t i = 0; i < optionsCount; ++i) {
        std::string text = heldText(tapIndex(i));
        // Options without a text are skipped, so an empty answer matches none of them.
        if (!text.empty() && PSUtility::lowerCase(text) == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

std::set<size_t> MIX_FRACTION_EXCLUSIVE::choiceParts(const std::vector<std::string>& parts) const
{
    if (parts.size() != 1)
        return {};
    std::string wanted = PSUtility::lowerCase(parts[0]);
    // Goes over option positions, not taps, and also covers labels beyond the bound clips.
    for (size_t i = 0; i < std::max<size_t>(optionsCount, optionLabels().size()); ++i) {
        std::string text = heldText(i);
        if (!text.empty() && PSUtility::lowerCase(text) == wanted)
            return {0};
    }
    return {};
}

void MIX_FRACTION_EXCLUSIVE::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    int chosen = optionOfAnswer(answer);
    if (chosen < 0) {
        MIX_PARENT::setUserAnswer(answer, working);
        return;
    }
    showFrame(option(static_cast<size_t>(chosen)), 2);
    showSubmitButton(working);
    // Any other restore only shows the option's frame and leaves the flags alone.
    if (working) {
        userClickedContainer.assign(optionsCount, false);
        userClickedContainer[static_cast<size_t>(chosen)] = true;
    }
}

std::string MIX_FRACTION_EXCLUSIVE::getWorkingAnswer()
{
    if (!hasFauxInputs())
        return "";
    if (hasButtonSelection && !rawUserAnswer.empty())
        return rawUserAnswer.front();
    return PSUtility::join(boxTexts(), "@");
}

} // namespace qv
