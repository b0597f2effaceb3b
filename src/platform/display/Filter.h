#pragma once

namespace qv::platform {

class PixelBuffer;

// A filter works on an item's pixels after the item and its children are
// drawn offscreen. Filters are immutable and may be shared by many items;
// to change one, set a new filter list. The kinds: BlurFilter,
// ColorMatrixFilter, DropShadowFilter, GlowFilter.
class Filter {
public:
    virtual ~Filter() = default;
    // How far, in device pixels, the filter reaches beyond the drawn pixels.
    virtual int padding(double scale) const { return 0; }
    // pixels: premultiplied ARGB; scale: device pixels per stage point, by
    // which distances and blur sizes grow.
    virtual void apply(PixelBuffer& pixels, double scale) const = 0;
    // Whether apply leaves every pixel as it was: the item is drawn as if
    // it had no filter (no offscreen pass).
    virtual bool changesNothing() const { return false; }
    // Whether each pixel comes out of its own pixel alone: a part of the item
    // can then be drawn again without the rest. Such a filter has no padding.
    virtual bool pixelByPixel() const { return false; }
};

} // namespace qv::platform
