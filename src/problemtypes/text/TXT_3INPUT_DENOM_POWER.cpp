/*
 * Picks one of three dedicated frames for the feedback card and leaves filling it to PSDisplay.
 */
#include "problemtypes/text/TXT_3INPUT_DENOM_POWER.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_3INPUT_DENOM_POWER::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    // correct outranks complete, so a right answer takes "TXT3INDP" either way; "TXT3INDP2nd"
    // needs both flags false.
    std::string frame = correct ? "TXT3INDP" : (complete ? std::string(PS::TXT_3INPUT_DENOM_POWER) : "TXT3INDP2nd");
    PSDisplay::displayItemPart(card, frame, answer, serializeCorrectAnswer(), correct, complete);
}

} // namespace qv
