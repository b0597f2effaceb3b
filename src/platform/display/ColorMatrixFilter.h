#pragma once

#include <array>

#include "platform/display/Filter.h"

namespace qv::platform {

// 4 rows (red, green, blue, alpha) of 5 columns (factors of r, g, b, a and an
// offset in 0..255), on unpremultiplied colour.
class ColorMatrixFilter : public Filter {
public:
    using Matrix = std::array<double, 20>;
    explicit ColorMatrixFilter(const Matrix& matrix = identity());
    const Matrix& matrix() const { return _matrix; }
    void apply(PixelBuffer& pixels, double scale) const override;
    bool changesNothing() const override { return _identity; }
    bool pixelByPixel() const override { return true; }

    static Matrix identity();
    // The standard adjustment, applied in the order brightness (-100..100),
    // contrast (-100..100), saturation (-100 grey .. 100), hue (degrees,
    // -180..180). All zero gives the identity.
    static Matrix adjustment(double brightness, double contrast, double saturation, double hue);
    // a after b: the colour goes through b first.
    static Matrix concat(const Matrix& a, const Matrix& b);

private:
    Matrix _matrix;
    bool _identity;
};

} // namespace qv::platform
