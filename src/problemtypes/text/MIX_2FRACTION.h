#pragma once

#include "problemtypes/text/TXT_NINPUT_FRACTION_MIX.h"

namespace qv {

// Two fractions in four boxes; whole-fraction entries may come in either order.
class MIX_2FRACTION : public TXT_NINPUT_FRACTION_MIX {
public:
    using TXT_NINPUT_FRACTION_MIX::TXT_NINPUT_FRACTION_MIX;

    void initConstructor() override;
    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;

    bool isCommutative = false;
    std::vector<std::string> correctAnsArray;
};

} // namespace qv
