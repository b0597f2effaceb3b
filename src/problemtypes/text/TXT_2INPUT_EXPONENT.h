#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A base and its exponent.
class TXT_2INPUT_EXPONENT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
