#pragma once

#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

// A number in one box and "Above" ("inputGroup1a") or "Below" ("inputGroup1b").
class MIX_MC_WHOLENUM : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;

    void mouseClickHandler(size_t index) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;

protected:
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override { return lastPart(parts); }
    std::string missingLabel() const override;

    std::string selectedButton;
};

} // namespace qv
