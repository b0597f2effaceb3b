/*
 * Scores numbers by range matching and shows the entries without the part that describes the
 * range.
 */
#include "problemtypes/text/TXT_NINPUT_RANGE.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_NINPUT_RANGE::reCalcScore()
{
    return PSAnswerCheck::matchRange(rawUserAnswer, entries()) ? 1 : 0;
}

void TXT_NINPUT_RANGE::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::vector<std::string> cut;
    // Text from '#' on is dropped for display only; reCalcScore() still reads the full entries. An
    // entry without '#' is kept whole.
    for (const std::string& e : entries())
        cut.push_back(e.substr(0, e.find('#')));
    generalCard(card, answer, PSUtility::join(cut, "@"), correct, complete, "; ");
}

} // namespace qv
