#pragma once

#include "problemtypes/mixed/MIX_PARENT.h"

namespace qv {

// A vertex in two boxes and the way it opens, the two option texts coming
// from the problem's choices.
class MIX_MC_COORDINATE : public MIX_PARENT {
public:
    using MIX_PARENT::MIX_PARENT;

    void mouseClickHandler(size_t index) override;
    void setUserAnswer(const std::string& answer, bool working = false) override;
    std::string getWorkingAnswer() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
    const std::string& getChoice() const { return mcChoiceAns; }

protected:
    int reCalcScore() override;
    std::vector<std::string> readRawAnswer() override;
    std::set<size_t> choiceParts(const std::vector<std::string>& parts) const override { return lastPart(parts); }
    std::string missingLabel() const override;

    std::string mcChoiceAns;
};

} // namespace qv
