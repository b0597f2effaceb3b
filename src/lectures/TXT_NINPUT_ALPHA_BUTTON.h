#pragma once

#include "lectures/TXT_NINPUT_BUTTON.h"

namespace qv {

// TXT_NINPUT_BUTTON in upper case, letters allowed.
class TXT_NINPUT_ALPHA_BUTTON : public TXT_NINPUT_BUTTON {
public:
    using TXT_NINPUT_BUTTON::TXT_NINPUT_BUTTON;

protected:
    void settings() override;
};

} // namespace qv
