// Pictures for a place of known size (the stage, a wallpaper thumbnail): the
// first byte picks the place, the rest is the picture. What comes back is
// never larger than the place, nor than the picture.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/PixelBuffer.h"
#include "platform/movie/MovieImageDecoder.h"

using namespace qv::platform;

extern "C" {
#include <libavutil/log.h>
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static constexpr MovieImageDecoder::Size places[] = {{960, 550}, {268, 154}, {16, 16}, {1, 1}};
    const MovieImageDecoder::Size shown = places[data[0] % 4];
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    auto pixels = MovieImageDecoder::decodeShown(bytes, shown, &error);
    if (!pixels)
        return 0;
    const auto stated = MovieImageDecoder::headerSize(bytes);
    if (!stated)
        __builtin_trap(); // decoded without a size read first
    if (stated->width > shown.width || stated->height > shown.height) {
        if (pixels->width() != std::min(stated->width, shown.width) ||
            pixels->height() != std::min(stated->height, shown.height))
            __builtin_trap(); // a larger picture comes at its place's size
    } else if (pixels->width() > stated->width || pixels->height() > stated->height) {
        __builtin_trap();
    }
    return 0;
}
