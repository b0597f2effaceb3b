#pragma once

#include "problemtypes/mc/MC_PARENT.h"

namespace qv {

// One option in each of two groups: "option1".. (A) and "option1b".. (B).
class MC_2SEPARATE : public MC_PARENT {
public:
    using MC_PARENT::MC_PARENT;

    void setUserAnswer(const std::string& answer, bool working = false) override;

protected:
    void discoverOptions() override;
    void optionClicked(size_t index) override;
    bool isMissingSelection() override { return rawUserAnswer.size() != 2; }

private:
    size_t groupACount = 0;
};

} // namespace qv
