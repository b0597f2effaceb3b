/*
 * Handles a number with an Above or Below choice. A tap stores the choice as text, which goes last
 * in both the raw and the working answer, while scoring is left to the MIX_PARENT rule.
 */
#include "problemtypes/mixed/MIX_MC_WHOLENUM.h"

#include "platform/display/Clip.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_MC_WHOLENUM::mouseClickHandler(size_t index)
{
    selectedButton = toggleTwo(index) ? std::string(buttonIndex(index) == 1 ? "Below" : "Above") : std::string();
}

std::vector<std::string> MIX_MC_WHOLENUM::readRawAnswer()
{
    auto parts = boxTexts();
    // An empty choice still takes the last place; lastPart then reports no choice position.
    parts.push_back(selectedButton);
    hasButtonSelection = !selectedButton.empty();
    return parts;
}

std::string MIX_MC_WHOLENUM::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

void MIX_MC_WHOLENUM::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    showSubmitButton(working);
    auto parts = PSUtility::split(answer, "@");
    restoreBoxes(parts);
    int found = getSelectedButtonIndex(parts);
    // The index comes from the problem's option texts and the clips from the panel, so it is
    // checked against the panel's count before use.
    if (found >= 0 && static_cast<size_t>(found) < optionsCount) {
        showFrame(option(static_cast<size_t>(found)), 2);
        if (working) {
            userClickedContainer.assign(optionsCount, false);
            userClickedContainer[static_cast<size_t>(found)] = true;
        }
    }
}

std::string MIX_MC_WHOLENUM::getWorkingAnswer()
{
    auto parts = boxTexts();
    parts.push_back(selectedButton);
    return PSUtility::join(parts, "@");
}

} // namespace qv
