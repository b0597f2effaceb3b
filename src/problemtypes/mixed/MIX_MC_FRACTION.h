/*
 * Declares a fraction problem whose choice is kept as text in selectedButton, set by taps or a
 * working answer and read when submitting. It builds on the exclusive fraction type but needs both
 * boxes and choice filled.
 */
#pragma once

#include "problemtypes/mixed/MIX_FRACTION_EXCLUSIVE.h"

namespace qv {

// A fraction in two boxes and "Yes" ("inputGroup1a") or "No"
// ("inputGroup1b"), whatever the problem's choices say.
class MIX_MC_FRACTION : public MIX_FRACTION_EXCLUSIVE {
public:
    using MIX_FRACTION_EXCLUSIVE::MIX_FRACTION_EXCLUSIVE;

    void mouseClickHandler(size_t index) override;
    // Goes straight to the MIX_PARENT rule, so jumpArray decides when typing moves to the next
    // box.
    void handleFauxTextChangeEvent() override { MIX_PARENT::handleFauxTextChangeEvent(); }
    bool isMissingInputOrSelection() override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    int getSelectedButtonIndex(const std::vector<std::string>& parts) const override;

    // Uses the same numbering as getSelectedButtonIndex, 0 for Yes and 1 for No; any other index
    // also gives Yes.
    static std::string optionToAnswer(size_t button) { return button == 1 ? "No" : "Yes"; }
    const std::string& getSelectedButton() const { return selectedButton; }

protected:
    int reCalcScore() override;
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override { return lastPart(parts); }
    std::string missingLabel() const override;
    void afterSubmit() override { sendClearWorkingAnswer(); }
    std::string workingText();

    std::string selectedButton;
};

} // namespace qv
