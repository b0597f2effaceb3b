/*
 * Scores a single box by exact match against the entries and keeps the comma warning off.
 */
#include "problemtypes/text/TXT_1INPUT_COMMA.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_1INPUT_COMMA::initConstructor()
{
    TXT_PARENT::initConstructor();
    // Comes after the base call, so false stands whatever that call set.
    hasOneTimeCommaWarning = false;
}

int TXT_1INPUT_COMMA::reCalcScore()
{
    return PSAnswerCheck::matchExact(rawUserAnswer, entries(), false, false) ? 1 : 0;
}

} // namespace qv
