#pragma once

#include "lectures/TXT_NOBUTTON_PARENT.h"

namespace qv {

// Judged when full: answer n at input n, or with commutative a pool of answers.
class TXT_NINPUT_NOBUTTON : public TXT_NOBUTTON_PARENT {
public:
    using TXT_NOBUTTON_PARENT::TXT_NOBUTTON_PARENT;

protected:
    bool checkAnswer() override;
};

} // namespace qv
