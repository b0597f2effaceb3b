/*
 * Sets up boxes for three segment names, scores them through matchAny against the entries expanded
 * by genReverseStringArray, and shows them separated by semicolons.
 */
#include "problemtypes/text/TXT_3INPUT_LINE_SEGMENT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_3INPUT_LINE_SEGMENT::initConstructor()
{
    TXT_PARENT::initConstructor();
    // Set after the parent's setup, so this value stands whatever the parent stored there.
    problemInfo->caseConvert = static_cast<int>(PS::UPPERCASE);
}

void TXT_3INPUT_LINE_SEGMENT::init()
{
    TXT_PARENT::init();
    enableLetters(false);
}

// Changes rawUserAnswer in place, so code reading it after scoring sees the capitals too.
int TXT_3INPUT_LINE_SEGMENT::reCalcScore()
{
    // The answer is kept in capitals, as the boxes show it.
    for (std::string& part : rawUserAnswer)
        part = PSUtility::upperCase(part);
    return PSAnswerCheck::matchAny(rawUserAnswer, PSUtility::genReverseStringArray(entries())) ? 1 : 0;
}

void TXT_3INPUT_LINE_SEGMENT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    markupCard(card, complete, correct, "#L[#Q[1]]; #L[#Q[2]]; #L[#Q[3]]", PSUtility::split(answer, "@"), entries(), "");
}

} // namespace qv
