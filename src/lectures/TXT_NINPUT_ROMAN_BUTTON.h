#pragma once

#include "lectures/TXT_BUTTON_PARENT.h"

namespace qv {

// Judged on the button or Enter: roman numerals, capitals only, a thousands
// comma optional.
class TXT_NINPUT_ROMAN_BUTTON : public TXT_BUTTON_PARENT {
public:
    using TXT_BUTTON_PARENT::TXT_BUTTON_PARENT;

protected:
    bool checkAnswer() override;
    void settings() override;
};

} // namespace qv
