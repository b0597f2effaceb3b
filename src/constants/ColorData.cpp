/*
 * Turns a tint's four whole numbers into a new shared filter on each call; nothing is cached.
 */
#include "constants/ColorData.h"

#include "platform/display/ColorMatrixFilter.h"

namespace qv {

std::shared_ptr<const platform::ColorMatrixFilter> ColorData::getFilterData() const
{
    // Hue 215 becomes -145, while exactly 180 stays 180.
    int hue = _hue > 180 ? _hue - 360 : _hue;
    return std::make_shared<const platform::ColorMatrixFilter>(
        platform::ColorMatrixFilter::adjustment(_brightness, _contrast, _saturation, hue));
}

} // namespace qv
