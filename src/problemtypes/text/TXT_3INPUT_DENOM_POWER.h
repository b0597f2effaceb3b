#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A fraction with a power in its denominator, on frames of its own.
class TXT_3INPUT_DENOM_POWER : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
