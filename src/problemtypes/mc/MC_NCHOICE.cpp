/*
 * Handles a choice of a single option, remembering the marked one in clickedMC so the next tap can
 * unmark it. Restoring an answer must set the same state as a tap, and feedback switches to a
 * fraction layout when the options call for it.
 */
#include "problemtypes/mc/MC_NCHOICE.h"

#include "platform/display/Clip.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"

namespace qv {

void MC_NCHOICE::initConstructor()
{
    MC_PARENT::initConstructor();
    choiceMade = false;
}

void MC_NCHOICE::optionClicked(size_t index)
{
    // Unmarking comes before marking, so a second tap on the same option leaves it marked.
    if (clickedMC)
        showFrame(clickedMC, 1);
    clickedMC = optionButtons[index];
    showFrame(clickedMC, 2);
    userClickedContainer.assign(optionsCount, false);
    userClickedContainer[index] = true;
    choiceMade = true;
}

void MC_NCHOICE::setUserAnswer(const std::string& answer, bool working)
{
    MC_PARENT::setUserAnswer(answer, working);
    for (size_t i = 0; i < userClickedContainer.size(); ++i) {
        // A restored choice counts as made, so it can be submitted without a new tap.
        if (userClickedContainer[i])
            choiceMade = true;
        // The restored option is the one a later tap unmarks.
        if (frameOf(optionButtons[i]) == 2)
            clickedMC = optionButtons[i];
    }
}

void MC_NCHOICE::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    bool fractions = false;
    // A slash in one option's text is enough to select the fraction layout, even if the chosen
    // answer has none.
    for (const std::string& text : optionTexts())
        fractions = fractions || text.find('/') != std::string::npos;
    if (!fractions) {
        PSDisplay::displayGeneral(card, answer, serializeCorrectAnswer(), correct, complete);
        return;
    }
    if (!card)
        return;
    PSDisplay::showFrame(card, "TXT_NINPUT_CUSTFB");
    cleanupFeedbackGraphics(card);
    const auto& expected = problemInfo->correctArray;
    PSDisplay::dynamicDisplay(card, complete, correct, PSDisplay::genDisplayFormatFlexi({answer}),
        PSUtility::split(answer, "/"), PSUtility::prepareAnsDispFB(expected), PSDisplay::genDisplayFormatFlexi(expected));
}

} // namespace qv
