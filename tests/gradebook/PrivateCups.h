#pragma once

// A print service of the test's own: cupsd on a socket in a temporary
// folder, with one raw queue "gradebook-test" (the default) whose device is
// a file. The client library is pointed at it through CUPS_SERVER.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv::gradebooktest {

class PrivateCups {
public:
    static constexpr const char* QUEUE = "gradebook-test";

    explicit PrivateCups(bool accepting = true)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-cups-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        _dir = pattern;
        namespace fs = std::filesystem;
        // The daemon's helpers run as lp: they must reach the output folder.
        chmod(_dir.c_str(), 0755);
        for (const char* sub : {"spool", "cache", "state", "tmp", "out", "log"})
            fs::create_directories(_dir / sub);
        chmod((_dir / "out").c_str(), 0777);
        chmod((_dir / "spool").c_str(), 0710);
        chmod((_dir / "tmp").c_str(), 01777);
        write("cupsd.conf", "Listen " + socket() + "\n"
                            "LogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                            "</Policy>\n");
        write("cups-files.conf", "FileDevice Yes\nSandboxing Relaxed\nServerRoot " + _dir.string() +
                                     "\nRequestRoot " + (_dir / "spool").string() + "\nCacheDir " +
                                     (_dir / "cache").string() + "\nStateDir " + (_dir / "state").string() +
                                     "\nTempDir " + (_dir / "tmp").string() + "\nErrorLog " +
                                     (_dir / "log" / "error_log").string() + "\nAccessLog " +
                                     (_dir / "log" / "access_log").string() + "\nPageLog " +
                                     (_dir / "log" / "page_log").string() + "\n");
        write("printers.conf", std::string("<DefaultPrinter ") + QUEUE + ">\nInfo Gradebook test queue\n"
                               "DeviceURI file://" + output().string() +
                                   "\nState Idle\nAccepting " + std::string(accepting ? "Yes" : "No") +
                                   "\nShared No\n</DefaultPrinter>\n");
        chmod((_dir / "printers.conf").c_str(), 0600);
        std::string program = "/usr/sbin/cupsd";
        std::string f = "-f", c = "-c", conf = (_dir / "cupsd.conf").string(), s = "-s",
                    files = (_dir / "cups-files.conf").string();
        char* argv[] = {program.data(), f.data(), c.data(), conf.data(), s.data(), files.data(), nullptr};
        if (access(program.c_str(), X_OK) != 0 || posix_spawn(&_pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            _pid = 0;
            _why = "cupsd is not installed (scripts/setup installs cups-daemon)";
            return;
        }
        setenv("CUPS_SERVER", socket().c_str(), 1);
        cupsSetServer(socket().c_str());
        for (int i = 0; i < 100 && !ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!ready())
            _why = "cupsd did not start: " + log();
    }
    ~PrivateCups()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
        cupsSetServer(nullptr);
        unsetenv("CUPS_SERVER");
        std::error_code ec;
        if (!_dir.empty())
            std::filesystem::remove_all(_dir, ec);
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty when the daemon runs and knows its queue; else why not.
    const std::string& whyNot() const { return _why; }
    std::string socket() const { return (_dir / "cups.sock").string(); }
    std::filesystem::path output() const { return _dir / "out" / "printed.pdf"; }
    std::string log() const
    {
        std::ifstream in(_dir / "log" / "error_log");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The jobs the queue has finished.
    int completedJobs() const
    {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, QUEUE, 0, CUPS_WHICHJOBS_COMPLETED);
        cupsFreeJobs(n, jobs);
        return n < 0 ? 0 : n;
    }
    // Waits, in real time (the daemon is another process), for the file device's output.
    bool waitForOutput(uintmax_t after = 0) const
    {
        for (int i = 0; i < 300; ++i) {
            std::error_code ec;
            if (completedJobs() > 0 && std::filesystem::exists(output(), ec) &&
                std::filesystem::file_size(output(), ec) > after)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

private:
    bool ready() const
    {
        if (_pid <= 0 || access(socket().c_str(), F_OK) != 0)
            return false;
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        cupsFreeDests(n, dests);
        return n > 0;
    }
    void write(const char* name, const std::string& text)
    {
        std::ofstream(_dir / name) << text;
    }

    std::filesystem::path _dir;
    pid_t _pid = 0;
    std::string _why;
};

} // namespace qv::gradebooktest
