/*
 * Scores a numerator and a denominator by exact match against the entries, and draws both the
 * answer and the solution as a fraction.
 */
#include "problemtypes/text/TXT_2INPUT_FRACTION.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_2INPUT_FRACTION::reCalcScore()
{
    return PSAnswerCheck::matchExact(rawUserAnswer, entries(), true, false) ? 1 : 0;
}

void TXT_2INPUT_FRACTION::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    // An answer "3@4" splits into 3 and 4, which fill #Q[1] over #Q[2].
    markupCard(card, complete, correct, "#F[#Q[1]/#Q[2]]", PSUtility::split(answer, "@"), PSUtility::prepareAnsDispFB(entries()), "");
}

} // namespace qv
