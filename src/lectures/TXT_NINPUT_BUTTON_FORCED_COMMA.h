#pragma once

#include "lectures/TXT_NINPUT_BUTTON.h"

namespace qv {

// TXT_NINPUT_BUTTON under another name; it adds nothing.
class TXT_NINPUT_BUTTON_FORCED_COMMA : public TXT_NINPUT_BUTTON {
public:
    using TXT_NINPUT_BUTTON::TXT_NINPUT_BUTTON;
};

} // namespace qv
