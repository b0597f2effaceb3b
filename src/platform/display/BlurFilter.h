#pragma once

#include "platform/display/Filter.h"

namespace qv::platform {

// Box blur, applied quality times (3 comes close to a gaussian).
class BlurFilter : public Filter {
public:
    explicit BlurFilter(double blurX = 4, double blurY = 4, int quality = 1);
    double blurX() const { return _blurX; }
    double blurY() const { return _blurY; }
    int quality() const { return _quality; }
    int padding(double scale) const override;
    void apply(PixelBuffer& pixels, double scale) const override;

private:
    double _blurX;
    double _blurY;
    int _quality;
};

} // namespace qv::platform
