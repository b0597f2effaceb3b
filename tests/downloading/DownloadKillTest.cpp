// The program killed with SIGKILL while it downloads, a few dozen times, and
// started again each time: no file is ever recorded as downloaded that is not
// whole, no piece sits under a content file's name, and the download resumes
// until every file is there.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../model/SampleServer.h"
#include "ServerOptions.h"

// Serves forty generated files from a sample server, runs a helper process that downloads them
// into a temporary device folder, and kills it in up to thirty rounds at points drawn from a
// seeded generator. The child's output lines tell the test how far it has come, so the kill can be
// placed among the transfers. After a round the test reads the downloads database and the storage
// folder itself and compares both with the bytes it served. A last run is left to finish, and then
// the database must list exactly the served files.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, which differs from every served body, so
// a missing file shows up as a failed comparison.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The helper as a child whose stdout the test reads line by line.
class Helper {
public:
    // The pipe's write end becomes the child's stdout, and the parent closes its own copy after
    // the spawn. With that copy left open, read would not report the end of output once the child
    // is gone, and line() would come back only through its time-out.
    explicit Helper(const std::vector<std::string>& args)
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which outlive the spawn call; posix_spawn
        // needs a null pointer after the last one.
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start the helper");
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _fd = fds[0];
    }
    ~Helper()
    {
        // A test that leaves early through a failed assertion still ends its child here. killNow()
        // and wait() set _pid to -1 once the process is reaped; without this check kill would get
        // -1, which signals every process the user may signal.
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_fd >= 0)
            close(_fd);
    }

    // The next line, or none at the end of output or after the bound.
    std::optional<std::string> line(int boundMs = 60000)
    {
        // A read may bring half a line or several lines at once, so what follows the newline stays
        // in _buffer for the next call. The bound holds for one poll, not for the whole line.
        while (true) {
            auto nl = _buffer.find('\n');
            if (nl != std::string::npos) {
                std::string l = _buffer.substr(0, nl);
                _buffer.erase(0, nl + 1);
                return l;
            }
            pollfd p{_fd, POLLIN, 0};
            if (poll(&p, 1, boundMs) <= 0)
                return std::nullopt;
            char chunk[512];
            ssize_t n = read(_fd, chunk, sizeof chunk);
            // Zero is the end of output. Text still in the buffer without its newline is then not
            // returned.
            if (n <= 0)
                return std::nullopt;
            _buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    void killNow()
    {
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. The waitpid makes sure
        // it is gone before the test looks at its files.
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

    int wait()
    {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        // An end by a signal gives -1, which differs from every exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = -1;
    int _fd = -1;
    std::string _buffer;
};

} // namespace

TEST(DownloadKill, killedDuringDownloadsNothingHalfIsRecordedAndTheDownloadResumes)
{
    qv::courseserver::ServerOptions options;
    options.trickleMs = 3;
    qv::testing::SampleServer server("qv-dlkill", options);
    std::map<std::string, std::string> served;
    std::vector<std::string> files;
    for (int lesson = 1; lesson <= 4; ++lesson)
        for (int p = 1; p <= 10; ++p) {
            char name[80];
            std::snprintf(name, sizeof name, "lesson%03d/audio/QV.PC.L%03d.P%02d.mp3", lesson, lesson, p);
            std::string body;
            // The text carries the file's name and the offset at which each part begins, so a
            // shifted, shortened or exchanged body cannot equal the right one.
            while (body.size() < 24000)
                body += std::string(name) + ":" + std::to_string(body.size()) + ";";
            served[name] = body;
            files.push_back(name);
            fs::create_directories((server.dir() / "content" / "PC" / name).parent_path());
            std::ofstream(server.dir() / "content" / "PC" / name, std::ios::binary) << body;
        }

    std::string pattern = (fs::temp_directory_path() / "qv-dlkill-device-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the device path may be taken from
    // pattern only after this call.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path device = pattern;
    std::vector<std::string> args = {KILL_HELPER_BIN, device.string(), server.url() + "/content"};
    args.insert(args.end(), files.begin(), files.end());

    // Opens the database file anew at each call, so it sees what reached the file and not what the
    // helper held in memory. After a very early kill the table may not exist yet; the statement is
    // then not prepared and the list stays empty.
    auto recorded = [&] {
        std::vector<std::string> paths;
        sqlite3* db = nullptr;
        if (sqlite3_open((device / "storage" / "downloads.db").c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT filepath FROM content WHERE downloaded = 1", -1, &st, nullptr) ==
                SQLITE_OK)
                while (sqlite3_step(st) == SQLITE_ROW)
                    paths.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return paths;
    };
    // The check runs one way: a recorded file must be whole, but a whole file without a record is
    // accepted, since the kill may fall between the two steps.
    auto checkDevice = [&](int round) {
        for (const auto& path : recorded()) {
            ASSERT_TRUE(served.count(path)) << "round " << round << ": " << path;
            EXPECT_EQ(readFile(device / "storage" / path), served[path])
                << "round " << round << ": " << path << " is recorded but not whole";
        }
        // Under a content file's own name there is the whole file or nothing.
        for (const auto& [path, body] : served) {
            if (fs::exists(device / "storage" / path)) {
                EXPECT_EQ(readFile(device / "storage" / path), body) << "round " << round << ": " << path;
            }
        }
    };

    // The fixed seed draws the same series of kill points in each run; what still varies is the
    // timing.
    std::mt19937 random(27);
    int kills = 0;
    size_t before = 0;
    for (int round = 0; round < 30; ++round) {
        Helper helper(args);
        auto first = helper.line();
        ASSERT_TRUE(first.has_value()) << "round " << round;
        // With position 0, rfind can match only at the start, so this tests for a prefix.
        ASSERT_EQ(first->rfind("todo ", 0), 0u) << *first;
        if (*first == "todo 0")
            break;
        // Right after the start, or after one or two stored files: the next
        // transfer is then under way.
        int storedBeforeKill = static_cast<int>(random() % 3);
        bool ended = false;
        for (int i = 0; i < storedBeforeKill; ++i) {
            auto l = helper.line();
            // No line, or the closing one, means there is no transfer left to interrupt, so the
            // round is not counted as a kill.
            if (!l || l->rfind("done", 0) == 0) {
                ended = true;
                break;
            }
        }
        if (!ended) {
            helper.killNow();
            ++kills;
        }
        checkDevice(round);
        size_t now = recorded().size();
        EXPECT_GE(now, before) << "nothing recorded is lost";
        before = now;
    }
    // Rounds may end without a kill, so a least number makes sure the test really interrupted the
    // helper often.
    EXPECT_GE(kills, 20);

    Helper last(args);
    std::optional<std::string> l;
    while ((l = last.line()) && l->rfind("done", 0) != 0) {
    }
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(*l, "done failed=0");
    EXPECT_EQ(last.wait(), 0);
    checkDevice(-1);
    // The pieces of the killed transfers were cleared away at the next start.
    std::vector<std::string> pieces;
    for (const auto& e : fs::recursive_directory_iterator(device / "storage"))
        if (e.is_regular_file() && e.path().extension() == ".part")
            pieces.push_back(e.path().filename().string());
    EXPECT_TRUE(pieces.empty()) << pieces.size() << " pieces left, the first " << (pieces.empty() ? "" : pieces[0]);
    auto all = recorded();
    // The query gives no order, so both lists are sorted; comparing whole lists also finds a file
    // recorded twice.
    std::sort(all.begin(), all.end());
    std::vector<std::string> want = files;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(all, want);
    std::error_code ec;
    // With the error code, a failed removal does not throw and so does not fail the test.
    fs::remove_all(device, ec);
}
