#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A radical and an estimate of it within a tolerance.
class TXT_3INPUT_SQRT_ESTIMATE : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
