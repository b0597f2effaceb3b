#pragma once

// A real full device for a test: a small tmpfs mounted on a folder in a mount
// namespace of the test's own process. Possible only while the process has
// one thread (the namespace must cover every thread the test starts later)
// and may create namespaces; otherwise mount() says why, and the test skips.

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace qv::testing {

class SmallDisk {
public:
    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { unmount(); }

    // Mounts a tmpfs of the given size on folder (made when missing); the
    // reason it cannot, or nothing.
    std::optional<std::string> mount(const std::filesystem::path& folder, long kib)
    {
        if (!ownNamespace()) {
            if (threads() != 1)
                return "the test process already runs other threads";
            if (auto why = enterNamespace(true))
                return why;
        }
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string options = "size=" + std::to_string(kib) + "k";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        _folder = folder;
        return std::nullopt;
    }

    // For a test program whose fixtures start threads: the namespace made
    // while it has one thread (from a static initialiser), so that a later
    // mount() reaches every thread. Only with the right to mount as it is;
    // without it the tests that need a small disk skip.
    static void prepare()
    {
        if (!ownNamespace() && ::geteuid() == 0 && threads() == 1)
            enterNamespace(false);
    }

    // Writes a file that takes every free byte but keepKib.
    void fill(long keepKib)
    {
        const auto ballast = _folder / "ballast";
        {
            std::ofstream out(ballast, std::ios::binary);
            std::vector<char> block(4096, 'x');
            while (out.write(block.data(), static_cast<std::streamsize>(block.size())))
                ;
        }
        std::error_code ec;
        auto size = std::filesystem::file_size(ballast, ec);
        const auto keep = static_cast<std::uintmax_t>(keepKib) * 1024;
        if (!ec)
            std::filesystem::resize_file(ballast, size > keep ? size - keep : 0, ec);
    }
    // Makes room again.
    void empty()
    {
        std::error_code ec;
        std::filesystem::remove(_folder / "ballast", ec);
    }

    void unmount()
    {
        if (_folder.empty())
            return;
        ::umount2(_folder.c_str(), MNT_DETACH);
        _folder.clear();
    }

private:
    static int threads()
    {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("Threads:", 0) == 0)
                return std::stoi(line.substr(8));
        return -1;
    }
    static bool& ownNamespace()
    {
        static bool own = false;
        return own;
    }
    static std::optional<std::string> enterNamespace(bool asUser)
    {
        if (::unshare(CLONE_NEWNS) != 0 && (!asUser || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0))
            return std::string("no mount namespace: ") + std::strerror(errno);
        // Nothing mounted here reaches the rest of the machine.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        ownNamespace() = true;
        return std::nullopt;
    }

    std::filesystem::path _folder;
};

} // namespace qv::testing
