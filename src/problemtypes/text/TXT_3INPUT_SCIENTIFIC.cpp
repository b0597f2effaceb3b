/*
 * Scores the three boxes with matchExact and shows them as a product whose second factor carries
 * the third box as its exponent: parts 3, 10 and 4 read as 3 x 10 to the 4th.
 */
#include "problemtypes/text/TXT_3INPUT_SCIENTIFIC.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_3INPUT_SCIENTIFIC::reCalcScore()
{
    return PSAnswerCheck::matchExact(rawUserAnswer, entries(), true, false) ? 1 : 0;
}

void TXT_3INPUT_SCIENTIFIC::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    markupCard(card, complete, correct, "#Q[1] x #Q[2]#E[#Q[3]]", PSUtility::split(answer, "@"), entries(), "");
}

} // namespace qv
