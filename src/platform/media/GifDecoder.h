#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::platform {

class PixelBuffer;

struct GifFrame {
    // The whole canvas as it shows while this frame is on: earlier frames
    // composed under it by their disposal methods, transparent where nothing
    // was drawn.
    std::shared_ptr<PixelBuffer> pixels;
    int delayMs = 100;
};

struct GifImage {
    int width = 0;
    int height = 0;
    std::vector<GifFrame> frames;
    // How many times the frames run: 0 for ever (a looping extension of 0);
    // 1 when the file has no looping extension; n + 1 for an extension of n.
    int plays = 1;
};

// Decodes a whole GIF from memory with giflib. Damaged or truncated bytes,
// files without frames or colours, and sizes beyond the bounds below give
// nullopt and a reason; nothing is allocated for a size that is refused.
//
// Delays are in 1/100 s in the file; 0 and 1 are shown for 100 ms, as web
// browsers do, since such files expect that.
class GifDecoder {
public:
    static constexpr int MAX_SIDE = 4096;
    static constexpr int MAX_FRAMES = 2000;
    // Bytes of all decoded canvases together.
    static constexpr size_t MAX_DECODED_BYTES = size_t(256) * 1024 * 1024;
    // Pixels of all frame rectangles together, as stored: each is decoded
    // whole, on the canvas or not.
    static constexpr size_t MAX_FRAME_PIXELS = size_t(64) * 1024 * 1024;

    // A set cancel flag ends the decode early with nullopt.
    static std::optional<GifImage> decode(std::string_view bytes, std::string* error = nullptr,
                                          const std::atomic<bool>* cancel = nullptr);
};

} // namespace qv::platform
