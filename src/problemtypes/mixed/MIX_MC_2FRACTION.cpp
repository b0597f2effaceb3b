/*
 * Scores two fractions and a choice by flattening the expected fractions into one part per box,
 * and shows both answers in one format.
 */
#include "problemtypes/mixed/MIX_MC_2FRACTION.h"

#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

int MIX_MC_2FRACTION::reCalcScore()
{
    std::string joined = PSUtility::join(problemInfo->correctArray, "@");
    // Only the first two slashes are opened, one per fraction: "1/2@3/4@Yes" becomes
    // "1@2@3@4@Yes", five parts to compare. A further slash would stay inside its part.
    for (int turned = 0; turned < 2; ++turned) {
        size_t at = joined.find('/');
        if (at == std::string::npos)
            break;
        joined[at] = '@';
    }
    return baseRule(rawUserAnswer, PSUtility::split(joined, "@")) ? 1 : 0;
}

void MIX_MC_2FRACTION::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    const auto& expected = problemInfo->correctArray;
    std::string format = PSDisplay::genDisplayFormatFlexi(expected);
    markupCard(card, complete, correct, format, PSUtility::prepareAnsDispFB(PSUtility::split(answer, "@")),
        PSUtility::prepareAnsDispFB(expected), format);
}

} // namespace qv
