// A stored sketch as the scratchpad reads it from the server or the
// database (the bytes are the JSON below its base64), and the strokes it
// kept written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "constants/Config.h"
#include "views/screens/components/scratchpad/SketchText.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto reading = SketchText::read(SketchText::encode(json), static_cast<size_t>(Config::SKETCH_DATA_LIMIT),
        static_cast<size_t>(Config::SKETCH_DRAW_LIMIT));
    SketchText::encode(reading.strokes);
    return 0;
}
