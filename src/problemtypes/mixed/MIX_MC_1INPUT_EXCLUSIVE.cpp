/*
 * Supplies the either-or panel with option texts from the problem's correctOptions, and derives
 * from the expected answer whether the boxes are trickInputs.
 */
#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE.h"

#include <algorithm>

#include "popups/PopupLabel.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_MC_1INPUT_EXCLUSIVE::initConstructor()
{
    const auto& expected = problemInfo->correctArray;
    // "12" has a digit and gives false, "up" gives true, and so does an empty expected list.
    std::string first = expected.empty() ? std::string() : expected.front();
    trickInputs = std::none_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; });
    buttonNames = problemInfo->correctOptions;
    MIX_FRACTION_EXCLUSIVE::initConstructor();
}

std::string MIX_MC_1INPUT_EXCLUSIVE::heldText(size_t option) const
{
    // Falls back to the problem's own list while buttonNames is empty, so texts can be asked for
    // before initConstructor has filled it.
    const auto& names = buttonNames.empty() ? problemInfo->correctOptions : buttonNames;
    return option < names.size() ? names[option] : std::string();
}

std::string MIX_MC_1INPUT_EXCLUSIVE::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

} // namespace qv
