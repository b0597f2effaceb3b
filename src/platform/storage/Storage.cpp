/*
 * Turns a folder and a relative name into a checked path and does file work on it. Queries, move
 * and createDirectories work at once on the caller's thread. Listing, reading, writing and
 * deleting are closures that submit queues on the file thread, and deliver hands their results
 * over on the caller's loop. The immediate calls do not wait for the queue, so a caller that moves
 * a file it is writing must first wait for the write's callback.
 */
#include "platform/storage/Storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/core/RunLoop.h"

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

using ReadResult = std::pair<FileResult, std::string>;
using ListResult = std::pair<FileResult, std::vector<DirEntry>>;

// For one part of a name 40 links are followed and a 41st is refused, so links that point at each
// other cannot keep resolve looping.
constexpr int kMaxSymlinkHops = 40;

// The family's data is for this account alone: other accounts of the
// machine may neither list the storage folder nor read what lies in it.
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// A folder and everything below it made private, for a folder an older
// version left open. Symlinks are not followed: what they point at is
// not ours to change.
void makePrivate(const fs::path& root)
{
    std::error_code ec;
    fs::create_directories(root, ec);
    ::chmod(root.c_str(), kPrivateFolder);
    // The loop body runs before increment descends, so a subfolder with mode 0000 is already 0700
    // when the iterator comes to open it.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0)
            continue;
        if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
            continue;
        mode_t wanted = S_ISDIR(st.st_mode) ? kPrivateFolder : kPrivateFile;
        if ((st.st_mode & 07777) != wanted)
            ::chmod(it->path().c_str(), wanted);
    }
}

std::mutex g_instanceMutex;
std::shared_ptr<Storage> g_instance;

FileResult success() { return {true, {}}; }
FileResult failure(std::string message) { return {false, std::move(message)}; }
FileResult failure(std::string_view what, std::string_view name, int error)
{
    return failure(std::string(what) + " " + std::string(name) + ": " + std::strerror(error));
}
FileResult refused(std::string_view name) { return failure("refused name: \"" + std::string(name) + "\""); }

// submit knows its result only as a template parameter and builds failures through this. The
// primary template has no body, so a new result type needs its own specialisation before it links.
template <typename Result>
Result failed(std::string message);
template <>
FileResult failed(std::string message) { return failure(std::move(message)); }
template <>
ReadResult failed(std::string message) { return {failure(std::move(message)), {}}; }
template <>
ListResult failed(std::string message) { return {failure(std::move(message)), {}}; }

void deliver(const Storage::DoneCallback& done, FileResult result) { done(result); }
void deliver(const Storage::ReadCallback& done, ReadResult result) { done(result.first, std::move(result.second)); }
void deliver(const Storage::ListCallback& done, ListResult result) { done(result.first, std::move(result.second)); }

// Whether path is base or lies below it; both are absolute and normal.
bool isWithin(const fs::path& path, const fs::path& base)
{
    // Compared part by part, not as text: /data/store2 begins with the text /data/store, but its
    // second named part differs, so it is not within it.
    auto p = path.begin();
    for (auto b = base.begin(); b != base.end(); ++b, ++p) {
        if (b->empty())
            continue; // a trailing separator of base
        if (p == path.end() || *p != *b)
            return false;
    }
    return true;
}

fs::path canonicalRoot(const fs::path& folder)
{
    // resolve compares canonical link targets with this root, so it must be canonical too: with
    // /data a link to /mnt/data, a target of /data/x becomes /mnt/data/x and would seem to lie
    // outside a root spelled /data.
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec)
        absolute = folder;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

ReadResult readAll(const fs::path& path, std::string_view name)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {failure("cannot read", name, errno), {}};
    struct stat info {};
    // A folder can be opened for reading, so it is turned away here, by the open descriptor rather
    // than by a path that could change meanwhile.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return {failure("cannot read", name, error), {}};
    }
    std::string data;
    // Only a hint for the reservation: the loop reads until read returns 0, whatever size was
    // reported.
    if (info.st_size > 0)
        data.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return {failure("cannot read", name, error), {}};
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return {success(), std::move(data)};
}

bool writeAll(int fd, std::string_view data)
{
    // write may take fewer bytes than offered: if it takes 4 of 10, the next round offers the
    // remaining 6.
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

FileResult writeAtomically(const fs::path& path, std::string_view name, std::string_view data)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec)
        return failure("cannot write", name, ec.value());
    // A short fixed name: the target's own name may already be as long as allowed.
    std::string temp = (path.parent_path() / ".qv-write-XXXXXX").string();
    // mkostemp puts the chosen letters into temp itself, so the later rename and unlink use the
    // real name.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return failure("cannot write", name, errno);
    int error = 0;
    // The calls stop at the first failure, so errno belongs to that one. fsync comes before the
    // rename so that the target's name is not given to data the system has yet to put on disk.
    if (!writeAll(fd, data) || ::fchmod(fd, kPrivateFile) != 0 || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    // resolve has already followed symlinks in path, so the file a link points to is replaced and
    // the link itself stays.
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return failure("cannot write", name, error);
    }
    return success();
}

// Copies src to a temporary beside dst and renames it into place, so that a
// failed copy leaves dst absent rather than half written.
FileResult copyAcross(const fs::path& src, const fs::path& dst, std::string_view name)
{
    std::error_code ec;
    static std::atomic<unsigned> counter{0};
    // The process id separates programs; the counter separates calls in this one, which may
    // overlap since move runs on its caller's thread.
    fs::path temp = dst.parent_path() / (".qv-move-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(temp, ec);
    fs::copy(src, temp, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (!ec)
        fs::rename(temp, dst, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(temp, ignored);
        return failure("cannot move", name, ec.value());
    }
    // The source goes only once dst is complete. If this fails, dst already has everything, yet
    // the result is not ok.
    fs::remove_all(src, ec);
    if (ec)
        return failure("moved but cannot remove the source", name, ec.value());
    return success();
}

} // namespace

Storage::Storage(StorageFolders folders)
{
    // A failure shows in the first operation. The cache holds the family's
    // exported gradebooks: as private as the storage folder.
    makePrivate(folders.storage);
    makePrivate(folders.cache);
    // Taken after makePrivate has created the storage and cache folders, so that links in their
    // paths can be followed.
    _roots.package = canonicalRoot(folders.package);
    _roots.storage = canonicalRoot(folders.storage);
    _roots.cache = canonicalRoot(folders.cache);
}

// The token ends before the members go. _thread is destroyed first and runs the queued jobs with
// _roots still there, but each of them finds its watch expired and posts nothing.
Storage::~Storage() { _life.end(); }

Storage& Storage::instance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        throw std::logic_error("no storage is configured");
    // The reference outlasts the lock: it is good until setInstance drops this storage and no
    // other shared_ptr holds it.
    return *g_instance;
}

void Storage::setInstance(std::shared_ptr<Storage> storage)
{
    std::shared_ptr<Storage> previous;
    {
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        previous = std::exchange(g_instance, std::move(storage));
    }
    // previous is released here, outside the lock: its destructor joins a thread.
}

const fs::path& Storage::root(Folder folder) const
{
    switch (folder) {
    case Folder::Package:
        return _roots.package;
    case Folder::Storage:
        return _roots.storage;
    case Folder::Cache:
        break;
    }
    return _roots.cache;
}

std::optional<fs::path> Storage::resolve(Folder folder, std::string_view name) const
{
    // A zero inside the name would end the C string given to the system early, so the path checked
    // would differ from the path opened.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const fs::path& base = root(folder);
    fs::path current = base;
    for (const fs::path& part : fs::path(std::string(name))) {
        if (part.empty() || part == ".")
            continue;
        // Refused outright: ".." after a symlink means the link's parent, not ours.
        if (part == "..")
            return std::nullopt;
        // A part that does not exist yet is no symlink and is simply appended, which is what lets
        // writes and createDirectories name new files and folders.
        current /= part;
        std::error_code ec;
        for (int hops = 0; fs::is_symlink(fs::symlink_status(current, ec)); ++hops) {
            if (hops == kMaxSymlinkHops)
                return std::nullopt;
            fs::path target = fs::read_symlink(current, ec);
            if (ec)
                return std::nullopt;
            // weakly_canonical resolves just the part of the target that exists, so a link to
            // something missing may leave another link in current, and the loop goes on with that.
            // A relative target counts from the link's own folder.
            current = fs::weakly_canonical(target.is_absolute() ? target : current.parent_path() / target, ec);
            if (ec)
                return std::nullopt;
        }
        // Checked at every step, so a path may not pass outside and come back.
        if (!isWithin(current, base))
            return std::nullopt;
    }
    return current;
}

std::optional<std::string> Storage::nativePath(Folder folder, std::string_view name) const
{
    auto path = resolve(folder, name);
    return path ? std::optional<std::string>(path->string()) : std::nullopt;
}

std::optional<fs::path> Storage::resolveWritable(Folder folder, std::string_view name, std::string& error) const
{
    if (folder == Folder::Package) {
        error = "the package folder is read-only: \"" + std::string(name) + "\"";
        return std::nullopt;
    }
    auto path = resolve(folder, name);
    // "." and a link back to the root both resolve to the root itself, which must not be deleted,
    // replaced or moved.
    if (!path || *path == root(folder)) {
        error = refused(name).message;
        return std::nullopt;
    }
    return path;
}

bool Storage::exists(Folder folder, std::string_view name) const
{
    auto path = resolve(folder, name);
    std::error_code ec;
    return path && fs::exists(*path, ec);
}

bool Storage::isDirectory(Folder folder, std::string_view name) const
{
    auto path = resolve(folder, name);
    std::error_code ec;
    return path && fs::is_directory(*path, ec);
}

std::optional<uint64_t> Storage::size(Folder folder, std::string_view name) const
{
    auto path = resolve(folder, name);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec))
        return std::nullopt;
    auto bytes = fs::file_size(*path, ec);
    return ec ? std::nullopt : std::optional<uint64_t>(bytes);
}

FileResult Storage::move(Folder from, std::string_view fromName, Folder to, std::string_view toName) const
{
    std::string error;
    auto src = resolveWritable(from, fromName, error);
    if (!src)
        return failure(error);
    auto dst = resolveWritable(to, toName, error);
    if (!dst)
        return failure(error);
    std::error_code ec;
    auto srcStatus = fs::symlink_status(*src, ec);
    // Tested before the destination is touched, so that a missing source cannot cost the caller
    // what lies at dst.
    if (!fs::exists(srcStatus))
        return failure("cannot move", fromName, ENOENT);
    // Must come before the isWithin tests, which are true of equal paths and would turn this case
    // into EINVAL.
    if (*src == *dst)
        return success();
    // Replacing dst removes it first; that must not take the source with it.
    if (isWithin(*dst, *src) || isWithin(*src, *dst))
        return failure("cannot move", fromName, EINVAL);
    fs::create_directories(dst->parent_path(), ec);
    if (ec)
        return failure("cannot move", fromName, ec.value());
    // rename replaces a file atomically but not a folder, nor a file by a folder.
    auto dstStatus = fs::symlink_status(*dst, ec);
    // A file over a file skips this and is left to rename. When either side is a folder the
    // destination is removed first, so a rename that fails afterwards leaves dst absent.
    if (fs::exists(dstStatus) && (fs::is_directory(srcStatus) || fs::is_directory(dstStatus))) {
        fs::remove_all(*dst, ec);
        if (ec)
            return failure("cannot replace", toName, ec.value());
    }
    if (::rename(src->c_str(), dst->c_str()) == 0)
        return success();
    if (errno == EXDEV)
        return copyAcross(*src, *dst, fromName);
    return failure("cannot move", fromName, errno);
}

FileResult Storage::createDirectories(Folder folder, std::string_view name) const
{
    std::string error;
    auto path = resolveWritable(folder, name, error);
    if (!path)
        return failure(error);
    std::error_code ec;
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path, ec))
        return failure("cannot create", name, ec ? ec.value() : ENOTDIR);
    return success();
}

template <typename Result, typename Callback>
void Storage::submit(std::function<Result()> work, Callback done)
{
    // Loop and watch are both taken on the caller's thread; the job runs on the file thread and
    // needs them to find its way back.
    auto loop = RunLoop::current().poster();
    LifeToken::Watch alive = _life.watch();
    _thread.submit([work = std::move(work), done = std::move(done), loop, alive] {
        Result result;
        try {
            result = work();
        } catch (const std::exception& e) {
            // A job that throws still answers: the message becomes a failed result of the right
            // type, and the callback gets it like other failures.
            result = failed<Result>(e.what());
        }
        if (alive.expired())
            return;
        // The watch is tested again on the loop, since the storage may go between the post and the
        // delivery.
        loop->post([result = std::move(result), done, alive]() mutable {
            if (!alive.expired() && done)
                deliver(done, std::move(result));
        });
    });
}

void Storage::list(Folder folder, std::string name, ListCallback done)
{
    submit<ListResult>(
        [this, folder, name]() -> ListResult {
            // Resolved when the job runs, not when list is called, so folders and links made by
            // jobs queued earlier are seen.
            auto path = resolve(folder, name);
            if (!path)
                return {refused(name), {}};
            std::error_code ec;
            if (!fs::is_directory(*path, ec))
                return {failure("cannot list", name, fs::exists(*path, ec) ? ENOTDIR : ENOENT), {}};
            std::vector<DirEntry> entries;
            for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
                DirEntry entry;
                entry.name = it->path().filename().string();
                // Each entry has its own error code: trouble with one entry must not set ec, which
                // would end the loop and fail the whole listing.
                std::error_code entryError;
                entry.isDirectory = it->is_directory(entryError);
                if (!entry.isDirectory && it->is_regular_file(entryError))
                    entry.size = it->file_size(entryError);
                entries.push_back(std::move(entry));
            }
            if (ec)
                return {failure("cannot list", name, ec.value()), {}};
            // The system gives entries in no set order. The comparison is by bytes, so "B" comes
            // before "a".
            std::sort(entries.begin(), entries.end(),
                      [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
            return {success(), std::move(entries)};
        },
        std::move(done));
}

void Storage::readFile(Folder folder, std::string name, ReadCallback done)
{
    submit<ReadResult>(
        [this, folder, name]() -> ReadResult {
            auto path = resolve(folder, name);
            if (!path)
                return {refused(name), {}};
            return readAll(*path, name);
        },
        std::move(done));
}

void Storage::readText(Folder folder, std::string name, ReadCallback done)
{
    submit<ReadResult>(
        [this, folder, name]() -> ReadResult {
            auto path = resolve(folder, name);
            if (!path)
                return {refused(name), {}};
            ReadResult result = readAll(*path, name);
            // With position 0 as its limit, rfind is a prefix test and does not scan the text.
            if (result.second.rfind("\xEF\xBB\xBF", 0) == 0)
                result.second.erase(0, 3);
            return result;
        },
        std::move(done));
}

void Storage::writeFile(Folder folder, std::string name, std::string data, DoneCallback done)
{
    // Copying a std::function copies what it holds, so the bytes are shared: a copied job copies a
    // pointer, not the content.
    auto bytes = std::make_shared<const std::string>(std::move(data));
    submit<FileResult>(
        [this, folder, name, bytes]() -> FileResult {
            std::string error;
            auto path = resolveWritable(folder, name, error);
            if (!path)
                return failure(error);
            return writeAtomically(*path, name, *bytes);
        },
        std::move(done));
}

void Storage::deleteFile(Folder folder, std::string name, DoneCallback done)
{
    submit<FileResult>(
        [this, folder, name]() -> FileResult {
            std::string error;
            auto path = resolveWritable(folder, name, error);
            if (!path)
                return failure(error);
            std::error_code ec;
            auto status = fs::symlink_status(*path, ec);
            if (!fs::exists(status))
                return failure("cannot delete", name, ENOENT);
            if (fs::is_directory(status))
                return failure("cannot delete", name, EISDIR);
            if (::unlink(path->c_str()) != 0)
                return failure("cannot delete", name, errno);
            return success();
        },
        std::move(done));
}

void Storage::deleteDirectory(Folder folder, std::string name, DoneCallback done)
{
    submit<FileResult>(
        [this, folder, name]() -> FileResult {
            std::string error;
            auto path = resolveWritable(folder, name, error);
            if (!path)
                return failure(error);
            std::error_code ec;
            auto status = fs::symlink_status(*path, ec);
            if (!fs::exists(status))
                return failure("cannot delete", name, ENOENT);
            if (!fs::is_directory(status))
                return failure("cannot delete", name, ENOTDIR);
            // remove_all removes symlinks inside without following them.
            fs::remove_all(*path, ec);
            // Part of the tree may already be gone when this reports an error.
            if (ec)
                return failure("cannot delete", name, ec.value());
            return success();
        },
        std::move(done));
}

} // namespace qv::platform
