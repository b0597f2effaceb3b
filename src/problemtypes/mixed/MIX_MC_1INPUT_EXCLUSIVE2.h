#pragma once

#include "problemtypes/mixed/MIX_MC_1INPUT_EXCLUSIVE1.h"

namespace qv {

// Either an option or a mixed number in three boxes.
class MIX_MC_1INPUT_EXCLUSIVE2 : public MIX_MC_1INPUT_EXCLUSIVE1 {
public:
    using MIX_MC_1INPUT_EXCLUSIVE1::MIX_MC_1INPUT_EXCLUSIVE1;

protected:
    std::string typedFormat() const override { return "#Q[1]#F[#Q[2]/#Q[3]]"; }
};

} // namespace qv
