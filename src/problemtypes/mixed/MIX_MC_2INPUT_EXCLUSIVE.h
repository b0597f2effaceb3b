#pragma once

#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE.h"

namespace qv {

// Either an option or two typed parts, each against its "|" alternatives,
// or in any order when the problem is commutative.
class MIX_MC_2INPUT_EXCLUSIVE : public MIX_MC_1INPUT_EXCLUSIVE {
public:
    using MIX_MC_1INPUT_EXCLUSIVE::MIX_MC_1INPUT_EXCLUSIVE;

    std::string serializeCorrectAnswer() const override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

protected:
    int reCalcScore() override;
};

} // namespace qv
