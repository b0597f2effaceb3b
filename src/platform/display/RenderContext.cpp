/*
 * Passes fill colours and alpha through the item's colour transform, with alpha forced opaque
 * while a mask is drawn, and hands the result to cairo.
 */
#include "platform/display/RenderContext.h"

#include <algorithm>
#include <cairo.h>

namespace qv::platform {

RenderContext::RenderContext(cairo_t* cr, const Matrix& toDevice, const ColorTransform& colorTransform,
                             bool maskMode, double deviceScale)
    : _cr(cr), _matrix(toDevice), _colorTransform(colorTransform), _maskMode(maskMode), _deviceScale(deviceScale)
{
}

double RenderContext::alpha() const
{
    if (_maskMode)
        return 1;
    // The offset counts in 255ths: multiplier 0.5 and offset 51 give 0.5 + 0.2 = 0.7.
    return std::clamp(_colorTransform.alphaMultiplier + _colorTransform.alphaOffset / 255.0, 0.0, 1.0);
}

uint32_t RenderContext::transformColor(uint32_t rgb, double alpha) const
{
    auto channel = [](double v, double mul, double off) {
        // Clamping comes before the rounding 0.5, so the most is 255.5, cut to 255, and no channel
        // spills into the next when packed.
        return static_cast<uint32_t>(std::clamp(v * mul + off, 0.0, 255.0) + 0.5);
    };
    const ColorTransform& t = _colorTransform;
    uint32_t r = channel((rgb >> 16) & 0xff, t.redMultiplier, t.redOffset);
    uint32_t g = channel((rgb >> 8) & 0xff, t.greenMultiplier, t.greenOffset);
    uint32_t b = channel(rgb & 0xff, t.blueMultiplier, t.blueOffset);
    uint32_t a = _maskMode ? 255 : channel(std::clamp(alpha, 0.0, 1.0) * 255.0, t.alphaMultiplier, t.alphaOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void RenderContext::setSourceColor(uint32_t rgb, double alpha) const
{
    // Already rounded to 8 bits a channel: alpha 0.5 under an identity transform reaches cairo as
    // 128 / 255.
    uint32_t c = transformColor(rgb, alpha);
    cairo_set_source_rgba(_cr, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, (c & 0xff) / 255.0,
                          (c >> 24) / 255.0);
}

} // namespace qv::platform
