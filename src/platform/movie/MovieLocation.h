#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/Storage.h"

namespace qv::platform {

// Where a movie comes from, read from the string a caller hands the loader:
// an http(s) address, a name in the package folder ("package/..." or
// "./package/..."), or a name in the storage folder. A query suffix
// ("?cbrk=...") is dropped from file names and kept in addresses. Other
// schemes, absolute paths and names that leave their folder are refused.
struct MovieLocation {
    enum class Kind { File, Url, Refused };

    Kind kind = Kind::Refused;
    Storage::Folder folder = Storage::Folder::Storage; // files
    std::string name;   // files: the name in the folder; addresses: the address
    std::string reason; // refused: why

    static MovieLocation parse(std::string_view location);

    // A file beside this one: in the same folder of the same storage folder,
    // or relative to the address. The relative name must be safe
    // (MovieParser::isSafeFileName).
    MovieLocation beside(std::string_view relative) const;
    // The folder the movie lies in ("" for the top of its storage folder).
    std::string directory() const;
    // For messages: "package/a/b.movie", "a/b.movie" or the address.
    std::string describe() const;
};

} // namespace qv::platform
