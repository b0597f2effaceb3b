/*
 * Builds 4x5 colour matrices and runs every pixel of a buffer through one. adjustment starts from
 * identity and joins in one matrix per non-zero setting with concat, so a single pass covers them
 * all. apply then undoes each pixel's premultiplied alpha, computes the four new channels,
 * multiplies alpha back in and marks the buffer as changed.
 */
#include "platform/display/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display/PixelBuffer.h"
#include "platform/display/PixelOps.h"

namespace qv::platform {

ColorMatrixFilter::ColorMatrixFilter(const Matrix& matrix) : _matrix(matrix), _identity(matrix == identity()) {}

ColorMatrixFilter::Matrix ColorMatrixFilter::identity()
{
    return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrixFilter::Matrix ColorMatrixFilter::concat(const Matrix& a, const Matrix& b)
{
    // Both are 4x5 with an implied last row (0 0 0 0 1).
    Matrix r{};
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            double v = 0;
            for (int k = 0; k < 4; ++k)
                v += a[row * 5 + k] * b[k * 5 + col];
            // The implied last row of b has a 1 here, so a's own offset is added once: factor 2
            // and offset 10 in a with offset 5 in b give 2 * 5 + 10 = 20.
            if (col == 4)
                v += a[row * 5 + 4];
            r[row * 5 + col] = v;
        }
    }
    return r;
}

ColorMatrixFilter::Matrix ColorMatrixFilter::adjustment(double brightness, double contrast, double saturation,
                                                        double hue)
{
    Matrix m = identity();
    if (brightness != 0) {
        double off = std::clamp(brightness, -100.0, 100.0) * 2.55;
        Matrix b = identity();
        b[4] = b[9] = b[14] = off;
        m = concat(b, m);
    }
    if (contrast != 0) {
        // Contrast turns around 128: at 50, k is 1.5 and off is -64, so 128 stays 128 while 200
        // becomes 236.
        double k = 1 + std::clamp(contrast, -100.0, 100.0) / 100.0;
        double off = 128 * (1 - k);
        Matrix c = {k, 0, 0, 0, off, 0, k, 0, 0, off, 0, 0, k, 0, off, 0, 0, 0, 1, 0};
        m = concat(c, m);
    }
    if (saturation != 0) {
        double s = std::clamp(saturation, -100.0, 100.0) / 100.0;
        // -100 gives x = 0, where all three rows hold the same weights and the result is grey; 100
        // gives x = 4. The weights sum to 1, so each row does too and greys keep their value.
        double x = s < 0 ? 1 + s : 1 + 3 * s;
        const double lr = 0.3086, lg = 0.6094, lb = 0.0820;
        double r = lr * (1 - x), g = lg * (1 - x), b = lb * (1 - x);
        Matrix sm = {r + x, g, b, 0, 0, r, g + x, b, 0, 0, r, g, b + x, 0, 0, 0, 0, 0, 1, 0};
        m = concat(sm, m);
    }
    if (hue != 0) {
        double a = std::clamp(hue, -180.0, 180.0) * M_PI / 180.0;
        double c = std::cos(a), s = std::sin(a);
        const double lr = 0.213, lg = 0.715, lb = 0.072;
        // In each colour row the c and s factors sum to 0 and the rest to 1, so greys stay put at
        // any angle.
        Matrix h = {lr + c * (1 - lr) + s * (-lr),
                 lg + c * (-lg) + s * (-lg),
                 lb + c * (-lb) + s * (1 - lb),
                 0,
                 0,
                 lr + c * (-lr) + s * 0.143,
                 lg + c * (1 - lg) + s * 0.140,
                 lb + c * (-lb) + s * -0.283,
                 0,
                 0,
                 lr + c * (-lr) + s * (-(1 - lr)),
                 lg + c * (-lg) + s * lg,
                 lb + c * (1 - lb) + s * lb,
                 0,
                 0,
                 0,
                 0,
                 0,
                 1,
                 0};
        m = concat(h, m);
    }
    return m;
}

void ColorMatrixFilter::apply(PixelBuffer& pixels, double) const
{
    const Matrix& m = _matrix;
    // Clamping comes before rounding, so 255 becomes 255.5 and is cut to 255; no result spills
    // into the next channel when packed.
    auto clamp8 = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
    uint8_t* base = pixels.data();
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * pixels.stride());
        for (int x = 0; x < pixels.width(); ++x) {
            uint32_t p = pixelops::unpremultiply(row[x]);
            double a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            uint32_t na = clamp8(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
            if (na == 0) {
                row[x] = 0;
                continue;
            }
            uint32_t nr = clamp8(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
            uint32_t ng = clamp8(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
            uint32_t nb = clamp8(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
            row[x] = pixelops::premultiply((na << 24) | (nr << 16) | (ng << 8) | nb);
        }
    }
    pixels.markChanged();
}

} // namespace qv::platform
