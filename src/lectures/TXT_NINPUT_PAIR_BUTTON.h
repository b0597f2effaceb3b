#pragma once

#include "lectures/TXT_BUTTON_PARENT.h"

namespace qv {

// Judged on the button or Enter: pairs of inputs against accepted "a,b" texts.
class TXT_NINPUT_PAIR_BUTTON : public TXT_BUTTON_PARENT {
public:
    using TXT_BUTTON_PARENT::TXT_BUTTON_PARENT;

protected:
    bool checkAnswer() override;
    std::optional<std::vector<int>> ownCursorArray() const override;
};

} // namespace qv
