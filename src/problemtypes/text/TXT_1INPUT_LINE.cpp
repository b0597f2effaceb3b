/*
 * Accepts a line's name in either direction, with capitals requested through caseConvert. The
 * letter setting is made in init and renewed before each base text-change handler, and scoring and
 * the card both build on genReverseStringArray.
 */
#include "problemtypes/text/TXT_1INPUT_LINE.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_1INPUT_LINE::initConstructor()
{
    TXT_PARENT::initConstructor();
    problemInfo->caseConvert = static_cast<int>(PS::UPPERCASE);
}

void TXT_1INPUT_LINE::init()
{
    TXT_PARENT::init();
    enableLetters(false);
}

void TXT_1INPUT_LINE::handleTextChangeEvent(const std::shared_ptr<TextBox>& field)
{
    enableLetters(false);
    TXT_PARENT::handleTextChangeEvent(field);
}

int TXT_1INPUT_LINE::reCalcScore()
{
    return PSAnswerCheck::matchEither(rawUserAnswer, PSUtility::genReverseStringArray(entries())) ? 1 : 0;
}

void TXT_1INPUT_LINE::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::string e = entries().empty() ? std::string() : entries()[0];
    // For "AB" this holds "AB|BA"; the bar becomes "@", the mark between answer parts, so " or "
    // can separate the two readings.
    std::string both = PSUtility::genReverseStringArray({e}).front();
    generalCard(card, answer, replaceAll(both, "|", "@"), correct, complete, " or ");
}

} // namespace qv
