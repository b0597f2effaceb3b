#pragma once

#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

// One of the options "option1", "option2", ... (the problem's option texts)
// and one box; the chosen option's text comes first. Once an option is
// chosen one always is.
class MIX_MC_1INPUT : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;

    void mouseClickHandler(size_t index) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;

protected:
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override;
    void afterSubmit() override { sendClearWorkingAnswer(); }
};

} // namespace qv
