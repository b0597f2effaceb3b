#pragma once

#include "problemtypes/text/TXT_NINPUT_BULLET.h"

namespace qv {

// The bullet type under its other configured name: same rule, same card.
class TXT_NINPUT_DOT : public TXT_NINPUT_BULLET {
public:
    using TXT_NINPUT_BULLET::TXT_NINPUT_BULLET;
};

} // namespace qv
