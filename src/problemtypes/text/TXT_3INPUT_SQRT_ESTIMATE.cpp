/*
 * Scores a radical exactly and its estimate by range, and both must pass for the point.
 */
#include "problemtypes/text/TXT_3INPUT_SQRT_ESTIMATE.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_3INPUT_SQRT_ESTIMATE::reCalcScore()
{
    const auto& e = entries();
    // Guards the fixed indexes 0 to 2 below; a shorter answer or entry list scores 0.
    if (e.size() < 3 || rawUserAnswer.size() < 3)
        return 0;
    bool root = PSAnswerCheck::matchExact({rawUserAnswer[0], rawUserAnswer[1]}, {e[0], e[1]}, true, true, true);
    return root && PSAnswerCheck::matchRange({rawUserAnswer[2]}, {e[2]}) ? 1 : 0;
}

void TXT_3INPUT_SQRT_ESTIMATE::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::vector<std::string> values;
    // The card shows only what precedes '#': "2.24#0.01" becomes "2.24", and an entry without '#'
    // stays whole.
    for (const std::string& e : entries())
        values.push_back(e.substr(0, e.find('#')));
    markupCard(card, complete, correct, "#Q[1]#R[#Q[2]]; #Q[3]", PSUtility::split(answer, "@"), values);
}

} // namespace qv
