/*
 * Keeps one choice in each of two groups that share the same flat option lists. Group A fills the
 * indexes below groupACount and group B the rest, so taps and restored answers work on one index
 * range at a time.
 */
#include "problemtypes/mc/MC_2SEPARATE.h"

#include "platform/display/Clip.h"
#include "problemtypes/PSUtility.h"

namespace qv {

void MC_2SEPARATE::discoverOptions()
{
    // The unsuffixed names must come first, since groupACount is the list's size after that pass.
    // Missing numbers leave no gap here.
    for (const char* suffix : {"", "b"}) {
        for (int n = 1; n <= 19; ++n) {
            std::string name = "option" + std::to_string(n) + suffix;
            if (auto option = userInput ? userInput->childByName(name) : nullptr) {
                optionNames.push_back(name);
                optionButtons.push_back(option);
            }
        }
        if (*suffix == '\0')
            groupACount = optionNames.size();
    }
}

void MC_2SEPARATE::optionClicked(size_t index)
{
    bool groupA = index < groupACount;
    size_t from = groupA ? 0 : groupACount, to = groupA ? groupACount : optionsCount;
    for (size_t i = from; i < to; ++i) {
        showFrame(optionButtons[i], 1);
        userClickedContainer[i] = false;
    }
    showFrame(optionButtons[index], 2);
    userClickedContainer[index] = true;
}

void MC_2SEPARATE::setUserAnswer(const std::string& answer, bool working)
{
    // An empty answer restores nothing, the submit button included.
    if (optionsCount == 0 || answer.empty())
        return;
    submitButtonRule(working);
    auto parts = PSUtility::split(answer, "@");
    for (size_t group = 0; group < 2 && group < parts.size(); ++group) {
        size_t from = group == 0 ? 0 : groupACount, to = group == 0 ? groupACount : optionsCount;
        // Each part is looked up in its own group only, so a text found in both groups marks the
        // right one. With 3 options in A and 2 in B, the second part checks indexes 4, then 3.
        for (size_t i = to; i-- > from;) {
            if (optionText(i) == parts[group]) {
                showFrame(optionButtons[i], 2);
                userClickedContainer[i] = true;
                break;
            }
        }
    }
}

} // namespace qv
