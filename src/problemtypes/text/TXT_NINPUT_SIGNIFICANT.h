#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Numbers as written: significant zeros count (2.50 is not 2.5).
class TXT_NINPUT_SIGNIFICANT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
