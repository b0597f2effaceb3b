#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/movie/MovieDocument.h"

namespace qv::platform {

struct MovieParseResult {
    std::shared_ptr<const MovieDocument> document; // nullptr on error
    // One line: the file, the JSON path of the fault and what is wrong, e.g.
    // "lesson.movie: symbols.Main.instances[2].alpha: must be a number from 0 to 1".
    std::string error;
    // The fault is a file name that would leave the movie's folder.
    bool refused = false;

    explicit operator bool() const { return document != nullptr; }
};

// Reads a movie file (plain or gzip JSON) and checks all of it: fields and
// types, ranges, references between symbols, cycles and the size limits of
// MovieLimits. A damaged or hostile file gives the first fault found, never a
// partial document. Asset files are named, not read: the loader reads them.
class MovieParser {
public:
    static MovieParseResult parse(std::string_view bytes, std::string_view fileName);

    // Whether a name of a file beside the movie stays in the movie's folder:
    // relative, "/" separated, no empty, "." or ".." part, no "\\" or ":", no
    // control characters, not too long.
    static bool isSafeFileName(std::string_view name);
};

} // namespace qv::platform
