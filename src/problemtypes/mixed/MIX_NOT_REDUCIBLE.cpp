/*
 * Handles a fraction that may instead be answered with a single option saying it cannot be
 * reduced. The number of parts tells the two kinds of answer apart: one part is the option, two
 * are numerator and denominator. Typing and the option exclude each other, so a key typed while
 * the option is chosen deselects it.
 */
#include "problemtypes/mixed/MIX_NOT_REDUCIBLE.h"

#include "components/FauxTextInputs.h"
#include "platform/display/Clip.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_NOT_REDUCIBLE::initConstructor()
{
    const auto& expected = problemInfo->correctArray;
    // Set before the base binding, since MIX_PARENT::populateCursorArray passes this flag on.
    trickInputs = !expected.empty() && expected.front() == NOT_REDUCIBLE;
    MIX_FRACTION_EXCLUSIVE::initConstructor();
}

void MIX_NOT_REDUCIBLE::handleFauxTextChangeEvent()
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux || textCount < 2)
        return;
    int active = faux->getActiveIndex();
    if (active < 0)
        return;
    if (frameOf(option(0)) == 2)
        deselectMCButtons();
    int limit = static_cast<int>(problemInfo->maxChars);
    // With maxChars 2, typing 12 in the first box moves to the second, even if that one is already
    // filled. The last box never moves on.
    if (active < static_cast<int>(textCount) - 1 && static_cast<int>(faux->getTextByIndex(active).size()) == limit)
        faux->advanceTo(active + 1);
}

int MIX_NOT_REDUCIBLE::getSelectedButtonIndex(const std::vector<std::string>& parts) const
{
    for (const std::string& part : parts) {
        if (part == NOT_REDUCIBLE)
            return 0;
    }
    return -1;
}

void MIX_NOT_REDUCIBLE::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    auto parts = PSUtility::split(answer, "@");
    // A lone non-empty part is taken as the option without comparing its text, and no box is
    // filled.
    if (parts.size() == 1 && !parts[0].empty()) {
        showFrame(option(0), 2);
        showSubmitButton(working);
        if (working && optionsCount > 0) {
            userClickedContainer.assign(optionsCount, false);
            userClickedContainer[0] = true;
        }
        return;
    }
    MIX_PARENT::setUserAnswer(answer, working);
}

std::string MIX_NOT_REDUCIBLE::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

void MIX_NOT_REDUCIBLE::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    auto formatOf = [](const std::vector<std::string>& parts) {
        // Each side gets its own format, so a chosen option can be shown against an expected
        // fraction.
        return parts.size() <= 1 ? std::string("#Q[1]") : std::string("#F[#Q[1]/#Q[2]]");
    };
    auto student = PSUtility::split(answer, "@");
    auto expected = PSUtility::prepareAnsDispFB(problemInfo->correctArray);
    markupCard(card, complete, correct, formatOf(student), student, expected, formatOf(expected));
}

} // namespace qv
