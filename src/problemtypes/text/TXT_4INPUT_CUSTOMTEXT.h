#pragma once

#include "problemtypes/text/TXT_NINPUT_CUSTOMTEXT.h"

namespace qv {

// Two pairs of boxes, each pair in either order, shown through the problem's template.
class TXT_4INPUT_CUSTOMTEXT : public TXT_NINPUT_CUSTOMTEXT {
public:
    using TXT_NINPUT_CUSTOMTEXT::TXT_NINPUT_CUSTOMTEXT;

    int reCalcScore() override;
};

} // namespace qv
