#pragma once

#include "lectures/TXT_NINPUT_BUTTON.h"

namespace qv {

// TXT_NINPUT_BUTTON over a repeating decimal.
// FIXME: the bar over the repeating digits needs the problem types' decimal bar.
class TXT_NINPUT_BUTTON_REPEATING : public TXT_NINPUT_BUTTON {
public:
    using TXT_NINPUT_BUTTON::TXT_NINPUT_BUTTON;
};

} // namespace qv
