/*
 * Scores and draws a radical with a number in front of it. Only the first two entries are answers;
 * later ones can still affect the layout.
 */
#include "problemtypes/text/TXT_2INPUT_SQUAREROOT.h"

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

int TXT_2INPUT_SQUAREROOT::reCalcScore()
{
    std::vector<std::string> two(entries().begin(), entries().begin() + std::min<size_t>(2, entries().size()));
    return PSAnswerCheck::matchExact(rawUserAnswer, two, true, true, true) ? 1 : 0;
}

void TXT_2INPUT_SQUAREROOT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    // The "i" is looked for in all the entries: 3, 8, i selects the #E layout for the 3, while 3,
    // 8 alone puts it plainly before the radical.
    bool index = PSUtility::join(entries(), "@").find('i') != std::string::npos;
    std::vector<std::string> two(entries().begin(), entries().begin() + std::min<size_t>(2, entries().size()));
    markupCard(card, complete, correct, index ? "#E[#Q[1]]#R[#Q[2]]" : "#Q[1]#R[#Q[2]]", PSUtility::split(answer, "@"), two);
}

} // namespace qv
