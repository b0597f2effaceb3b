#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {

class PixelBuffer;

// Decodes the bitmaps of movies: PNG (cairo) and JPEG (FFmpeg's decoder),
// told apart by their first bytes. The size is read from the header first,
// so an oversized image is refused before any pixel is allocated. A picture
// for a place of known size is decoded at most at that size.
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
    // A picture larger than the place it is shown in, by more than this on a
    // side, is refused: its decoding alone would take seconds.
    static constexpr int MAX_SHOWN_FACTOR = 4;

    // nullptr and a reason on failure.
    static std::shared_ptr<PixelBuffer> decode(std::string_view bytes, std::string* error);
    // For a place of the shown size: a larger picture is scaled down while it
    // is decoded (each side at most the shown one), never held whole.
    static std::shared_ptr<PixelBuffer> decodeShown(std::string_view bytes, Size shown, std::string* error);
};

} // namespace qv::platform
