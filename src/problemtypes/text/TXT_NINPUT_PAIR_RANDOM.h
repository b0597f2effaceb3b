#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Coordinate pairs (x and y boxes) in any order.
class TXT_NINPUT_PAIR_RANDOM : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
