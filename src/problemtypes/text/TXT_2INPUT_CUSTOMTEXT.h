#pragma once

#include "problemtypes/text/TXT_NINPUT_CUSTOMTEXT.h"

namespace qv {

// Two boxes shown through the problem's template.
class TXT_2INPUT_CUSTOMTEXT : public TXT_NINPUT_CUSTOMTEXT {
public:
    using TXT_NINPUT_CUSTOMTEXT::TXT_NINPUT_CUSTOMTEXT;
};

} // namespace qv
