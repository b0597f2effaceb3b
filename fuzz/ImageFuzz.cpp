// The bitmaps of movies: PNG and JPEG, size read from the header first.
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

// The JPEG decoder reports every damaged input on stderr, which would bury
// the fuzzer's own lines.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    av_log_set_level(AV_LOG_QUIET);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto stated = MovieImageDecoder::headerSize(bytes);
    // As the library does: only images of a sane stated size are decoded.
    if (!stated || stated->width <= 0 || stated->height <= 0 || int64_t(stated->width) * stated->height > 4096 * 4096)
        return 0;
    std::string error;
    auto pixels = MovieImageDecoder::decode(bytes, &error);
    if (pixels && (pixels->width() != stated->width || pixels->height() != stated->height) &&
        MovieImageDecoder::typeOf(bytes) == MovieImageDecoder::Type::Jpeg)
        __builtin_trap(); // the decoder is held to the stated size
    return 0;
}
