#pragma once

#include <memory>

#include "platform/display/ColorMatrixFilter.h"

namespace qv {

// A colour adjustment of whole numbers: hue in degrees, brightness, contrast
// and saturation from -100 to 100 (saturation -100 is grey). Buttons are dyed
// with its filter; an all-zero adjustment leaves colours as they are.
class ColorData {
public:
    constexpr ColorData(int hue = 0, int brightness = 0, int contrast = 0, int saturation = 0)
        : _hue(hue), _brightness(brightness), _contrast(contrast), _saturation(saturation)
    {
    }

    constexpr int hue() const { return _hue; }
    constexpr int brightness() const { return _brightness; }
    constexpr int contrast() const { return _contrast; }
    constexpr int saturation() const { return _saturation; }
    bool operator==(const ColorData&) const = default;

    // The colour-matrix filter of brightness, contrast, saturation and hue, in
    // that order; a hue above 180 turns the other way round (hue - 360).
    std::shared_ptr<const platform::ColorMatrixFilter> getFilterData() const;

private:
    int _hue = 0;
    int _brightness = 0;
    int _contrast = 0;
    int _saturation = 0;
};

} // namespace qv
