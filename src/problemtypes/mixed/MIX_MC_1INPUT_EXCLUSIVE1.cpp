/*
 * Scores and shows an answer that is either an option's text or a fraction typed into separate
 * boxes.
 */
#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE1.h"

#include <algorithm>

#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

int MIX_MC_1INPUT_EXCLUSIVE1::reCalcScore()
{
    // Joining and splitting on "/" brings both sides to the same pieces: boxes 3 and 4 become
    // "3/4" and then 3, 4, just as the expected part "3/4" does.
    auto student = PSUtility::split(PSUtility::join(rawUserAnswer, "/"), "/");
    auto expected = PSUtility::split(PSUtility::join(problemInfo->correctArray, "/"), "/");
    return baseRule(student, expected) ? 1 : 0;
}

void MIX_MC_1INPUT_EXCLUSIVE1::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    auto student = PSUtility::prepareAnsDispFB(PSUtility::split(answer, "@"));
    bool digit = std::any_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; });
    // An answer without a digit is laid out from its own parts.
    std::string format = digit ? typedFormat() : PSDisplay::genDisplayFormatFlexi(student);
    const auto& expected = problemInfo->correctArray;
    markupCard(card, complete, correct, format, student, PSUtility::prepareAnsDispFB(expected),
        PSDisplay::genDisplayFormatFlexi(expected));
}

} // namespace qv
