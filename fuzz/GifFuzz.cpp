// Animated GIFs, decoded whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/media/GifDecoder.h"

using namespace qv::platform;

// Passes the raw bytes straight to the decoder and ignores its result and error text, so a
// rejected input still returns normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    GifDecoder::decode(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    return 0;
}
