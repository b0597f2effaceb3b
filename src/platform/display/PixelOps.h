#pragma once

#include <cstdint>

// Conversions between unpremultiplied 0xAARRGGBB and cairo's premultiplied
// words; shared by the pixel buffer, the filters and the renderer.
namespace qv::platform::pixelops {

inline uint32_t premultiply(uint32_t argb)
{
    uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xff) << 16) | (mul((argb >> 8) & 0xff) << 8) | mul(argb & 0xff);
}

inline uint32_t unpremultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255)
        return p;
    if (a == 0)
        return 0;
    auto div = [a](uint32_t c) {
        uint32_t v = (c * 255 + a / 2) / a;
        return v > 255 ? 255u : v;
    };
    return (a << 24) | (div((p >> 16) & 0xff) << 16) | (div((p >> 8) & 0xff) << 8) | div(p & 0xff);
}

} // namespace qv::platform::pixelops
