#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// One box, the base rule.
class TXT_1INPUT : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;
};

} // namespace qv
