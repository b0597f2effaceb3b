/*
 * Shows the feedback card through a template that puts box 1 first, box 2 raised after it and box
 * 3 under the radical; scoring is inherited.
 */
#include "problemtypes/text/TXT_3INPUT_SQUAREROOT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_3INPUT_SQUAREROOT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    markupCard(card, complete, correct, "#Q[1]#E[#Q[2]]#R[#Q[3]]", PSUtility::split(answer, "@"), entries(), "");
}

} // namespace qv
