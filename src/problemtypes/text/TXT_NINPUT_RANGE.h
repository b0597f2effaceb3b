#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Numbers within a tolerance of each entry.
class TXT_NINPUT_RANGE : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
