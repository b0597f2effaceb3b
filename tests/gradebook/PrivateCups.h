/*
 * Starts a throwaway print daemon for a test and takes it down again. The constructor lays out a
 * whole configuration under one temporary folder, spawns cupsd on it and polls until a queue is
 * listed. A test then prints through the ordinary client library and calls waitForOutput(), which
 * combines the daemon's job list with the size of the output file. Folder and process id tie the
 * parts together: the process has to end before the folder is deleted.
 */
#pragma once

// A print service of the test's own: cupsd on a socket in a temporary
// folder, with one queue "gradebook-test" (the default) whose device is
// a file and a pass-through filter. The client library is pointed at it through CUPS_SERVER.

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
    // The PPD's file name, the entry in printers.conf and the job query in completedJobs() have to
    // agree on this name.
    static constexpr const char* QUEUE = "gradebook-test";

    // With accepting false the queue is still listed, so ready() succeeds, but it refuses new
    // jobs.
    explicit PrivateCups(bool accepting = true)
    {
        // mkdtemp replaces the six X characters in place and so needs a writable string. An empty
        // _dir keeps the destructor from deleting anything.
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-cups-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        _dir = pattern;
        namespace fs = std::filesystem;
        // The daemon's helpers run as lp: they must reach the output folder.
        chmod(_dir.c_str(), 0755);
        // bin is a real folder with a filter folder of its own, and the other helper folders are
        // linked into it, because ServerBin can name just one place.
        for (const char* sub : {"spool", "cache", "state", "tmp", "out", "log", "ppd", "bin/filter"})
            fs::create_directories(_dir / sub);
        // A queue without a filter sends nothing to its file: one filter
        // passes the document through; the daemon's own helpers stay its.
        for (const char* helper : {"daemon", "backend", "notifier", "monitor", "cgi-bin"})
            if (fs::exists(fs::path("/usr/lib/cups") / helper))
                fs::create_directory_symlink(fs::path("/usr/lib/cups") / helper, _dir / "bin" / helper);
        // CUPS passes the job's file as the sixth argument, or the document on standard input when
        // that argument is absent.
        write("bin/filter/passthru", "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
        // A file written through ofstream is not executable, and creation modes depend on the
        // umask, so the modes are set explicitly.
        chmod((_dir / "bin" / "filter" / "passthru").c_str(), 0755);
        chmod((_dir / "bin").c_str(), 0755);
        chmod((_dir / "bin" / "filter").c_str(), 0755);
        // cupsd looks for the PPD under ServerRoot as ppd/gradebook-test.ppd. Its cupsFilter2 line
        // sends application/pdf through passthru.
        write((std::string("ppd/") + QUEUE + ".ppd").c_str(),
              "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
              "*LanguageEncoding: ISOLatin1\n*PCFileName: \"GBTEST.PPD\"\n*Manufacturer: \"Test\"\n"
              "*Product: \"(Test)\"\n*ModelName: \"Gradebook test\"\n*ShortNickName: \"Gradebook test\"\n"
              "*NickName: \"Gradebook test\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
              "*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
              "*cupsFilter2: \"application/pdf application/vnd.cups-raw 0 passthru\"\n"
              "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: A4\n"
              "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n"
              "*DefaultImageableArea: A4\n*ImageableArea A4: \"0 0 595 842\"\n*DefaultPaperDimension: A4\n"
              "*PaperDimension A4: \"595 842\"\n");
        chmod((_dir / "out").c_str(), 0777);
        chmod((_dir / "spool").c_str(), 0710);
        chmod((_dir / "tmp").c_str(), 01777);
        write("cupsd.conf", "Listen " + socket() + "\n"
                            "LogLevel warn\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                            "</Policy>\n");
        // FileDevice Yes permits the file device that printers.conf names. The folders and logs
        // all lie under _dir, apart from those of an installed print service.
        write("cups-files.conf", "FileDevice Yes\nSandboxing Relaxed\nServerRoot " + _dir.string() +
                                     "\nRequestRoot " + (_dir / "spool").string() + "\nCacheDir " +
                                     (_dir / "cache").string() + "\nStateDir " + (_dir / "state").string() +
                                     "\nTempDir " + (_dir / "tmp").string() + "\nErrorLog " +
                                     (_dir / "log" / "error_log").string() + "\nAccessLog " +
                                     (_dir / "log" / "access_log").string() + "\nPageLog " +
                                     (_dir / "log" / "page_log").string() + "\nServerBin " +
                                     (_dir / "bin").string() + "\n");
        write("printers.conf", std::string("<DefaultPrinter ") + QUEUE + ">\nInfo Gradebook test queue\n"
                               "DeviceURI file://" + output().string() +
                                   "\nState Idle\nAccepting " + std::string(accepting ? "Yes" : "No") +
                                   "\nShared No\n</DefaultPrinter>\n");
        chmod((_dir / "printers.conf").c_str(), 0600);
        std::string program = "/usr/sbin/cupsd";
        // The -f option keeps cupsd in the foreground, so _pid is the daemon itself and not a
        // parent that has already exited. The named strings give posix_spawn writable pointers.
        std::string f = "-f", c = "-c", conf = (_dir / "cupsd.conf").string(), s = "-s",
                    files = (_dir / "cups-files.conf").string();
        char* argv[] = {program.data(), f.data(), c.data(), conf.data(), s.data(), files.data(), nullptr};
        if (access(program.c_str(), X_OK) != 0 || posix_spawn(&_pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
            _pid = 0;
            _why = "cupsd is not installed (scripts/setup installs cups-daemon)";
            return;
        }
        // The client library keeps the server set by cupsSetServer per thread; other threads and
        // child processes find it through the variable.
        setenv("CUPS_SERVER", socket().c_str(), 1);
        cupsSetServer(socket().c_str());
        // At most 100 pauses of 100 ms, so about ten seconds plus the time of the queries.
        for (int i = 0; i < 100 && !ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!ready())
            _why = "cupsd did not start: " + log();
    }
    ~PrivateCups()
    {
        if (_pid > 0) {
            // Waiting for the exit keeps the daemon from writing into the folder while it is
            // deleted, and collects the child process.
            kill(_pid, SIGTERM);
            int status = 0;
            waitpid(_pid, &status, 0);
        }
        cupsSetServer(nullptr);
        unsetenv("CUPS_SERVER");
        std::error_code ec;
        // remove_all deletes the links in bin without following them, so the system's helper
        // folders stay. The error code keeps it from throwing a filesystem error out of a
        // destructor.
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
        // The 0 asks for the jobs of all users. A failed query returns a negative count, which is
        // reported as no jobs so that polling can go on.
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, QUEUE, 0, CUPS_WHICHJOBS_COMPLETED);
        cupsFreeJobs(n, jobs);
        return n < 0 ? 0 : n;
    }
    // Waits, in real time (the daemon is another process), for the file device's output.
    bool waitForOutput(uintmax_t after = 0) const
    {
        // Up to 300 pauses of 100 ms, about 30 seconds. Size alone could match a half-written
        // file, so a finished job is required as well; with after at 0 an empty file does not
        // count.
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
        // The socket file is checked first, so the client library is not asked before the daemon
        // has begun to listen.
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
    // Zero means no daemon. It must not reach kill, where 0 addresses the whole process group.
    pid_t _pid = 0;
    std::string _why;
};

} // namespace qv::gradebooktest
