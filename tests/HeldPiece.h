#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::testing {

// A second program with a PDF export under way: a child process that holds
// the piece at path as a writer does (created when missing, locked) until
// this ends or end() is called. Its pid names no piece: a writer is known by
// its hold.
class HeldPiece {
public:
    explicit HeldPiece(const std::filesystem::path& path)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("pipe");
        _pid = ::fork();
        if (_pid < 0)
            throw std::runtime_error("fork");
        if (_pid == 0) {
            ::close(ready[0]);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::write(fd, "%PDF", 4) == 4 ? 1 : 0;
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        const bool told = ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
        if (!told || !held) {
            end();
            throw std::runtime_error("the piece could not be held: " + path.string());
        }
    }
    ~HeldPiece() { end(); }
    HeldPiece(const HeldPiece&) = delete;
    HeldPiece& operator=(const HeldPiece&) = delete;

    pid_t pid() const { return _pid; }
    // The program ends, killed: its hold goes with it.
    void end()
    {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

private:
    pid_t _pid = -1;
};

} // namespace qv::testing
