/*
 * Scores the boxes as a set of fractions that may come in any order, and leaves the card to the
 * shared container display.
 */
#include "problemtypes/text/TXT_NINPUT_FRACTION_MIX.h"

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

int TXT_NINPUT_FRACTION_MIX::reCalcScore()
{
    return PSAnswerCheck::matchAnyFractionSet(rawUserAnswer, entries()) ? 1 : 0;
}

void TXT_NINPUT_FRACTION_MIX::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    (void)correct;
    (void)complete;
    // The correct side comes from serializeCorrectAnswer(); the two flags are not passed on, so
    // they have no effect on what is requested here.
    PSDisplay::displayContainerItemPart(card, std::string(PS::TXT_NINPUT_FRACTION_MIX), "pair2", answer, serializeCorrectAnswer());
}

} // namespace qv
