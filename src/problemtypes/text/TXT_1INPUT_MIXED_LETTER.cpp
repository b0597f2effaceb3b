/*
 * Builds the correct answer for the card straight from correctArray, joined with "@", so
 * alternatives inside an entry stay as they are written.
 */
#include "problemtypes/text/TXT_1INPUT_MIXED_LETTER.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

std::string TXT_1INPUT_MIXED_LETTER::serializeCorrectAnswer() const
{
    return PSUtility::join(problemInfo->correctArray, "@");
}

} // namespace qv
