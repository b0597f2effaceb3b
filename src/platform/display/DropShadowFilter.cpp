/*
 * Passes its stored options to filterops::shadow and reports the margin the shadow needs around
 * the drawn pixels.
 */
#include "platform/display/DropShadowFilter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/FilterOps.h"

namespace qv::platform {

DropShadowFilter::DropShadowFilter(const ShadowOptions& options) : _options(options) {}

int DropShadowFilter::padding(double scale) const
{
    // One pass spreads by at most half the blur size, so this has room to spare: the defaults at
    // scale 2 give (4 + 4) * 2 + 1 = 17.
    double blur = std::max(_options.blurX, _options.blurY) * std::max(1, _options.quality);
    return static_cast<int>(std::ceil((std::abs(_options.distance) + blur) * scale)) + 1;
}

void DropShadowFilter::apply(PixelBuffer& pixels, double scale) const
{
    filterops::shadow(pixels, _options, scale);
}

} // namespace qv::platform
