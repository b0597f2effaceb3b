/*
 * Scores an answer that is either one option or typed parts, and shows the first alternative of
 * each expected part as the correct answer.
 */
#include "problemtypes/mixed/MIX_MC_2INPUT_EXCLUSIVE.h"

#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

int MIX_MC_2INPUT_EXCLUSIVE::reCalcScore()
{
    const auto& expected = problemInfo->correctArray;
    // A non-empty result means the whole answer is one option's text. It then scores only if the
    // problem expects exactly one part.
    auto at = choiceParts(rawUserAnswer);
    if (!at.empty())
        return choicesMatch(rawUserAnswer, expected, at) && expected.size() == 1 ? 1 : 0;
    if (problemInfo->commutative == 1)
        return PSAnswerCheck::matchAny(rawUserAnswer, expected, true) ? 1 : 0;
    return PSAnswerCheck::matchPipes(rawUserAnswer, expected, true, true) ? 1 : 0;
}

std::string MIX_MC_2INPUT_EXCLUSIVE::serializeCorrectAnswer() const
{
    std::vector<std::string> first;
    for (const std::string& part : problemInfo->correctArray)
        first.push_back(part.substr(0, part.find('|')));
    return PSUtility::join(first, "@");
}

void MIX_MC_2INPUT_EXCLUSIVE::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    cleanupFeedbackGraphics(card);
    PSDisplay::displayGeneral(card, answer, serializeCorrectAnswer(), correct, complete, "; ");
}

} // namespace qv
