#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

class PixelBuffer;

// Decodes the bitmaps of movies: PNG (cairo) and JPEG (FFmpeg's decoder),
// told apart by their first bytes. The size is read from the header first,
// so an oversized image is refused before any pixel is allocated.
class MovieImageDecoder {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    enum class Type { Unknown, Png, Jpeg };

    static Type typeOf(std::string_view bytes);
    // The size the header states, or nullopt when it cannot be read.
    static std::optional<Size> headerSize(std::string_view bytes);
    // nullptr and a reason on failure.
    static std::shared_ptr<PixelBuffer> decode(std::string_view bytes, std::string* error);
};

} // namespace qv::platform
