/*
 * Scores the four boxes through matchPair and returns 1 or 0; the card display comes unchanged
 * from the base class.
 */
#include "problemtypes/text/TXT_4INPUT_CUSTOMTEXT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_4INPUT_CUSTOMTEXT::reCalcScore()
{
    return PSAnswerCheck::matchPair(rawUserAnswer, entries(), true, true) ? 1 : 0;
}

} // namespace qv
