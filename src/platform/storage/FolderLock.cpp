/*
 * Holds a folder through an flock on a file inside it; the open descriptor is the hold, and
 * closing it lets the folder go.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace qv::platform {

FolderLock::~FolderLock()
{
    if (_fd >= 0)
        ::close(_fd);
}

// The moved-from object is left with -1, so its destructor does not close the descriptor now owned
// here.
FolderLock::FolderLock(FolderLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept
{
    if (this != &other) {
        if (_fd >= 0)
            ::close(_fd);
        _fd = std::exchange(other._fd, -1);
    }
    return *this;
}

std::optional<FolderLock> FolderLock::acquire(const std::filesystem::path& folder, std::string* error)
{
    std::error_code ec;
    // A failure here shows in the open below, which reports it.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / FILE_NAME).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may change errno.
        int why = errno;
        ::close(fd);
        if (error)
            *error = why == EWOULDBLOCK ? "in use" : path + ": " + std::strerror(why);
        return std::nullopt;
    }
    FolderLock lock;
    lock._fd = fd;
    return lock;
}

} // namespace qv::platform
