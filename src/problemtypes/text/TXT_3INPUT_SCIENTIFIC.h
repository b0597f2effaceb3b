#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Scientific notation as written: a coefficient, 10 and an exponent.
class TXT_3INPUT_SCIENTIFIC : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
