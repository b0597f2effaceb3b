/*
 * Limits the blur settings on construction and leaves the pixel work to filterops.
 */
#include "platform/display/BlurFilter.h"

#include <algorithm>

#include "platform/display/FilterOps.h"

namespace qv::platform {

BlurFilter::BlurFilter(double blurX, double blurY, int quality)
    : _blurX(std::max(0.0, blurX)), _blurY(std::max(0.0, blurY)), _quality(std::clamp(quality, 1, 15))
{
}

int BlurFilter::padding(double scale) const
{
    // Room for the wider axis on every pass: radius 2 at quality 3 gives 2 * 3 + 1 = 7.
    return (std::max(filterops::blurRadius(_blurX, scale), filterops::blurRadius(_blurY, scale))) * _quality + 1;
}

void BlurFilter::apply(PixelBuffer& pixels, double scale) const
{
    filterops::blur(pixels, _blurX, _blurY, _quality, scale);
}

} // namespace qv::platform
