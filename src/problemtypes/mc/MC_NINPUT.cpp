/*
 * Lets options be switched on and off independently and scores the resulting set. Each option's
 * frame and its flag change together in toggle, and the flags later supply the raw answer. A
 * stored answer is split at "@" and its parts are restored one by one on top of each other.
 */
#include "problemtypes/mc/MC_NINPUT.h"

#include <cstdlib>

#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "platform/text/TextBox.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MC_NINPUT::discoverOptions()
{
    for (int n = 1; n <= 29; ++n) {
        std::string name = "option" + std::to_string(n);
        if (auto option = userInput ? userInput->childByName(name) : nullptr) {
            // A gap in the numbers keeps the later options at their own positions.
            optionNames.resize(static_cast<size_t>(n), "");
            optionButtons.resize(static_cast<size_t>(n));
            optionNames[static_cast<size_t>(n - 1)] = name;
            optionButtons[static_cast<size_t>(n - 1)] = option;
        }
    }
}

void MC_NINPUT::toggle(size_t index)
{
    // The frame decides the new state, not the flag. An option that is not a clip reads as frame
    // 0, so its flag can only be cleared here.
    bool on = frameOf(optionButtons[index]) == 1;
    showFrame(optionButtons[index], on ? 2 : 1);
    userClickedContainer[index] = on;
}

void MC_NINPUT::optionClicked(size_t index)
{
    toggle(index);
}

int MC_NINPUT::reCalcScore()
{
    // The inherited check compares only as many entries as are expected, so extra choices must be
    // refused first: three chosen where two are expected scores 0.
    if (rawUserAnswer.size() > problemInfo->correctArray.size())
        return 0;
    return MC_PARENT::reCalcScore();
}

void MC_NINPUT::setUserAnswer(const std::string& answer, bool working)
{
    // An empty answer restores nothing, the submit button included.
    if (optionsCount == 0 || answer.empty())
        return;
    submitButtonRule(working);
    auto parts = PSUtility::split(answer, "@");
    for (size_t i = parts.size(); i-- > 0;)
        restoreOne(parts[i]);
}

void MC_NINPUT::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    cleanupFeedbackGraphics(card);
    // Only a completed wrong answer with a card goes past this point, where both answers are
    // listed with "; " between their parts.
    if (correct || !complete || !card) {
        PSDisplay::displayGeneral(card, answer, serializeCorrectAnswer(), correct, complete);
        return;
    }
    PSDisplay::showFrame(card, "GENERAL");
    auto yours = card->childAs<platform::TextBox>("content2");
    auto theirs = card->childAs<platform::TextBox>("correctAnswer");
    if (auto score = card->childByName("totalScore"))
        score->setVisible(true);
    if (yours) {
        yours->setVisible(true);
        yours->setText(std::string(UIMessages::TEXT_YOUR_ANSWER) + PSUtility::join(PSUtility::split(answer, "@"), "; "));
        PSUtility::autosizeFeedback(yours);
    }
    if (theirs) {
        theirs->setVisible(true);
        theirs->setText(std::string(UIMessages::TEXT_CORRECT_ANSWER) + PSUtility::join(problemInfo->correctArray, "; "));
        PSUtility::autosizeFeedback(theirs);
    }
}

} // namespace qv
