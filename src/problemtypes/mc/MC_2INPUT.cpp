/*
 * Limits a toggled choice to two options and lays out its feedback as fractions. A tap on an
 * unmarked option first counts the flags already set, and either opens a dialog or goes on to the
 * inherited toggle.
 */
#include "problemtypes/mc/MC_2INPUT.h"

#include "constants/UIMessages.h"
#include "platform/display/Clip.h"
#include "popups/DialogBox.h"
#include "popups/PopupManager.h"
#include "problemtypes/PSDisplay.h"
#include "problemtypes/PSUtility.h"
#include "problemtypes/Problem.h"
#include "views/base/ScreenServices.h"

namespace qv {

void MC_2INPUT::optionClicked(size_t index)
{
    // Only marking is limited: an option on frame 2 skips the count, so it can be unmarked even
    // when two are chosen.
    if (frameOf(optionButtons[index]) == 1) {
        size_t chosen = 0;
        for (bool flag : userClickedContainer)
            chosen += flag ? 1 : 0;
        if (chosen >= 2) {
            if (auto popups = services().popups()) {
                PopupDialog::Parameters parameters;
                parameters.header = DialogBox::OOPS;
                parameters.label1 = std::string(UIMessages::BUTTON_OK);
                // The callback holds the manager weakly, so a dialog still open does not keep it
                // alive.
                parameters.callback1 = [popups = std::weak_ptr<PopupManager>(popups)](platform::Event&) {
                    if (auto manager = popups.lock())
                        manager->removePopup();
                };
                popups->showDialog(std::string(UIMessages::ERROR_MAX_ANSWERS_SELECTED), false, parameters);
            }
            return;
        }
    }
    toggle(index);
}

void MC_2INPUT::setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
    bool complete)
{
    if (!card)
        return;
    PSDisplay::showFrame(card, "TXT_NINPUT_CUSTFB");
    cleanupFeedbackGraphics(card);
    // A mixed number such as "1 2/3" shows as a whole part and a fraction.
    auto slashed = [](std::string text) {
        for (char& c : text) {
            if (c == ' ')
                c = '/';
        }
        return text;
    };
    // Spaces become slashes before the split at "@", so "1 2/3@4" is handled as "1/2/3" and "4".
    // The correct answer goes through the same steps to match.
    auto answerValues = PSUtility::prepareAnsDispFB(PSUtility::split(slashed(answer), "@"));
    auto correctParts = PSUtility::split(slashed(serializeCorrectAnswer()), "@");
    PSDisplay::dynamicDisplay(card, complete, correct, PSDisplay::genDisplayFormatFlexi(correctParts), answerValues,
        PSUtility::prepareAnsDispFB(correctParts));
}

} // namespace qv
