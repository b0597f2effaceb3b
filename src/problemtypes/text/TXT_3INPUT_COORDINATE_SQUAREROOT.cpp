/*
 * Scores a coordinate pair and a third value, and draws the third under a radical when the entries
 * ask for it. Only the first three entries are matched.
 */
#include "problemtypes/text/TXT_3INPUT_COORDINATE_SQUAREROOT.h"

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

int TXT_3INPUT_COORDINATE_SQUAREROOT::reCalcScore()
{
    std::vector<std::string> three(entries().begin(), entries().begin() + std::min<size_t>(3, entries().size()));
    return PSAnswerCheck::matchExact(rawUserAnswer, three, true, true, true) ? 1 : 0;
}

void TXT_3INPUT_COORDINATE_SQUAREROOT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    const auto& e = entries();
    // An "r" in any entry selects the radical layout: with 1, 2, 5, r the card shows (1,2) and 5
    // inside #R, and the r itself is cut off below.
    bool radical = std::any_of(e.begin(), e.end(), [](const std::string& p) { return p.find('r') != std::string::npos; });
    std::vector<std::string> three(e.begin(), e.begin() + std::min<size_t>(3, e.size()));
    markupCard(card, complete, correct, radical ? "(#Q[1],#Q[2]); #R[#Q[3]]" : "(#Q[1],#Q[2]) ; #Q[3]",
        PSUtility::split(answer, "@"), three);
}

} // namespace qv
