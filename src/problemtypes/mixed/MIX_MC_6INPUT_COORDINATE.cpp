/*
 * Handles a panel of coordinate boxes plus a two-way choice. The answer is the box texts in order
 * with the choice last, and scoring, saving, restoring and the feedback card all rely on that
 * order. mcChoiceAns holds the choice's text between a tap and the moment the answer is read.
 * Expected pairs such as "(1,2)" are opened into single numbers for scoring, and their lengths
 * also decide when typing moves on to the next box.
 */
#include "problemtypes/mixed/MIX_MC_6INPUT_COORDINATE.h"

#include "components/FauxTextInputs.h"
#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "popups/PopupLabel.h"
#include "problemtypes/PSAnswerCheck.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

namespace {

std::string withoutFirst(std::string text, char c)
{
    size_t at = text.find(c);
    if (at != std::string::npos)
        text.erase(at, 1);
    return text;
}

} // namespace

void MIX_MC_6INPUT_COORDINATE::initConstructor()
{
    MIX_PARENT::initConstructor();
    // Lengths that are already set are kept; only an empty list is derived from the expected
    // answer.
    if (customJump.empty())
        customJump = generateJumpArray(problemInfo->correctArray);
}

std::vector<std::string> MIX_MC_6INPUT_COORDINATE::generateJumpArray(const std::vector<std::string>& expected)
{
    std::string joined;
    // Parentheses are dropped and commas become separators, so each number gets its own piece:
    // "(0,-3)" gives "0" and "-3", hence the lengths "1" and "2". The choice adds a last entry.
    for (char c : PSUtility::join(expected, "@")) {
        if (c == '(' || c == ')')
            continue;
        joined += c == ',' ? '@' : c;
    }
    std::vector<std::string> lengths;
    for (const std::string& piece : PSUtility::split(joined, "@"))
        lengths.push_back(std::to_string(piece.size()));
    return lengths;
}

void MIX_MC_6INPUT_COORDINATE::handleFauxTextChangeEvent()
{
    auto& faux = PSUtility::fauxTextInputs();
    if (!faux || textCount < 1)
        return;
    int active = faux->getActiveIndex();
    // The last box has no next one to move to, and a box without a stored length never moves on.
    if (active < 0 || active >= static_cast<int>(textCount) - 1 || static_cast<size_t>(active) >= customJump.size())
        return;
    // Lengths are compared as text because customJump holds strings. Typing moves on only into an
    // empty box, so going back to correct a number does not push the cursor away.
    if (std::to_string(faux->getTextByIndex(active).size()) == customJump[static_cast<size_t>(active)]
        && faux->getTextByIndex(active + 1).empty())
        faux->advanceTo(active + 1);
}

void MIX_MC_6INPUT_COORDINATE::mouseClickHandler(size_t index)
{
    // Taking the choice back empties the text, which leaves the last part of the answer empty.
    mcChoiceAns = toggleTwo(index) ? choiceText(buttonIndex(index)) : std::string();
}

std::vector<std::string> MIX_MC_6INPUT_COORDINATE::readRawAnswer()
{
    auto parts = boxTexts();
    parts.push_back(mcChoiceAns);
    // Worked out afresh from the flags at each reading, since the tap handler itself does not set
    // it.
    hasButtonSelection = false;
    for (bool flag : userClickedContainer)
        hasButtonSelection = hasButtonSelection || flag;
    return parts;
}

std::set<size_t> MIX_MC_6INPUT_COORDINATE::choiceParts(const std::vector<std::string>& parts) const
{
    return lastPart(parts);
}

std::string MIX_MC_6INPUT_COORDINATE::missingLabel() const
{
    return std::string(PopupLabel::PS_NO_INPUT_TXT);
}

std::vector<std::string> MIX_MC_6INPUT_COORDINATE::openPairs() const
{
    std::vector<std::string> opened;
    for (const std::string& part : problemInfo->correctArray)
        opened.push_back(withoutFirst(withoutFirst(part, '('), ')'));
    // "(1,2)", "(3,4)", "(5,6)" and "Left/Right" are joined with commas and split again into seven
    // parts, one for each box and one for the choice.
    return PSUtility::split(PSUtility::join(opened, ","), ",");
}

int MIX_MC_6INPUT_COORDINATE::reCalcScore()
{
    auto expected = openPairs();
    if (baseRule(rawUserAnswer, expected))
        return 1;
    // The swap below reaches index 5, so shorter lists stop here.
    if (expected.size() < 6)
        return 0;
    // Trades the second pair with the third, so 1,2,3,4,5,6 becomes 1,2,5,6,3,4. The center at 0
    // and 1 and the choice at 6 keep their places.
    std::swap(expected[2], expected[4]);
    std::swap(expected[3], expected[5]);
    return baseRule(rawUserAnswer, expected) ? 1 : 0;
}

void MIX_MC_6INPUT_COORDINATE::setUserAnswer(const std::string& answer, bool working)
{
    if (!userInput)
        return;
    showSubmitButton(working);
    auto parts = PSUtility::split(answer, "@");
    // The choice follows the boxes, so its index equals the number of boxes, 6 for six of them.
    size_t choiceAt = textCount;
    if (parts.size() > choiceAt) {
        const std::string& choice = parts[choiceAt];
        for (size_t i = 0; i < optionsCount; ++i) {
            size_t button = buttonIndex(i);
            if (choice.empty() || choice != optionLabel(button))
                continue;
            showFrame(option(i), 2);
            // Only a working answer sets the flags and mcChoiceAns, from which the answer is later
            // read; otherwise just the frame shows the choice.
            if (working) {
                userClickedContainer.assign(optionsCount, false);
                userClickedContainer[i] = true;
                mcChoiceAns = choiceText(button);
            }
            break;
        }
        // The choice is taken out so that restoreBoxes gets box texts only.
        parts.erase(parts.begin() + static_cast<long>(choiceAt));
    }
    restoreBoxes(parts);
    if (working)
        setWorkingCursorPosition(answer);
}

std::string MIX_MC_6INPUT_COORDINATE::getWorkingAnswer()
{
    if (!hasFauxInputs())
        return "";
    auto parts = boxTexts();
    parts.push_back(mcChoiceAns);
    return PSUtility::join(parts, "@");
}

void MIX_MC_6INPUT_COORDINATE::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer,
    bool correct, bool complete)
{
    if (!card)
        return;
    auto p = PSUtility::split(answer, "@");
    auto at = [](const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); };
    // The student's pairs start at indexes 0, 2 and 4, and the choice is at 6. The expected parts
    // are still whole pairs, so there the choice is at 3.
    std::string student = "Center: " + PSDisplay::getCoordString(p, 0) + "; " + PSDisplay::getCoordString(p, 2) + "; ";
    if (correct || !complete)
        student += "\n";
    student += PSDisplay::getCoordString(p, 4) + "; Opens: " + at(p, 6);
    const auto& e = problemInfo->correctArray;
    std::string expected = "Center: " + at(e, 0) + "; " + at(e, 1) + "; " + at(e, 2) + "; Opens: " + at(e, 3);

    PSDisplay::showFrame(card, "GENERAL");
    cleanupFeedbackGraphics(card);
    auto content2 = card->childAs<platform::TextBox>("content2");
    auto correctAnswer = card->childAs<platform::TextBox>("correctAnswer");
    if (correct) {
        PSDisplay::displayGeneral(card, student, expected, correct, complete, "; ");
    } else if (!complete) {
        // Both text boxes are looked up by name and may be null, so each is checked before use.
        if (content2)
            content2->setText(std::string(UIMessages::TEXT_YOUR_ANSWER_WAS) + student + ".");
        if (correctAnswer) {
            correctAnswer->setVisible(true);
            correctAnswer->setMultiline(true);
            correctAnswer->setText("\n" + std::string(UIMessages::TEXT_SECOND_CHANCE_0));
        }
    } else {
        if (content2)
            content2->setText(std::string(UIMessages::TEXT_YOUR_ANSWER) + student);
        if (correctAnswer) {
            correctAnswer->setVisible(true);
            correctAnswer->setText(std::string(UIMessages::TEXT_CORRECT_ANSWER) + expected);
        }
        // Sizing comes after the texts are set, since it has to fit them.
        PSUtility::autosizeFeedback(content2);
        PSUtility::autosizeFeedback(correctAnswer);
    }
    // The score stays hidden until the problem is complete.
    if (auto score = card->childByName("totalScore"))
        score->setVisible(complete);
}

} // namespace qv
