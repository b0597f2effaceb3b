#pragma once

#include "problemtypes/mc/MC_PARENT.h"

namespace qv {

// Any number of options, each tap toggles one; exactly the expected set scores.
class MC_NINPUT : public MC_PARENT {
public:
    using MC_PARENT::MC_PARENT;

    void setUserAnswer(const std::string& answer, bool working = false) override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

protected:
    // Options are "option1"..; an option's position is its number minus 1.
    void discoverOptions() override;
    void optionClicked(size_t index) override;
    int reCalcScore() override;
    void toggle(size_t index);
};

} // namespace qv
