/*
 * Shows the feedback card as three fractions, boxes 1/2, 3/4 and 5/6, separated by semicolons; the
 * entries pass through prepareAnsDispFB first, while the typed parts are only split at "@".
 */
#include "problemtypes/text/TXT_6INPUT_FRACTION.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_6INPUT_FRACTION::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    markupCard(card, complete, correct, "#F[#Q[1]/#Q[2]]; #F[#Q[3]/#Q[4]]; #F[#Q[5]/#Q[6]]", PSUtility::split(answer, "@"), PSUtility::prepareAnsDispFB(entries()), "");
}

} // namespace qv
