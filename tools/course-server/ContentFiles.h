#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// Content a test holds back until it lets it go: a request for a file whose
// path starts with one of the held prefixes waits, unanswered, until open().
// A story that needs content still on its way opens the gate when it has seen
// what it waits for, whatever the machine's speed. A command the server holds
// (CourseServer::hold) waits at a gate of its own. Thread-safe.
class ContentGate {
public:
    explicit ContentGate(std::vector<std::string> heldPrefixes);

    // Waits while the file is held and the gate shut; false when the server
    // stopped first (the request then gets no file).
    bool pass(std::string_view relativePath, const std::atomic<bool>& stopping);
    void open();
    // Requests waiting at the gate now.
    int waiting() const;

private:
    bool holds(std::string_view relativePath) const;

    const std::vector<std::string> _held;
    mutable std::mutex _mutex;
    std::condition_variable _opened;
    bool _open = false;
    int _waiting = 0;
};

} // namespace qv::courseserver
