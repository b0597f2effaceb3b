/*
 * Blurs pixels in place and lays shadows under them. Both go through blurPlane, which runs boxLine
 * over rows and then columns in each pass, on packed four-channel pixels or on a plane of single
 * alpha bytes. The shadow blurs a copy of the alpha, then tints, shifts and composites it beneath
 * the source.
 */
#include "platform/display/FilterOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/PixelBuffer.h"

namespace qv::platform::filterops {

int blurRadius(double blur, double scale)
{
    // Rounds down, so a size of 4 at scale 1 gives 2, and a scaled size below 2 gives 0, which
    // leaves that axis unblurred.
    return std::max(0, static_cast<int>(std::floor(blur * scale / 2)));
}

namespace {

// One box pass along a line of n values that lie step apart; values beyond
// the ends count as 0 (transparent).
template <typename T>
void boxLine(T* line, int n, int step, int radius, int channels, std::vector<int>& scratch)
{
    if (radius <= 0 || n <= 0)
        return;
    const int window = 2 * radius + 1;
    // Results wait here until the line is done, because the sliding sum still reads original
    // values behind the current one.
    scratch.assign(size_t(n) * channels, 0);
    for (int c = 0; c < channels; ++c) {
        auto at = [&](int i) -> int {
            if (i < 0 || i >= n)
                return 0;
            if constexpr (sizeof(T) == 4)
                return (line[size_t(i) * step] >> (8 * c)) & 0xff;
            else
                return line[size_t(i) * step];
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < n; ++i) {
            // Adding half the window rounds to nearest. All channels round alike, so colours stay
            // no greater than alpha, as premultiplied pixels need.
            scratch[size_t(i) * channels + c] = (sum + window / 2) / window;
            // Slides the window by one: with radius 2, going from 0 to 1 adds value 3 and drops
            // value -2, so the cost per value doesn't grow with the radius.
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    for (int i = 0; i < n; ++i) {
        if constexpr (sizeof(T) == 4) {
            uint32_t v = 0;
            for (int c = 0; c < channels; ++c)
                v |= uint32_t(scratch[size_t(i) * channels + c]) << (8 * c);
            line[size_t(i) * step] = v;
        } else {
            line[size_t(i) * step] = static_cast<T>(scratch[i]);
        }
    }
}

template <typename T>
void blurPlane(T* data, int w, int h, int rowStep, int rx, int ry, int passes)
{
    const int channels = sizeof(T) == 4 ? 4 : 1;
    std::vector<int> scratch;
    for (int p = 0; p < passes; ++p) {
        if (rx > 0)
            for (int y = 0; y < h; ++y)
                boxLine(data + size_t(y) * rowStep, w, 1, rx, channels, scratch);
        if (ry > 0)
            for (int x = 0; x < w; ++x)
                boxLine(data + x, h, rowStep, ry, channels, scratch);
    }
}

} // namespace

void blur(PixelBuffer& pixels, double blurX, double blurY, int passes, double scale)
{
    uint8_t* base = pixels.data();
    // The row step counts elements, not bytes, hence the stride divided by 4.
    blurPlane(reinterpret_cast<uint32_t*>(base), pixels.width(), pixels.height(), pixels.stride() / 4,
              blurRadius(blurX, scale), blurRadius(blurY, scale), passes);
    pixels.markChanged();
}

void shadow(PixelBuffer& pixels, const ShadowOptions& o, double scale)
{
    const int w = pixels.width(), h = pixels.height();
    // A separate copy, since the loop below overwrites pixels whose original alpha later pixels
    // may still need.
    std::vector<uint8_t> alpha(size_t(w) * h);
    uint8_t* base = pixels.data();
    const int stride = pixels.stride();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * stride);
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = row[x] >> 24;
    }
    blurPlane(alpha.data(), w, h, w, blurRadius(o.blurX, scale), blurRadius(o.blurY, scale), std::max(1, o.quality));

    double rad = o.angle * M_PI / 180.0;
    // Whole-pixel offsets: distance 4 at 45 degrees and scale 1 gives 2.83, so 3 each way.
    int dx = static_cast<int>(std::lround(std::cos(rad) * o.distance * scale));
    int dy = static_cast<int>(std::lround(std::sin(rad) * o.distance * scale));
    // Strength may push this above 1; the product is capped at 255 per pixel below.
    double k = std::clamp(o.alpha, 0.0, 1.0) * std::max(0.0, o.strength);
    uint32_t cr = (o.color >> 16) & 0xff, cg = (o.color >> 8) & 0xff, cb = o.color & 0xff;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + size_t(y) * stride);
        int sy = y - dy;
        for (int x = 0; x < w; ++x) {
            // Looks back by the offset, so a positive one moves the shadow right or down.
            int sx = x - dx;
            uint32_t sa = 0;
            if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                sa = static_cast<uint32_t>(std::min(255.0, alpha[size_t(sy) * w + sx] * k + 0.5));
            if (sa == 0)
                continue;
            uint32_t src = row[x];
            // The share the source lets through: 0 under an opaque pixel, which therefore stays as
            // it was. Source alpha 128 over shadow alpha 100 gives 128 + 100 * 127 / 255 = 177.
            uint32_t inv = 255 - (src >> 24);
            // Premultiplied shadow under the source.
            auto mix = [&](uint32_t s, uint32_t c) { return s + (c * sa / 255) * inv / 255; };
            uint32_t a = (src >> 24) + sa * inv / 255;
            uint32_t r = mix((src >> 16) & 0xff, cr);
            uint32_t g = mix((src >> 8) & 0xff, cg);
            uint32_t b = mix(src & 0xff, cb);
            row[x] = (std::min(a, 255u) << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) |
                     std::min(b, 255u);
        }
    }
    pixels.markChanged();
}

} // namespace qv::platform::filterops
