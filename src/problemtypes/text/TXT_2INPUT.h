#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Two boxes, the base rule.
class TXT_2INPUT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;
};

} // namespace qv
