#pragma once

#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE.h"

namespace qv {

// Either an option or a fraction in two boxes: the boxes 3 and 4 match an
// expected part 3/4.
class MIX_MC_1INPUT_EXCLUSIVE1 : public MIX_MC_1INPUT_EXCLUSIVE {
public:
    using MIX_MC_1INPUT_EXCLUSIVE::MIX_MC_1INPUT_EXCLUSIVE;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

protected:
    int reCalcScore() override;
    // The card's format for typed parts (those with a digit).
    virtual std::string typedFormat() const { return "#F[#Q[1]/#Q[2]]"; }
};

} // namespace qv
