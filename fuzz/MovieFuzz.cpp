// A movie file as a loader meets it: parsed, built into a library (its
// embedded PNG and JPEG images decoded) and its root made.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display/DisplayItem.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/MovieParser.h"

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
    auto parsed = MovieParser::parse(bytes, "fuzz.movie");
    if (!parsed)
        return 0;
    std::string error;
    auto library = MovieLibrary::build(parsed.document, {}, "fuzz.movie", &error);
    if (!library)
        return 0;
    if (auto root = library->createRoot())
        root->bounds(nullptr);
    return 0;
}
