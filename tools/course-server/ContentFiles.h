#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qv::courseserver {

// The content tree (DIR/content) as the content host serves it. Names from a
// request never leave the tree: ".." and "." segments, backslashes and NUL are
// refused, and the resolved file must lie under the tree's real path.
// Thread-safe.
class ContentFiles {
public:
    explicit ContentFiles(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }
    // The file of a relative URL path ("PC/lesson001/QV.PC.L001.swf"), or none.
    std::optional<std::filesystem::path> resolve(std::string_view relativePath) const;

    struct Meta {
        std::string etag;         // strong, quoted
        std::string lastModified; // HTTP date
        uintmax_t size = 0;
    };
    Meta meta(const std::filesystem::path& file);
    // The ETags of every file of the tree.
    std::set<std::string> currentEtags();

    static std::string mimeType(const std::filesystem::path& file);
    static std::string httpDate(std::filesystem::file_time_type time);
    // "W/\"x\"" and "\"x\"" both give x.
    static std::string bareTag(std::string_view tag);

private:
    struct Cached {
        std::filesystem::file_time_type mtime;
        uintmax_t size = 0;
        std::string etag;
    };

    std::filesystem::path _root;
    std::mutex _mutex;
    std::map<std::string, Cached> _cache;
};

} // namespace qv::courseserver
