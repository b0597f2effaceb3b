// 10 000 single-row INSERT statements, each its own statement and commit
// (autocommit), on a WAL file with synchronous=NORMAL:
//   AsyncConnection         through SqliteConnection: all 10 000 are queued at
//                           once from the run loop and run in order on the
//                           connection's thread, which compiles the one insert
//                           text once and keeps it; the outcomes come back to
//                           the loop in groups (one post for those ready
//                           together, at most 256 or 2 ms of them), each to its
//                           own callback, and the figure ends when the last
//                           callback has run;
//   CApiPreparedPerStatement the C API on this thread, prepare/finalize per row:
//                           the plain way without a statement cache;
//   CApiPreparedOnce        the C API on this thread, one statement reset and
//                           rebound per row: the connection thread's own work,
//                           without the thread, the queue and the callbacks.
// Items are rows, so the report's items_per_second is rows per second.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/sqlite/SqliteConnection.h"

using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

constexpr int kRows = 10000;
const char* const kCreate = "CREATE TABLE t (id INTEGER PRIMARY KEY, n INTEGER, label TEXT)";
const char* const kInsert = "INSERT INTO t (n, label) VALUES (?, ?)";

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "qv-sqlite-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        if (!_path.empty())
            fs::remove_all(_path, ec);
    }
    fs::path file(int i) const { return _path / ("bench-" + std::to_string(i) + ".db"); }
    bool ok() const { return !_path.empty(); }

private:
    fs::path _path;
};

void BM_AsyncConnection(benchmark::State& state)
{
    TempFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    RunLoop loop;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto c = std::make_unique<SqliteConnection>();
        bool opened = false, failed = false;
        c->open(folder.file(round++), [&] { opened = true; }, [&](const SqlError&) { failed = true; });
        loop.runUntil([&] { return opened || failed; }, 10000);
        bool created = false;
        c->execute(kCreate, {}, [&](const SqlResult&) { created = true; }, [&](const SqlError&) { failed = true; });
        loop.runUntil([&] { return created || failed; }, 10000);
        if (failed) {
            state.SkipWithError("open or create failed");
            break;
        }
        int done = 0, errors = 0;
        uint64_t postsBefore = loop.postCount();
        state.ResumeTiming();

        for (int i = 0; i < kRows; ++i)
            c->execute(kInsert, {int64_t(i), std::string("row label")}, [&](const SqlResult&) { ++done; },
                [&](const SqlError&) { ++errors; });
        loop.runUntil([&] { return done + errors == kRows; }, 600000);

        state.PauseTiming();
        if (errors || done != kRows)
            state.SkipWithError("an insert failed");
        // How often the connection woke the loop for the 10 000 outcomes.
        state.counters["posts"] = static_cast<double>(loop.postCount() - postsBefore);
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

sqlite3* openDirect(const fs::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 0);
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool insertRow(sqlite3_stmt* stmt, int i)
{
    static const std::string label = "row label";
    sqlite3_bind_int64(stmt, 1, i);
    sqlite3_bind_text64(stmt, 2, label.data(), label.size(), SQLITE_STATIC, SQLITE_UTF8);
    return sqlite3_step(stmt) == SQLITE_DONE;
}

template <bool PreparedOnce>
void BM_CApi(benchmark::State& state)
{
    TempFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3* db = openDirect(folder.file(round++));
        if (!db) {
            state.SkipWithError("open or create failed");
            break;
        }
        bool ok = true;
        state.ResumeTiming();

        if (PreparedOnce) {
            sqlite3_stmt* stmt = nullptr;
            ok = sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr) == SQLITE_OK;
            for (int i = 0; ok && i < kRows; ++i) {
                ok = insertRow(stmt, i);
                sqlite3_reset(stmt);
            }
            sqlite3_finalize(stmt);
        } else {
            for (int i = 0; ok && i < kRows; ++i) {
                sqlite3_stmt* stmt = nullptr;
                ok = sqlite3_prepare_v2(db, kInsert, -1, &stmt, nullptr) == SQLITE_OK && insertRow(stmt, i);
                sqlite3_finalize(stmt);
            }
        }

        state.PauseTiming();
        if (!ok)
            state.SkipWithError("an insert failed");
        sqlite3_close_v2(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

BENCHMARK(BM_AsyncConnection)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_CApi, false)->Name("BM_CApiPreparedPerStatement")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_CApi, true)->Name("BM_CApiPreparedOnce")->Unit(benchmark::kMillisecond)->UseRealTime();
