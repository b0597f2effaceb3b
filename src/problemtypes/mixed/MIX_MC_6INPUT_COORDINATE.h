#pragma once

#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

// A curve's center and two points (six boxes) and the way it opens,
// "Left/Right" ("inputGroup1a") or "Up/Down" ("inputGroup1b"); the two points
// may come in either order.
class MIX_MC_6INPUT_COORDINATE : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;

    void initConstructor() override;
    void mouseClickHandler(size_t index) override;
    void handleFauxTextChangeEvent() override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

    // Per box, the length after which typing moves on: the pieces of the
    // expected pairs.
    static std::vector<std::string> generateJumpArray(const std::vector<std::string>& expected);
    const std::vector<std::string>& getCustomJump() const { return customJump; }
    const std::string& getChoice() const { return mcChoiceAns; }

protected:
    int reCalcScore() override;
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override;
    std::string missingLabel() const override;
    void afterSubmit() override { sendClearWorkingAnswer(); }
    // The text of the chosen option for button 0 or 1.
    virtual std::string choiceText(size_t button) const { return button == 1 ? "Up/Down" : "Left/Right"; }
    // The expected parts with their pairs opened: "(h,k)" gives h and k.
    std::vector<std::string> openPairs() const;

    std::string mcChoiceAns;
    std::vector<std::string> customJump;
};

} // namespace qv
