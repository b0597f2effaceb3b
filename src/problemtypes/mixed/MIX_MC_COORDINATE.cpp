/*
 * Handles a panel with one point and a two-way choice. The answer is the box texts followed by the
 * choice, for example "2@-3@Up", and the expected answer is a pair and the choice, opened into the
 * same flat parts for scoring.
 */
#include "problemtypes/mixed/MIX_MC_COORDINATE.h"

#include "platform/display/Clip.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MIX_MC_COORDINATE::mouseClickHandler(size_t index)
{
    // The flag and the text change together, so the text is emptied whenever the choice is taken
    // back.
    hasButtonSelection = toggleTwo(index);
    mcChoiceAns = hasButtonSelection ? optionLabel(buttonIndex(index)) : std::string();
}

std::vector<std::string> MIX_MC_COORDINATE::readRawAnswer()
{
    auto parts = boxTexts();
    parts.push_back(mcChoiceAns);
    return parts;
}

std::string MIX_MC_COORDINATE::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

int MIX_MC_COORDINATE::reCalcScore()
{
    std::vector<std::string> opened;
    // Each part is copied because its parentheses are erased; the problem's own list stays as it
    // is. "(2,-3)" and "Up" end up as 2, -3 and Up.
    for (std::string part : problemInfo->correctArray) {
        for (char c : {'(', ')'}) {
            size_t at = part.find(c);
            if (at != std::string::npos)
                part.erase(at, 1);
        }
        opened.push_back(part);
    }
    return baseRule(rawUserAnswer, PSUtility::split(PSUtility::join(opened, ","), ",")) ? 1 : 0;
}

void MIX_MC_COORDINATE::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    showSubmitButton(working);
    auto parts = PSUtility::split(answer, "@");
    size_t choiceAt = textCount;
    // An answer with no part after the boxes restores the boxes alone.
    if (parts.size() > choiceAt) {
        for (size_t i = 0; i < optionsCount; ++i) {
            const std::string& choice = parts[choiceAt];
            if (choice.empty() || choice != optionLabel(buttonIndex(i)))
                continue;
            showFrame(option(i), 2);
            if (working) {
                userClickedContainer.assign(optionsCount, false);
                userClickedContainer[i] = true;
            }
            // The first option with the saved text wins.
            break;
        }
        // Removes the choice, so that the boxes get only their own texts.
        parts.erase(parts.begin() + static_cast<long>(choiceAt));
    }
    restoreBoxes(parts);
    if (working)
        setWorkingCursorPosition(answer);
}

std::string MIX_MC_COORDINATE::getWorkingAnswer()
{
    // Without the typed inputs there is nothing to save, and the result is empty.
    return hasFauxInputs() ? PSUtility::join(readRawAnswer(), "@") : std::string();
}

void MIX_MC_COORDINATE::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    auto p = PSUtility::split(answer, "@");
    const auto& e = problemInfo->correctArray;
    // Gives an empty text for a place the answer lacks, so a short answer still shows its labels.
    auto at = [](const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); };
    cleanupFeedbackGraphics(card);
    PSDisplay::displayGeneral(card, "Vertex: " + PSDisplay::getCoordString(p, 0) + "; Opens: " + at(p, 2),
        "Vertex: " + at(e, 0) + "; Opens: " + at(e, 1), correct, complete, "; ");
}

} // namespace qv
