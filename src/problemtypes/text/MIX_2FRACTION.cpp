/*
 * Scores two fractions typed into four boxes, either box by box or, when an entry is written as a
 * whole fraction, as a set of fractions. The choice is made once in initConstructor, and
 * reCalcScore follows it.
 */
#include "problemtypes/text/MIX_2FRACTION.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void MIX_2FRACTION::initConstructor()
{
    TXT_NINPUT_FRACTION_MIX::initConstructor();
    correctAnsArray = entries();
    isCommutative = std::any_of(correctAnsArray.begin(), correctAnsArray.end(),
        [](const std::string& e) { return e.find('/') != std::string::npos; });
}

int MIX_2FRACTION::reCalcScore()
{
    if (isCommutative) {
        // Entries "1/2" and "3/4" join to "1/2/3/4" and split into 1, 2, 3 and 4, one piece for
        // each box.
        std::vector<std::string> pieces = PSUtility::split(PSUtility::join(correctAnsArray, "/"), "/");
        return PSAnswerCheck::matchAnyFractionSet(rawUserAnswer, pieces) ? 1 : 0;
    }
    return PSAnswerCheck::matchExact(rawUserAnswer, correctAnsArray, true, false) ? 1 : 0;
}

void MIX_2FRACTION::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    markupCard(card, complete, correct, "#F[#Q[1]/#Q[2]]; #F[#Q[3]/#Q[4]]", PSUtility::split(answer, "@"), PSUtility::prepareAnsDispFB(entries()), "");
}

} // namespace qv
