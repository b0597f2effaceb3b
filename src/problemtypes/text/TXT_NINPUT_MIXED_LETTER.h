#pragma once

#include "problemtypes/TXT_PARENT.h"

namespace qv {

// Letters or numbers, each box one of its entry's alternatives; the card shows the first alternatives.
class TXT_NINPUT_MIXED_LETTER : public TXT_PARENT {
public:
    using TXT_PARENT::TXT_PARENT;

    int reCalcScore() override;
    std::string serializeCorrectAnswer() const override;
};

} // namespace qv
