#pragma once

#include "problemtypes/mixed/MIX_FRACTION_EXCLUSIVE.h"

namespace qv {

// A time: hours and minutes in two boxes and "A.M." ("inputGroup1a") or
// "P.M." ("inputGroup1b"), written in the case of the expected meridiem.
class MIX_TIME : public MIX_FRACTION_EXCLUSIVE {
public:
    using MIX_FRACTION_EXCLUSIVE::MIX_FRACTION_EXCLUSIVE;

    void mouseClickHandler(size_t index) override;
    void handleFauxTextChangeEvent() override { MIX_PARENT::handleFauxTextChangeEvent(); }
    bool isMissingInputOrSelection() override { return MIX_PARENT::isMissingInputOrSelection(); }
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

    // A capital letter A to Z in the text.
    static bool checkCapitalized(const std::string& text);
    std::string optionToAnswer(size_t button, bool capital) const;
    const std::string& getSelectedButton() const { return selectedButton; }

protected:
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override;
    std::string missingLabel() const override;
    void afterSubmit() override { sendClearWorkingAnswer(); }

    std::string selectedButton;
};

} // namespace qv
