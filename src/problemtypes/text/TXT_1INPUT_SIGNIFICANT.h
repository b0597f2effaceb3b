#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// One number as written: significant zeros count.
class TXT_1INPUT_SIGNIFICANT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
};

} // namespace qv
