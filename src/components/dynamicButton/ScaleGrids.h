#pragma once

#include "platform/display/Geometry.h"

namespace qv {

// The stretchable centres of the labelled buttons' bodies, in the body's own
// space: the rounded ends, or the arrow head, keep their drawn size.
struct ScaleGrids {
    static constexpr platform::Rect DEFAULT{-1, -1, 2, 2};
    static constexpr platform::Rect ARROW_LEFT{20, -1, 2, 2};
    static constexpr platform::Rect ARROW_RIGHT{-20, -1, 2, 2};
};

} // namespace qv
