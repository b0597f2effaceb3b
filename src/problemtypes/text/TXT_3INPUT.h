#pragma once

#include "problemtypes/text/TXT_NINPUT.h"

namespace qv {

// Three boxes checked as any number of boxes.
class TXT_3INPUT : public TXT_NINPUT {
public:
    using TXT_NINPUT::TXT_NINPUT;
};

} // namespace qv
