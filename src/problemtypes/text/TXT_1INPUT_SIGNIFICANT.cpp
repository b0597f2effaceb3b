/*
 * Replaces the base scoring with an exact match of the typed answer against all the entries,
 * giving 1 or 0; the rest is inherited.
 */
#include "problemtypes/text/TXT_1INPUT_SIGNIFICANT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_1INPUT_SIGNIFICANT::reCalcScore()
{
    return PSAnswerCheck::matchExact(rawUserAnswer, entries(), true, false) ? 1 : 0;
}

} // namespace qv
