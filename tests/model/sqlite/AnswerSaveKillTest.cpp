/*
 * Starts a helper program that saves answers, kills it after a random delay, and checks that each
 * answer it reported as saved can be read from the database file. SavingProcess owns the child and
 * the pipe from its output; the fixture owns a temporary folder and reads the file through SQLite
 * directly. The 30 rounds share one folder, so each helper opens what the previous kill left
 * behind. The order within a round matters: kill, drain the pipe, then read the file.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program. Passing it on gives the helper the test's own
// environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A helper process saving answers, its output read line by line.
class SavingProcess {
public:
    SavingProcess(const fs::path& dir, long first)
    {
        int fds[2];
        // On failure both members keep -1 and started() returns false.
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These run in the child in the order added: the write end becomes its standard output,
        // then both original descriptors are closed.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        // argv needs writable characters, so the strings are locals that live until the spawn has
        // returned.
        std::string program = QV_ANSWER_SAVE_HELPER;
        std::string folder = dir.string();
        std::string from = std::to_string(first);
        char* argv[] = {program.data(), folder.data(), from.data(), nullptr};
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held a write end, read() would never see the end of output and drain()
        // would wait out its full deadline.
        close(fds[1]);
        _out = fds[0];
    }
    ~SavingProcess()
    {
        // An ASSERT that leaves the test early still ends the helper here.
        kill();
        if (_out >= 0)
            close(_out);
    }

    bool started() const { return _pid > 0 && _out >= 0; }

    // Reads what arrives until the deadline (or end of output); false at end of output.
    bool readUntil(std::chrono::steady_clock::time_point deadline)
    {
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // A negative timeout would make poll wait without limit. With 0 left it still picks up
            // what has already arrived.
            if (left.count() < 0)
                return true;
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return true;
            char buffer[4096];
            ssize_t n = read(_out, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            _pending.append(buffer, static_cast<size_t>(n));
            // Only text closed by a newline becomes a line. After "saved 1" and then "2\nsav"
            // there is one line, "saved 12", and "sav" stays pending, so a report cut off by the
            // kill is not counted.
            for (size_t end; (end = _pending.find('\n')) != std::string::npos;) {
                lines.push_back(_pending.substr(0, end));
                _pending.erase(0, end + 1);
            }
        }
    }

    bool ready() const
    {
        for (const auto& line : lines)
            if (line == "ready")
                return true;
        return false;
    }

    void kill()
    {
        // Makes a second call harmless, and keeps -1 away from ::kill, where it would address
        // every process the user may signal.
        if (_pid <= 0)
            return;
        ::kill(_pid, SIGKILL);
        int status = 0;
        // SIGKILL only starts the end; waiting for it means the helper can no longer write when
        // the file is read.
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    // Everything it printed before it died, now that it is gone.
    void drain() { readUntil(std::chrono::steady_clock::now() + std::chrono::seconds(5)); }

    std::vector<std::string> lines;

private:
    pid_t _pid = -1;
    int _out = -1;
    std::string _pending;
};

class AnswerSaveKillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qv-kill-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "package");
        fs::create_directories(dir / "storage");
    }
    void TearDown() override
    {
        // With an error code, a failed clean-up does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The answer texts stored per problem.
    std::set<std::string> storedAnswers()
    {
        // Entries look like "P5=answer 5". A file that does not open, or has no answers table yet,
        // gives an empty set, which is right for a helper killed early.
        std::set<std::string> found;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / "storage" / "qv_PC.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // too.
            sqlite3_close(db);
            return found;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT problem, answer FROM answers", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto problem = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
                auto answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                found.insert(std::string(problem ? problem : "") + "=" + (answer ? answer : ""));
            }
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return found;
    }

    fs::path dir;
};

TEST_F(AnswerSaveKillTest, noAnswerReportedStoredIsLostWhenTheProcessIsKilled)
{
    // The fixed seed repeats the same delays in each run; where the kill lands still depends on
    // scheduling.
    std::mt19937 random(20240607);
    int reportedInAll = 0;
    for (int round = 0; round < 30; ++round) {
        // Gives each round its own numbers, so an answer of an earlier round cannot stand in for a
        // lost one: round 3 starts at 300000.
        long first = round * 100000L;
        SavingProcess process(dir, first);
        ASSERT_TRUE(process.started());
        auto start = std::chrono::steady_clock::now();
        // Most rounds die while saving; every fifth may die while the file opens.
        if (round % 5 == 4) {
            process.readUntil(start + std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 40)(random)));
        } else {
            // Reads in slices of 10 ms so that ready() is checked in between, for 20 seconds at
            // most.
            while (!process.ready() && std::chrono::steady_clock::now() < start + std::chrono::seconds(20))
                ASSERT_TRUE(process.readUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(10)))
                    << "the helper ended before it was ready";
            ASSERT_TRUE(process.ready()) << "round " << round;
            int ms = std::uniform_int_distribution<int>(1, 60)(random);
            process.readUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
        }
        process.kill();
        // What the helper wrote stays in the pipe after its death, so the last reports are still
        // collected.
        process.drain();

        std::set<std::string> stored = storedAnswers();
        // Checked in one direction only: an answer may be stored although the kill came before its
        // report.
        for (const auto& line : process.lines) {
            EXPECT_NE(line.rfind("failed", 0), 0u) << "round " << round << ": " << line;
            if (line.rfind("saved ", 0) != 0)
                continue;
            // "saved 300012" leaves "300012", looked up as "P300012=answer 300012".
            std::string n = line.substr(6);
            ++reportedInAll;
            EXPECT_TRUE(stored.count("P" + n + "=answer " + n)) << "round " << round << ": answer " << n << " lost";
        }
    }
    // The rounds did save something to lose.
    EXPECT_GT(reportedInAll, 100);
}

} // namespace
