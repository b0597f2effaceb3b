/*
 * Scores typed boxes against the entries, in any order or in sequence, and shows both sides on the
 * card with a degree sign.
 */
#include "problemtypes/text/TXT_NINPUT_DEGREE.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

int TXT_NINPUT_DEGREE::reCalcScore()
{
    // A commutative problem accepts the entries in any order; otherwise the boxes go through the
    // exact match.
    if (problemInfo->commutative == 1)
        return PSAnswerCheck::matchAny(rawUserAnswer, entries()) ? 1 : 0;
    return PSAnswerCheck::matchExact(rawUserAnswer, entries(), true, false) ? 1 : 0;
}

void TXT_NINPUT_DEGREE::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    const std::string degree = "\u00B0";
    std::vector<std::string> parts = PSUtility::split(answer, "@");
    std::vector<std::string> a, c;
    // Entries are paired with typed boxes by index, so a box beyond the last entry gets a bare
    // degree sign on the correct side.
    for (size_t i = 0; i < parts.size(); ++i) {
        a.push_back(parts[i] + degree);
        c.push_back((i < entries().size() ? entries()[i] : std::string()) + degree);
    }
    generalCard(card, PSUtility::join(a, "; "), PSUtility::join(c, "; "), correct, complete, "");
}

} // namespace qv
