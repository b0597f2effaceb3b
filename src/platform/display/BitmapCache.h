#pragma once

#include <memory>

#include "platform/display/Geometry.h"

namespace qv::platform {

class PixelBuffer;

// The picture of an item drawn with a bitmap cache: its content, children and
// own filters at one scale and rotation on the target. The renderer keeps it;
// the display tree marks it stale when anything inside changes.
struct BitmapCache {
    std::shared_ptr<PixelBuffer> picture;
    bool stale = true;
    // The linear part of the item-to-pixels matrix it was drawn with.
    Matrix key;
    double deviceScale = 1;
    // Top-left pixel of the picture from the item's origin on whole pixels.
    int originX = 0;
    int originY = 0;
};

} // namespace qv::platform
