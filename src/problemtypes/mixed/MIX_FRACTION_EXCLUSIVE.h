#pragma once

#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

// The either-or mixed panel: the student chooses an option or types into the
// boxes, never both. Choosing empties the boxes; a key in a box takes the
// choice back. Its descendants fix which options and texts a panel has.
class MIX_FRACTION_EXCLUSIVE : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;

    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void handleFauxTextChangeEvent() override;
    bool isMissingInputOrSelection() override;
    void mouseClickHandler(size_t index) override;
    // Every option but the kept one goes back to not chosen.
    void deselectMCButtons(bool keepOne = false, size_t keep = 0);

protected:
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override;
    // The option a tap on the clip at that position stands for.
    virtual size_t tapIndex(size_t index) const { return index; }
    // The answer text of an option.
    virtual std::string heldText(size_t option) const { return optionLabel(option); }
    // The option whose text the whole answer is (letter case ignored), or -1.
    int optionOfAnswer(const std::string& answer) const;
};

} // namespace qv
