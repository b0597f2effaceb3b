#pragma once

#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
}

namespace qv {

class EBookUtils {
public:
    EBookUtils() = delete;

    // Rescales the object so that the point (in its own space) keeps its
    // place in the parent: x grows by p.x * (old scaleX - scale), y likewise.
    static void relativeZoom(platform::DisplayItem& object, platform::Point point, double scale);
};

} // namespace qv
