/*
 * Shows the feedback card by giving markupCard a template with boxes 1 and 2 as a bracketed
 * fraction and box 3 raised after it as the power.
 */
#include "problemtypes/text/TXT_3INPUT_FRACTION_POWER.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_3INPUT_FRACTION_POWER::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    markupCard(card, complete, correct, "(#F[#Q[1]/#Q[2]])#E[#Q[3]]", PSUtility::split(answer, "@"), entries(), "");
}

} // namespace qv
