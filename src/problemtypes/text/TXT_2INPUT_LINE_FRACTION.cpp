/*
 * Scores two names set as a fraction, each accepted forwards or backwards. Case and letter
 * settings are made at setup, and the letter setting is renewed before each base text-change
 * handler.
 */
#include "problemtypes/text/TXT_2INPUT_LINE_FRACTION.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_2INPUT_LINE_FRACTION::initConstructor()
{
    TXT_PARENT::initConstructor();
    problemInfo->caseConvert = static_cast<int>(PS::UPPERCASE);
}

void TXT_2INPUT_LINE_FRACTION::init()
{
    TXT_PARENT::init();
    enableLetters(false);
}

void TXT_2INPUT_LINE_FRACTION::handleTextChangeEvent(const std::shared_ptr<TextBox>& field)
{
    enableLetters(false);
    TXT_PARENT::handleTextChangeEvent(field);
}

int TXT_2INPUT_LINE_FRACTION::reCalcScore()
{
    return PSAnswerCheck::matchEither(rawUserAnswer, PSUtility::genReverseStringArray(entries())) ? 1 : 0;
}

void TXT_2INPUT_LINE_FRACTION::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    // The entries go in unreversed, so the card shows each name only as stored, although
    // reCalcScore also takes the reverse.
    markupCard(card, complete, correct, "#F[#Q[1]/#Q[2]]", PSUtility::split(answer, "@"), entries(), "");
}

} // namespace qv
