/*
 * Accepts a segment's name in either direction and draws it through card markup instead of plain
 * text. Case and letter settings are made at setup, and the letter setting is renewed on each text
 * change before the base handler.
 */
#include "problemtypes/text/TXT_1INPUT_LINE_SEGMENT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_1INPUT_LINE_SEGMENT::initConstructor()
{
    TXT_PARENT::initConstructor();
    problemInfo->caseConvert = static_cast<int>(PS::UPPERCASE);
}

void TXT_1INPUT_LINE_SEGMENT::init()
{
    TXT_PARENT::init();
    enableLetters(false);
}

void TXT_1INPUT_LINE_SEGMENT::handleTextChangeEvent(const std::shared_ptr<TextBox>& field)
{
    enableLetters(false);
    TXT_PARENT::handleTextChangeEvent(field);
}

int TXT_1INPUT_LINE_SEGMENT::reCalcScore()
{
    return PSAnswerCheck::matchEither(rawUserAnswer, PSUtility::genReverseStringArray(entries())) ? 1 : 0;
}

void TXT_1INPUT_LINE_SEGMENT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::string e = entries().empty() ? std::string() : entries()[0];
    // "AB" gives the two parts AB and BA, which fill #Q[1] and #Q[2] in the last template below;
    // the user's answer has one box and uses the shorter template.
    std::vector<std::string> both = PSUtility::split(PSUtility::genReverseStringArray({e}).front(), "|");
    markupCard(card, complete, correct, "#L[#Q[1]]", PSUtility::split(answer, "@"), both, "#L[#Q[1]] or #L[#Q[2]]");
}

} // namespace qv
