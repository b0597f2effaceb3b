#pragma once

#include "lectures/TXT_NOBUTTON_PARENT.h"

namespace qv {

// Judged when full: letters, in upper case.
class TXT_NINPUT_ALPHA_NOBUTTON : public TXT_NOBUTTON_PARENT {
public:
    using TXT_NOBUTTON_PARENT::TXT_NOBUTTON_PARENT;

protected:
    bool checkAnswer() override;
    void settings() override;
};

} // namespace qv
