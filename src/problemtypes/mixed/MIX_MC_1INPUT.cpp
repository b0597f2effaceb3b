/*
 * Handles a panel whose answer has two fixed places, the chosen option's text and then the one
 * box. Submitting, saving and restoring all use this order, so "Yes@12" means option "Yes" with 12
 * in the box.
 */
#include "problemtypes/mixed/MIX_MC_1INPUT.h"

#include "platform/display/Clip.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_MC_1INPUT::mouseClickHandler(size_t index)
{
    if (index >= optionsCount)
        return;
    chooseOnly(static_cast<int>(index), true);
    hasButtonSelection = true;
}

std::vector<std::string> MIX_MC_1INPUT::readRawAnswer()
{
    auto chosen = PSUtility::getRawUserAnswerMulti(userClickedContainer, optionLabels());
    // Both places are filled even when nothing is chosen or typed, so the box stays at index 1.
    std::vector<std::string> parts{chosen.empty() ? std::string() : chosen.front()};
    auto boxes = boxTexts();
    parts.push_back(boxes.empty() ? std::string() : boxes.front());
    return parts;
}

std::set<size_t> MIX_MC_1INPUT::choiceParts(const std::vector<std::string>& parts) const
{
    if (parts.empty() || parts.front().empty())
        return {};
    return {0};
}

void MIX_MC_1INPUT::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    showSubmitButton(working);
    auto parts = PSUtility::split(answer, "@");
    std::string box = parts.size() > 1 ? parts[1] : std::string();
    restoreBoxes({box});
    if (working)
        setWorkingCursorPosition(box);
    // Counts down with the test before the decrement, so the unsigned index stops at 0 without
    // wrapping. If two options share a text, the later one is chosen.
    for (size_t i = optionsCount; i-- > 0;) {
        if (optionLabel(i) != parts.front())
            continue;
        showFrame(option(i), 2);
        userClickedContainer[i] = true;
        hasButtonSelection = true;
        break;
    }
}

std::string MIX_MC_1INPUT::getWorkingAnswer()
{
    return PSUtility::join(readRawAnswer(), "@");
}

} // namespace qv
