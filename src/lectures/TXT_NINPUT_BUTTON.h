#pragma once

#include "lectures/TXT_BUTTON_PARENT.h"

namespace qv {

// Judged on the button or Enter: answer n at input n, or with commutative a pool.
class TXT_NINPUT_BUTTON : public TXT_BUTTON_PARENT {
public:
    using TXT_BUTTON_PARENT::TXT_BUTTON_PARENT;

protected:
    bool checkAnswer() override;
};

} // namespace qv
