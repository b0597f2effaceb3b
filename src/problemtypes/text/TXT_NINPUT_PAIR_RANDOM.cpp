/*
 * Scores coordinate pairs without regard to their order and draws typed and correct pairs on the
 * card.
 */
#include "problemtypes/text/TXT_NINPUT_PAIR_RANDOM.h"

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

int TXT_NINPUT_PAIR_RANDOM::reCalcScore()
{
    return PSAnswerCheck::matchAnyPair(rawUserAnswer, entries()) ? 1 : 0;
}

void TXT_NINPUT_PAIR_RANDOM::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    // Feedback graphics already on the card are cleared first, so that repeated calls do not begin
    // on top of the previous drawing.
    cleanupFeedbackGraphics(card);
    PSDisplay::displayCoordinatePairs(card, answer, entries(), correct, complete);
}

} // namespace qv
