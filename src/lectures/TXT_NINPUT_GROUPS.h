#pragma once

#include "lectures/TXT_NOBUTTON_PARENT.h"

namespace qv {

// Judged when full: groups of inputs, in the order mode that commutative names.
class TXT_NINPUT_GROUPS : public TXT_NOBUTTON_PARENT {
public:
    using TXT_NOBUTTON_PARENT::TXT_NOBUTTON_PARENT;

protected:
    bool checkAnswer() override;
    void settings() override;
};

} // namespace qv
