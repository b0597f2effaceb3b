#pragma once

#include "lectures/TXT_NOBUTTON_PARENT.h"

namespace qv {

// Judged when full: pairs of inputs against accepted "a,b" texts. Each side
// has its own length (the longest part of that side), so the first input
// of a pair can be full.
class TXT_NINPUT_PAIR_NOBUTTON : public TXT_NOBUTTON_PARENT {
public:
    using TXT_NOBUTTON_PARENT::TXT_NOBUTTON_PARENT;

protected:
    bool checkAnswer() override;
    std::optional<std::vector<int>> ownCursorArray() const override;
};

} // namespace qv
