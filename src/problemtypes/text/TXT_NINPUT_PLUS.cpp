/*
 * Scores the boxes against the entries in any order, as suits the terms of a sum, and passes " + "
 * to the card as the separator for both the typed and the correct answer.
 */
#include "problemtypes/text/TXT_NINPUT_PLUS.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_NINPUT_PLUS::reCalcScore()
{
    return PSAnswerCheck::matchAny(rawUserAnswer, entries()) ? 1 : 0;
}

void TXT_NINPUT_PLUS::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    generalCard(card, answer, serializeCorrectAnswer(), correct, complete, " + ");
}

} // namespace qv
