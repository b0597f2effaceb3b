/*
 * Changes only the card: the base class scores the two boxes, and " R" is passed as the separator,
 * so "7@2" reads as 7 R2.
 */
#include "problemtypes/text/TXT_2INPUT_REMAINDER.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_2INPUT_REMAINDER::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    generalCard(card, answer, serializeCorrectAnswer(), correct, complete, " R");
}

} // namespace qv
