#pragma once

#include <cstddef>
#include <string_view>

#include "platform/codec/Json.h"

namespace qv::platform {

// Every JSON text the program reads from outside it (a reply, a text held
// inside one, a file of the package or of the storage folder) is parsed
// here, within one bound of depth and one of size. The parser builds nesting
// of any depth, and every recursive step after it (a copy, a dump, a walk)
// would then overflow the stack.
struct JsonBounds {
    // Real documents nest a few levels.
    int maxDepth = 64;
    // The largest real reply, with room to spare.
    std::size_t maxBytes = std::size_t(64) * 1024 * 1024;
};

// A discarded value (is_discarded()) when the text is not JSON, is longer
// than maxBytes or nests arrays and objects deeper than maxDepth.
Json parseJson(std::string_view text, const JsonBounds& bounds = {});

} // namespace qv::platform
