/*
 * Handles an amount of money with a Yes or No choice beside it. Taps keep the choice as text in
 * mcChoiceAns, which follows the box texts in the raw answer, and scoring reads the amount from
 * part 0 and the choice from part 1.
 */
#include "problemtypes/mixed/MIX_MC_MONEY.h"

#include "popups/PopupLabel.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_MC_MONEY::mouseClickHandler(size_t index)
{
    mcChoiceAns = toggleTwo(index) ? std::string(buttonIndex(index) == 1 ? "No" : "Yes") : std::string();
}

std::vector<std::string> MIX_MC_MONEY::readRawAnswer()
{
    auto parts = boxTexts();
    // With no choice the raw answer is one part shorter, and reCalcScore then gives 0.
    if (!mcChoiceAns.empty())
        parts.push_back(mcChoiceAns);
    return parts;
}

bool MIX_MC_MONEY::isMissingInputOrSelection()
{
    return anyBoxEmpty() || mcChoiceAns.empty();
}

std::string MIX_MC_MONEY::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

int MIX_MC_MONEY::reCalcScore()
{
    const auto& e = problemInfo->correctArray;
    const auto& s = rawUserAnswer;
    if (e.size() < 2 || s.size() < 2)
        return 0;
    // Only the amount goes through the money comparison; yes against Yes scores 0.
    return PSAnswerCheck::matchMoney({s[0]}, {e[0]}) && s[1] == e[1] ? 1 : 0;
}

std::string MIX_MC_MONEY::getWorkingAnswer()
{
    if (!hasFauxInputs())
        return "";
    auto parts = boxTexts();
    parts.push_back(mcChoiceAns);
    return PSUtility::join(parts, "@");
}

void MIX_MC_MONEY::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    auto p = PSUtility::split(answer, "@");
    const auto& e = problemInfo->correctArray;
    // A part that is absent shows as empty text, so a short answer cannot index past the end.
    auto at = [](const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); };
    cleanupFeedbackGraphics(card);
    PSDisplay::displayGeneral(card, "$" + at(p, 0) + " ; " + at(p, 1), "$" + at(e, 0) + " ; " + at(e, 1), correct,
        complete, "; ");
}

} // namespace qv
