#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Three fractions in six boxes.
class TXT_6INPUT_FRACTION : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
