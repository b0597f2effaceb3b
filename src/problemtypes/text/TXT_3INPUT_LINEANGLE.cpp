/*
 * Scores 1 when matchEither accepts the typed parts against the entries as expanded by
 * genReverseStringArray, and 0 otherwise.
 */
#include "problemtypes/text/TXT_3INPUT_LINEANGLE.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_3INPUT_LINEANGLE::reCalcScore()
{
    return PSAnswerCheck::matchEither(rawUserAnswer, PSUtility::genReverseStringArray(entries())) ? 1 : 0;
}

} // namespace qv
