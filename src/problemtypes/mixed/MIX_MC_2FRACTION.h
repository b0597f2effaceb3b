#pragma once

#include "problemtypes/mixed/MIX_MC_FRACTION.h"

namespace qv {

// Two fractions in four boxes and "Yes" or "No".
class MIX_MC_2FRACTION : public MIX_MC_FRACTION {
public:
    using MIX_MC_FRACTION::MIX_MC_FRACTION;

    std::string getWorkingAnswer() override { return workingText(); }
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

protected:
    int reCalcScore() override;
};

} // namespace qv
