#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// One number whose commas must stand where the answer has them; no comma warning.
class TXT_1INPUT_COMMA : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    void initConstructor() override;
    int reCalcScore() override;
};

} // namespace qv
