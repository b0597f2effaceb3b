#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Any number of boxes, each shown under a radical sign.
class TXT_NINPUT_SQUAREROOT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
