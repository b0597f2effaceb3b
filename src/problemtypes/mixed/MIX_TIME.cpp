/*
 * Handles a time question whose answer has three parts: hours, minutes and meridiem, joined by
 * "@". A tap stores the meridiem text in selectedButton, and both the submit path and the working
 * answer append that string to the box texts, so it must stay in step with the option frames.
 * Restoring runs the other way, taking the third part out before the boxes are filled.
 */
#include "problemtypes/mixed/MIX_TIME.h"

#include <algorithm>

#include "platform/display/Clip.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

// One capital is enough, so "P.M." gives true; "p.m." and an empty text give false.
bool MIX_TIME::checkCapitalized(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::string MIX_TIME::optionToAnswer(size_t button, bool capital) const
{
    std::string text = button == 1 ? "P.M." : "A.M.";
    return capital ? text : PSUtility::lowerCase(text);
}

// With fewer than three expected parts there is no case to copy, and the lower-case form is used.
// Taking a choice back empties selectedButton, which readRawAnswer then reports as no selection.
void MIX_TIME::mouseClickHandler(size_t index)
{
    const auto& expected = problemInfo->correctArray;
    bool capital = expected.size() > 2 && checkCapitalized(expected[2]);
    selectedButton = toggleTwo(index) ? optionToAnswer(buttonIndex(index), capital) : std::string();
}

std::vector<std::string> MIX_TIME::readRawAnswer()
{
    auto parts = boxTexts();
    parts.push_back(selectedButton);
    hasButtonSelection = !selectedButton.empty();
    return parts;
}

// Part 2 counts as the choice even when its text is empty; a two-part answer has none.
std::set<size_t> MIX_TIME::choiceParts(const std::vector<std::string>& parts) const
{
    return parts.size() > 2 ? std::set<size_t>{2} : std::set<size_t>{};
}

std::string MIX_TIME::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

void MIX_TIME::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    showSubmitButton(working);
    auto parts = PSUtility::split(answer, "@");
    if (parts.size() > 2) {
        std::string meridiem = PSUtility::lowerCase(parts[2]);
        // Compared in lower case so a stored "P.M." or "p.m." finds the same button. Other texts
        // give -1, and the loop never starts.
        int button = meridiem == "a.m." ? 0 : meridiem == "p.m." ? 1 : -1;
        for (size_t i = 0; button >= 0 && i < optionsCount; ++i) {
            if (static_cast<int>(buttonIndex(i)) != button)
                continue;
            showFrame(option(i), 2);
            // A stored answer is only shown; a working one also restores the flags and the text,
            // because the student may go on and submit it.
            if (working) {
                userClickedContainer.assign(optionsCount, false);
                userClickedContainer[i] = true;
                selectedButton = parts[2];
            }
        }
        parts.erase(parts.begin() + 2);
    }
    restoreBoxes(parts);
    if (working)
        setWorkingCursorPosition(answer);
}

std::string MIX_TIME::getWorkingAnswer()
{
    if (!hasFauxInputs())
        return "";
    auto parts = boxTexts();
    parts.push_back(selectedButton);
    return PSUtility::join(parts, "@");
}

void MIX_TIME::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    auto timeText = [](const std::vector<std::string>& p) {
        // Absent parts read as empty, so "7@30" becomes "7:30 " with a trailing space.
        auto at = [&](size_t i) { return i < p.size() ? p[i] : std::string(); };
        return at(0) + ":" + at(1) + " " + at(2);
    };
    // Where the last character is dropped, "7:30 p.m." turns into "7:30 p.m", and a time without a
    // meridiem loses only its trailing space.
    std::string student = timeText(PSUtility::split(answer, "@"));
    // Those sentences close with the card's own ".".
    if ((correct || !complete) && !student.empty())
        student.pop_back();
    cleanupFeedbackGraphics(card);
    PSDisplay::displayGeneral(card, student, timeText(problemInfo->correctArray), correct, complete, "; ");
}

} // namespace qv
