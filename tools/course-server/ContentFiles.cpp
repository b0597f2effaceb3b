/*
 * Finds regular files under a root folder, supplies their HTTP metadata, and can hold back chosen
 * paths until a gate opens. meta derives an ETag from a file's bytes and caches it under a mutex;
 * currentEtags calls meta for the files of the tree, so both share that cache. ContentGate makes
 * callers of pass wait until open is called or the server stops.
 */
#include "ContentFiles.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/codec/Codec.h"

namespace qv::courseserver {

namespace fs = std::filesystem;

ContentFiles::ContentFiles(fs::path root) : _root(std::move(root)) {}

std::optional<fs::path> ContentFiles::resolve(std::string_view relative) const
{
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    fs::path path = _root;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        std::string_view segment = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // Whole segments are compared, so a name such as "a..b" is still allowed.
        if (segment == "." || segment == "..")
            return std::nullopt;
        // Empty segments are skipped, so "/a//b" resolves like "a/b", and an empty path ends at
        // the root itself, which isn't a regular file.
        if (!segment.empty())
            path /= std::string(segment);
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    // A link inside the tree must not lead out of it.
    fs::path real = fs::canonical(path, ec);
    fs::path base = fs::canonical(_root, ec);
    if (ec)
        return std::nullopt;
    auto rel = real.lexically_relative(base);
    // The comparison goes by path component, not by text: with the base /data/c, the file
    // /data/cc/f gives ../cc/f and is turned down although its text begins with the base's.
    if (rel.empty() || *rel.begin() == "..")
        return std::nullopt;
    return real;
}

ContentFiles::Meta ContentFiles::meta(const fs::path& file)
{
    std::error_code ec;
    auto mtime = fs::last_write_time(file, ec);
    auto size = fs::file_size(file, ec);
    Meta m;
    m.size = size;
    m.lastModified = httpDate(mtime);
    // The lock is held while the file is hashed, so other callers wait during that read.
    std::lock_guard lock(_mutex);
    auto& entry = _cache[file.string()];
    // A new cache entry has an empty etag, which forces the first hash. After that the file is
    // read again only when its time or size differs.
    if (entry.etag.empty() || entry.mtime != mtime || entry.size != size) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entry = Cached{mtime, size, "\"" + platform::codec::sha256Hex(bytes).substr(0, 32) + "\""};
    }
    m.etag = entry.etag;
    return m;
}

std::set<std::string> ContentFiles::currentEtags()
{
    std::set<std::string> tags;
    std::error_code ec;
    if (!fs::is_directory(_root, ec))
        return tags;
    for (auto it = fs::recursive_directory_iterator(_root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // Tags are stored without quotes, so compare them with a client's tag only after bareTag.
        if (it->is_regular_file(ec))
            tags.insert(bareTag(meta(it->path()).etag));
    }
    return tags;
}

std::string ContentFiles::mimeType(const fs::path& file)
{
    static const std::map<std::string, std::string> types = {
        {".txt", "text/plain"},   {".json", "application/json"}, {".mp4", "video/mp4"},
        {".mp3", "audio/mpeg"},   {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".gif", "image/gif"},    {".swf", "application/octet-stream"}};
    auto it = types.find(file.extension().string());
    // Extensions match exactly, including case; anything not in the table is served as plain
    // bytes.
    return it == types.end() ? "application/octet-stream" : it->second;
}

std::string ContentFiles::httpDate(fs::file_time_type time)
{
    auto system = std::chrono::file_clock::to_sys(time);
    std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return text;
}

// Reduces a tag to its bare value, so W/"abc" with spaces around it gives abc. The spaces must go
// first, or the prefix and quotes wouldn't be at the ends.
std::string ContentFiles::bareTag(std::string_view tag)
{
    while (!tag.empty() && tag.front() == ' ')
        tag.remove_prefix(1);
    while (!tag.empty() && tag.back() == ' ')
        tag.remove_suffix(1);
    if (tag.rfind("W/", 0) == 0)
        tag.remove_prefix(2);
    // The size test stops a lone quote from counting as both the opening and the closing one.
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"')
        tag = tag.substr(1, tag.size() - 2);
    return std::string(tag);
}

ContentGate::ContentGate(std::vector<std::string> heldPrefixes) : _held(std::move(heldPrefixes)) {}

bool ContentGate::holds(std::string_view relative) const
{
    for (const auto& prefix : _held)
        if (relative.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

bool ContentGate::pass(std::string_view relative, const std::atomic<bool>& stopping)
{
    if (!holds(relative))
        return true;
    std::unique_lock lock(_mutex);
    ++_waiting;
    // The server's stop is looked at now and then: it does not know the gate.
    while (!_open && !stopping.load())
        _opened.wait_for(lock, std::chrono::milliseconds(50));
    --_waiting;
    // False means that stopping ended the wait while the gate was still closed. Once opened, the
    // gate stays open and later calls don't wait.
    return _open;
}

void ContentGate::open()
{
    {
        // Setting the flag under the lock keeps a waiter from missing the notification between its
        // check of _open and its wait.
        std::lock_guard lock(_mutex);
        _open = true;
    }
    _opened.notify_all();
}

int ContentGate::waiting() const
{
    std::lock_guard lock(_mutex);
    return _waiting;
}

} // namespace qv::courseserver
