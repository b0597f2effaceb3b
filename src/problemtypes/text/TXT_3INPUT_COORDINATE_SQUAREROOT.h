#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// A point and a third value, under a radical when the answer is marked "r".
class TXT_3INPUT_COORDINATE_SQUAREROOT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    void setDisplay(const std::shared_ptr<platform::Clip>& card, const std::string& answer, bool correct,
        bool complete) override;
};

} // namespace qv
