#pragma once

#include <cstdint>

#include "platform/display/DropShadowFilter.h"

namespace qv::platform {

// A blurred halo of one colour around the item: a shadow at distance 0.
class GlowFilter : public Filter {
public:
    explicit GlowFilter(uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1);
    const ShadowOptions& options() const { return _options; }
    int padding(double scale) const override;
    void apply(PixelBuffer& pixels, double scale) const override;

private:
    ShadowOptions _options;
};

} // namespace qv::platform
