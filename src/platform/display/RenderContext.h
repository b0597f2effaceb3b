#pragma once

#include <cstdint>

#include "platform/display/Geometry.h"

typedef struct _cairo cairo_t;

namespace qv::platform {

// What an item's drawContent draws with: the cairo context, already set to
// the item's local space, and the colour transform and alpha that apply.
// Only .cpp files include cairo.
class RenderContext {
public:
    RenderContext(cairo_t* cr, const Matrix& toDevice, const ColorTransform& colorTransform, bool maskMode,
                  double deviceScale);

    cairo_t* cairo() const { return _cr; }
    // Local space to device pixels (the cairo matrix in effect).
    const Matrix& matrix() const { return _matrix; }
    // Device pixels per stage point, for hairlines and hinting.
    double deviceScale() const { return _deviceScale; }
    // The concatenated transform; its alpha multiplier is the item's alpha.
    const ColorTransform& colorTransform() const { return _colorTransform; }
    double alpha() const;
    // Drawing a mask: only the covered area counts, so fills are opaque.
    bool maskMode() const { return _maskMode; }

    // An 0xRRGGBB colour with an alpha 0..1, through the colour transform;
    // gives unpremultiplied 0xAARRGGBB.
    uint32_t transformColor(uint32_t rgb, double alpha) const;
    // Sets the cairo source to a colour through the colour transform.
    void setSourceColor(uint32_t rgb, double alpha) const;

private:
    cairo_t* _cr;
    Matrix _matrix;
    ColorTransform _colorTransform;
    bool _maskMode = false;
    double _deviceScale = 1;
};

} // namespace qv::platform
