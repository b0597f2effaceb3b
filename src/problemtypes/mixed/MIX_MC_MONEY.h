#pragma once

#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

// An amount of money in one box and "Yes" ("inputGroup1a") or "No"
// ("inputGroup1b"); the choice must equal the expected one letter for letter.
class MIX_MC_MONEY : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;

    void mouseClickHandler(size_t index) override;
    bool isMissingInputOrSelection() override;
    std::string getWorkingAnswer() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

protected:
    int reCalcScore() override;
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override { return lastPart(parts); }
    std::string missingLabel() const override;

    std::string mcChoiceAns;
};

} // namespace qv
