#pragma once

#include "problemtypes/text/TXT_NINPUT_MIXED_LETTER.h"

namespace qv {

// One box of letters or numbers; the card shows the answer as configured, alternatives included.
class TXT_1INPUT_MIXED_LETTER : public TXT_NINPUT_MIXED_LETTER {
public:
    using TXT_NINPUT_MIXED_LETTER::TXT_NINPUT_MIXED_LETTER;

    std::string serializeCorrectAnswer() const override;
};

} // namespace qv
