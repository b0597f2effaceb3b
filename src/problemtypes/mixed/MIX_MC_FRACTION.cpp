/*
 * Scores and restores a fraction typed in two boxes together with a Yes or No choice. A tap sets
 * selectedButton, readRawAnswer puts that text behind the box texts, and the scoring rule then
 * treats the last part as the choice. Working answers use the same order, so setUserAnswer can
 * read them back.
 */
#include "problemtypes/mixed/MIX_MC_FRACTION.h"

#include "platform/display/Clip.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_MC_FRACTION::mouseClickHandler(size_t index)
{
    // Taking back the chosen option makes toggleTwo return false, which empties the stored text.
    selectedButton = toggleTwo(index) ? optionToAnswer(buttonIndex(index)) : std::string();
}

std::vector<std::string> MIX_MC_FRACTION::readRawAnswer()
{
    auto parts = boxTexts();
    // The choice is added even when empty, so it keeps its place behind the boxes.
    parts.push_back(selectedButton);
    hasButtonSelection = !selectedButton.empty();
    return parts;
}

bool MIX_MC_FRACTION::isMissingInputOrSelection()
{
    return anyBoxEmpty() || selectedButton.empty();
}

int MIX_MC_FRACTION::reCalcScore()
{
    // The fraction may be written as one expected part, 1/2: it stands for two boxes.
    std::string joined = PSUtility::join(problemInfo->correctArray, "@");
    // Expected parts 1/2 and Yes join to 1/2@Yes, become 1@2@Yes and split into three parts,
    // matching two boxes and a choice. Only the first slash is replaced.
    size_t at = joined.find('/');
    if (at != std::string::npos)
        joined[at] = '@';
    return baseRule(rawUserAnswer, PSUtility::split(joined, "@")) ? 1 : 0;
}

std::string MIX_MC_FRACTION::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

int MIX_MC_FRACTION::getSelectedButtonIndex(const std::vector<std::string>& parts) const
{
    for (const std::string& part : parts) {
        if (part == "Yes")
            return 0;
        if (part == "No")
            return 1;
    }
    return -1;
}

void MIX_MC_FRACTION::setUserAnswer(const std::string& answer, bool working)
{
    MIX_PARENT::setUserAnswer(answer, working);
    int found = getSelectedButtonIndex(PSUtility::split(answer, "@"));
    // Only a working answer may change the stored choice; a review just shows it.
    if (working && found >= 0)
        selectedButton = optionToAnswer(static_cast<size_t>(found));
}

std::string MIX_MC_FRACTION::workingText()
{
    auto parts = boxTexts();
    parts.push_back(selectedButton);
    return PSUtility::join(parts, "@");
}

std::string MIX_MC_FRACTION::getWorkingAnswer()
{
    return hasFauxInputs() ? workingText() : std::string();
}

void MIX_MC_FRACTION::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    const std::string format = "#F[#Q[1]/#Q[2]]; #Q[3]";
    markupCard(card, complete, correct, format, PSUtility::split(answer, "@"),
        PSUtility::prepareAnsDispFB(problemInfo->correctArray), format);
}

} // namespace qv
