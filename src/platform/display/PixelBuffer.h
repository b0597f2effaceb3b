#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qv::platform {

class DisplayItem;

struct NoiseOptions {
    double baseX = 32; // feature size in pixels along x
    double baseY = 32;
    int octaves = 1;
    int seed = 0;
    unsigned channels = 7; // PixelBuffer::Red | Green | Blue (| Alpha)
    bool grey = false;     // one value for red, green and blue
    bool fractal = true;   // smooth sum of octaves; false: turbulence (absolute values)
};

// A 32-bit pixel buffer in cairo's image layout: premultiplied ARGB, native
// endian words, rows stride bytes apart. The pixel accessors speak
// unpremultiplied 0xAARRGGBB. An opaque buffer keeps every alpha at 0xFF.
class PixelBuffer {
public:
    enum Channel : unsigned { Red = 1, Green = 2, Blue = 4, Alpha = 8 };
    // Larger sides are refused: a broken or hostile size must not allocate.
    static constexpr int MAX_SIDE = 16384;

    // nullptr when a side is not in 1..MAX_SIDE.
    static std::shared_ptr<PixelBuffer> create(int width, int height, bool transparent = true,
                                               uint32_t fillColor = 0xFFFFFFFF);
    // A buffer over pixels another owner keeps (a window's own), which must
    // outlive it; nullptr when a side is out of range or the rows are not
    // whole 32-bit words at least a row wide.
    static std::shared_ptr<PixelBuffer> over(uint8_t* pixels, int width, int height, int stride,
                                             bool transparent = true);
    ~PixelBuffer();
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;
    std::shared_ptr<PixelBuffer> clone() const;

    int width() const { return _width; }
    int height() const { return _height; }
    int stride() const;
    bool transparent() const { return _transparent; }
    Rect rect() const { return {0, 0, double(_width), double(_height)}; }
    uint8_t* data();
    const uint8_t* data() const;

    void fill(uint32_t argb);
    void fillRect(const Rect& r, uint32_t argb);
    // 0 outside the buffer.
    uint32_t getPixel32(int x, int y) const;
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);
    // Row by row, unpremultiplied; the rectangle is cut to the buffer.
    std::vector<uint32_t> getPixels(const Rect& r) const;
    // Takes as many values as the rectangle (cut to the buffer) holds.
    void setPixels(const Rect& r, const std::vector<uint32_t>& argb);

    // Deterministic for a seed: our own gradient-noise generator.
    void fractalNoise(const NoiseOptions& options);

    // Draws an item and its children onto the buffer (without clearing), with
    // matrix in place of the item's own transform and colour transform.
    void draw(DisplayItem& item, const Matrix& matrix = {}, const ColorTransform& colorTransform = {});

    // nullptr and a reason on failure; images beyond MAX_SIDE are refused
    // before anything is decoded.
    static std::shared_ptr<PixelBuffer> readPng(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<PixelBuffer> decodePng(const uint8_t* bytes, size_t size, std::string* error = nullptr);
    bool writePng(const std::string& path, std::string* error = nullptr) const;
    std::vector<uint8_t> encodePng() const;

    // Counts changes of the pixels, so viewers know when to draw again.
    uint64_t version() const { return _version; }
    // Counts the changes to every buffer an item shows, so that a still
    // frame can tell at once that no picture on the stage changed. A render
    // target or an offscreen buffer changes each frame and is not counted.
    static uint64_t changesOfAll();
    // Called by the items that show the buffer (bitmaps, bitmap fills): from
    // then on its changes count.
    void markShown() { _shown.store(true, std::memory_order_relaxed); }
    // After writing through data() or the cairo surface.
    void markChanged();
    cairo_surface_t* cairoSurface() const { return _surface; }

private:
    PixelBuffer(cairo_surface_t* surface, bool transparent);
    uint32_t* row(int y) const;

    cairo_surface_t* _surface = nullptr;
    int _width = 0;
    int _height = 0;
    bool _transparent = true;
    uint64_t _version = 0;
    std::atomic<bool> _shown{false}; // a decoder may write the pixels on its own thread
};

} // namespace qv::platform
