/*
 * Shows each typed box under a radical by building a markup layout; scoring is left to the parent
 * class.
 */
#include "problemtypes/text/TXT_NINPUT_SQUAREROOT.h"

#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PS.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

using platform::Clip;
using platform::TextBox;

void TXT_NINPUT_SQUAREROOT::setDisplay(const std::shared_ptr<Clip>& card, const std::string& answer, bool correct, bool complete)
{
    std::vector<std::string> parts = PSUtility::split(answer, "@");
    std::vector<std::string> groups;
    // Placeholders count from 1, and their number follows the typed boxes: two boxes give
    // #R[#Q[1]]; #R[#Q[2]].
    for (size_t i = 1; i <= parts.size(); ++i)
        groups.push_back("#R[#Q[" + std::to_string(i) + "]]");
    markupCard(card, complete, correct, PSUtility::join(groups, "; "), PSUtility::prepareAnsDispFB(parts),
        PSUtility::prepareAnsDispFB(entries()));
}

} // namespace qv
