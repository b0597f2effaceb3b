/*
 * Scores a row of boxes and shows them joined by semicolons. Typed values are converted first,
 * then compared in any order when the problem is commutative and box by box otherwise. Entries may
 * list alternatives divided by '|'.
 */
#include "problemtypes/text/TXT_NINPUT.h"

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

int TXT_NINPUT::reCalcScore()
{
    std::vector<std::string> values = PSUtility::numConvertEvalCheck(rawUserAnswer);
    const auto& expected = entries();
    // One entry with '|' moves the whole ordered comparison from matchExact to compareString,
    // entry by entry.
    bool piped = std::any_of(expected.begin(), expected.end(), [](const std::string& e) { return e.find('|') != std::string::npos; });
    if (piped) {
        // Alternatives compare as numbers or, for words, as text ignoring case.
        if (problemInfo->commutative == 1)
            return PSAnswerCheck::matchAny(values, expected) ? 1 : 0;
        // Keeps values[i] in range in the loop below.
        if (values.size() < expected.size())
            return 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (!PSAnswerCheck::compareString(values[i], expected[i], true))
                return 0;
        }
        return 1;
    }
    if (problemInfo->commutative == 1)
        return PSAnswerCheck::matchAny(values, expected) ? 1 : 0;
    return PSAnswerCheck::matchExact(values, expected, true, true, true) ? 1 : 0;
}

void TXT_NINPUT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::vector<std::string> shownParts;
    // Only the first alternative is shown: "0.5|1/2" appears as "0.5".
    for (const std::string& e : entries())
        shownParts.push_back(e.substr(0, e.find('|')));
    generalCard(card, answer, PSUtility::join(shownParts, "@"), correct, complete, "; ");
}

} // namespace qv
