/*
 * Scores the boxes against the entries in any order and shows both sides joined by bullets.
 */
#include "problemtypes/text/TXT_NINPUT_DOT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_NINPUT_DOT::reCalcScore()
{
    return PSAnswerCheck::matchAny(rawUserAnswer, entries()) ? 1 : 0;
}

void TXT_NINPUT_DOT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    const std::string bullet = " \u2022 ";
    std::vector<std::string> parts = PSUtility::split(answer, "@");
    std::string shownAnswer = PSUtility::join(parts, bullet);
    // Order is free, so a right answer is repeated in the order the user typed it; otherwise the
    // entries appear in their stored order. With entries 2, 3 a typed 3, 2 shows 3 • 2 on both
    // sides.
    std::string shownCorrect = calcScore() == 1 ? PSUtility::join(rawUserAnswer, bullet) : PSUtility::join(entries(), bullet);
    generalCard(card, shownAnswer, shownCorrect, correct, complete, "");
}

} // namespace qv
