#pragma once

#include <cstdint>

#include "platform/display/Filter.h"

namespace qv::platform {

// A shadow or glow: sizes in stage points.
struct ShadowOptions {
    double distance = 4;
    double angle = 45; // degrees, clockwise from the x axis: 45 lands below right
    uint32_t color = 0x000000;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1;
    int quality = 1;
};

// A blurred, tinted copy of the item's alpha, offset and drawn under it.
class DropShadowFilter : public Filter {
public:
    explicit DropShadowFilter(const ShadowOptions& options = {});
    const ShadowOptions& options() const { return _options; }
    int padding(double scale) const override;
    void apply(PixelBuffer& pixels, double scale) const override;

private:
    ShadowOptions _options;
};

} // namespace qv::platform
