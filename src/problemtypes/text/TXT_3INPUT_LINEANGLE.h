#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Three names, box by box, each read in either direction.
class TXT_3INPUT_LINEANGLE : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
};

} // namespace qv
