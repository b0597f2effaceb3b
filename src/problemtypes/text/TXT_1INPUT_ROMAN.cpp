/*
 * Requests capitals for a single box and calls enableLetters with true, at init and again before
 * each base text-change handler. Scoring and the card are left to the base class.
 */
#include "problemtypes/text/TXT_1INPUT_ROMAN.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_1INPUT_ROMAN::initConstructor()
{
    TXT_PARENT::initConstructor();
    problemInfo->caseConvert = static_cast<int>(PS::UPPERCASE);
}

void TXT_1INPUT_ROMAN::init()
{
    TXT_PARENT::init();
    enableLetters(true);
}

void TXT_1INPUT_ROMAN::handleTextChangeEvent(const std::shared_ptr<TextBox>& field)
{
    enableLetters(true);
    TXT_PARENT::handleTextChangeEvent(field);
}

} // namespace qv
