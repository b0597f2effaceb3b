#pragma once

#include "problemtypes/text/TXT_NINPUT_SQUAREROOT.h"

namespace qv {

// One box shown under a radical sign.
class TXT_1INPUT_SQUAREROOT : public TXT_NINPUT_SQUAREROOT {
public:
    using TXT_NINPUT_SQUAREROOT::TXT_NINPUT_SQUAREROOT;
};

} // namespace qv
