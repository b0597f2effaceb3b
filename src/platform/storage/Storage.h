#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LifeToken.h"
#include "platform/storage/FileIoThread.h"
#include "platform/storage/StorageFolders.h"

namespace qv::platform {

struct FileResult {
    bool ok = true;
    std::string message;
};

struct DirEntry {
    std::string name;
    bool isDirectory = false;
    uint64_t size = 0; // 0 for folders
};

// The application's three folders and the file operations on them. Every name
// is relative to one folder and goes through resolve(), which refuses names
// that would leave it; the package folder is never written.
//
// Asynchronous operations run in call order on the storage's file thread and
// report on the run loop that was current when they were called; a callback
// never runs within the call. Destroying the storage finishes the queued work
// and drops the callbacks not yet delivered; results for a loop that is gone
// are dropped too.
class Storage {
public:
    enum class Folder { Package, Storage, Cache };

    using DoneCallback = std::function<void(const FileResult&)>;
    using ReadCallback = std::function<void(const FileResult&, std::string data)>;
    using ListCallback = std::function<void(const FileResult&, std::vector<DirEntry> entries)>;

    // Creates the storage and cache folders when missing, and makes the
    // storage folder's tree private (folders 0700, files 0600). Files it
    // writes are 0600.
    explicit Storage(StorageFolders folders);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // The process-wide storage that main configures at start-up; tests replace
    // it. instance() throws std::logic_error when none is set.
    static Storage& instance();
    static void setInstance(std::shared_ptr<Storage> storage);

    const std::filesystem::path& root(Folder folder) const;

    // The path of a name inside the folder, symlinks followed. Refuses empty
    // names, absolute names, any ".." and names that reach outside through a
    // symlink. "." is the folder itself.
    std::optional<std::filesystem::path> resolve(Folder folder, std::string_view name) const;
    std::optional<std::string> nativePath(Folder folder, std::string_view name) const;

    bool exists(Folder folder, std::string_view name) const;
    bool isDirectory(Folder folder, std::string_view name) const;
    std::optional<uint64_t> size(Folder folder, std::string_view name) const; // files only
    // Replaces what is at the destination, creating its parent folders.
    FileResult move(Folder from, std::string_view fromName, Folder to, std::string_view toName) const;
    FileResult createDirectories(Folder folder, std::string_view name) const;

    // Entries sorted by name.
    void list(Folder folder, std::string name, ListCallback done);
    void readFile(Folder folder, std::string name, ReadCallback done);
    // The same bytes without a leading UTF-8 byte-order mark.
    void readText(Folder folder, std::string name, ReadCallback done);
    // Writes a temporary file beside the target, then renames it over the
    // target: readers see the old or the new content, never a part.
    void writeFile(Folder folder, std::string name, std::string data, DoneCallback done);
    void deleteFile(Folder folder, std::string name, DoneCallback done);
    void deleteDirectory(Folder folder, std::string name, DoneCallback done); // recursive

private:
    // Resolves for an operation that changes the folder: never the package
    // folder, never the folder itself.
    std::optional<std::filesystem::path> resolveWritable(Folder folder, std::string_view name,
                                                         std::string& error) const;
    // Runs work on the file thread and hands its result to done on the caller's loop.
    template <typename Result, typename Callback>
    void submit(std::function<Result()> work, Callback done);

    StorageFolders _roots;
    LifeToken _life; // results that come after the storage has gone are dropped
    FileIoThread _thread; // last: joined before the rest goes
};

} // namespace qv::platform
