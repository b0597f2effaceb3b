#pragma once

#include "lectures/TXT_NOBUTTON_PARENT.h"

namespace qv {

// Judged when full: the accepted texts in any order.
class TXT_NINPUT_RANDOM_NOBUTTON : public TXT_NOBUTTON_PARENT {
public:
    using TXT_NOBUTTON_PARENT::TXT_NOBUTTON_PARENT;

protected:
    bool checkAnswer() override;
};

} // namespace qv
