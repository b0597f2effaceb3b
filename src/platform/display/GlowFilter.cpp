/*
 * Implements a glow by filling shadow options with distance 0 and handing them to the shared
 * shadow routine.
 */
#include "platform/display/GlowFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/FilterOps.h"

namespace qv::platform {

GlowFilter::GlowFilter(uint32_t color, double alpha, double blurX, double blurY, double strength, int quality)
{
    _options.distance = 0;
    _options.color = color;
    _options.alpha = alpha;
    _options.blurX = blurX;
    _options.blurY = blurY;
    _options.strength = strength;
    _options.quality = quality;
}

int GlowFilter::padding(double scale) const
{
    // The wider blur axis, times quality, sets the margin: blur 6, quality 1, scale 2 gives 12,
    // plus 1 spare pixel.
    double blur = std::max(_options.blurX, _options.blurY) * std::max(1, _options.quality);
    return static_cast<int>(std::ceil(blur * scale)) + 1;
}

void GlowFilter::apply(PixelBuffer& pixels, double scale) const
{
    filterops::shadow(pixels, _options, scale);
}

} // namespace qv::platform
