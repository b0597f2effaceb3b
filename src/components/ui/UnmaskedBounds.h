#pragma once

#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

// The item's bounds in its parent's space as if it had no mask of its own.
// A scroll pane's content is masked by the pane's area, yet its limits,
// fractions and thumb lengths are measured on the whole content; the display
// layer cuts bounds to the mask, so the toolkit measures this way instead.
platform::Rect unmaskedBounds(const platform::DisplayItem& item);

} // namespace qv
