#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A quotient and its remainder.
class TXT_2INPUT_REMAINDER : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
