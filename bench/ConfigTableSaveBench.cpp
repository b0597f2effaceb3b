// Saving a downloaded course-configuration table of 20 000 rows: through the
// course database's queue (one insert statement per row, in one transaction,
// handed to the connection's thread in runs), against one transaction of
// prepared inserts on the same file, into a table with only its key and into
// the course table with its indexes. build_ms is the part of the queue's time
// that saveTable spends building its statements.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "CourseDatabaseKit.h"
#include "constants/Config.h"
#include "model/data/TableData.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/tables/LssnProbTable.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/storage/Storage.h"

namespace {

using benchkit::Folder;
using benchkit::waitForEvent;

constexpr int kRows = 20000;

// One row in the server's "|" form. With 100 problems to a lesson, i = 250 gives
// "3|51|5|abcd|b|yes|QV.PC.L003.P51|X|1". The 20 000 rows span lessons 1 to 200. Each lti differs
// from the others, which the primary key needs; problem 100 simply widens to "P100", since %02d is
// a minimum width.
std::string rowText(int i)
{
    int lesson = i / 100 + 1;
    int problem = i % 100 + 1;
    char lti[32];
    std::snprintf(lti, sizeof lti, "QV.PC.L%03d.P%02d", lesson, problem);
    return std::to_string(lesson) + "|" + std::to_string(problem) + "|5|abcd|b|" + (problem % 3 ? "no" : "yes") + "|" +
        lti + "|X|" + std::to_string(problem % 2);
}

qv::TableData downloadedTable()
{
    std::vector<std::string> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(rowText(i));
    return benchkit::tableOf("lssnprob", rows);
}

void BM_SaveTableThroughTheQueue(benchmark::State& state)
{
    qv::Config::COURSE_ID = "PC";
    // Declaration order matters for teardown: db is destroyed first, then storage and the loop,
    // and the folder with the files last.
    Folder folder;
    qv::platform::RunLoop loop;
    qv::platform::Storage storage({folder.path / "package", folder.path / "storage", folder.path / "cache"});
    qv::LocalDatabase db(storage);
    if (!waitForEvent(loop, db, qv::Database::EVENT_DATABASE_INITIALIZED, qv::Database::EVENT_DATABASE_ERROR_INIT,
            [&] { db.init(); })) {
        state.SkipWithError("the course database did not open");
        return;
    }
    qv::TableData table = downloadedTable();
    double buildMs = 0;
    for (auto _ : state) {
        // Each iteration starts from rebuilt tables, with the rebuild kept out of the timing. It
        // reports through the same two events as a save, so it has to be waited for here;
        // otherwise its event could be taken for the end of the save.
        state.PauseTiming();
        waitForEvent(loop, db, qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS,
            qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL, [&] { db.rebuildConfigTables(); });
        state.ResumeTiming();

        if (!waitForEvent(loop, db, qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS,
                qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL, [&] {
                    // Times only the saveTable call on this thread. The iteration itself lasts
                    // until the success event arrives, so the difference between the two is the
                    // time spent waiting for the queue. The sum is divided by the iterations at
                    // the end.
                    auto before = std::chrono::steady_clock::now();
                    db.saveTable(table);
                    buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                                   .count();
                })) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["build_ms"] = buildMs / static_cast<double>(state.iterations());
}

// Two statements for a single sqlite3_exec. The DROP lets the same text run before every iteration
// and leaves the table empty, so the repeated lti values do not collide with those of the previous
// round.
const char* const kKeyOnlyTable =
    "DROP TABLE IF EXISTS lssnprob; CREATE TABLE lssnprob (lnum INTEGER, pnum INTEGER, type INTEGER, choices "
    "TEXT, answer TEXT, hint TEXT, lti TEXT NOT NULL, commutative INTEGER, PRIMARY KEY (lti));";

// The course table as the course database creates it, with its indexes.
std::string courseTable()
{
    // The SQL comes from the table class itself, so this benchmark follows changes to its columns
    // and indexes. The order is fixed: drop, create, then the indexes, which need the table to
    // exist.
    qv::LssnProbTable table;
    std::string sql = table.dropStatement().sql() + ";" + table.createStatement().sql() + ";";
    for (const auto& index : table.indexes())
        sql += index.createStatement().sql() + ";";
    return sql;
}

// Shared body of the two prepared-insert benchmarks, which differ only in the createTable script.
// The script runs untimed before each iteration; the timed part goes from BEGIN to COMMIT and
// includes preparing the statement.
void preparedInsertsInOneTransaction(benchmark::State& state, const std::string& createTable)
{
    Folder folder;
    std::filesystem::path file = folder.path / "qv_PC.db";
    sqlite3* db = nullptr;
    // The file is opened once and kept for all iterations, so opening it is not part of the
    // figure.
    sqlite3_open(file.c_str(), &db);
    // The settings of the application's connection.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    std::vector<std::string> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back(rowText(i));
    for (auto _ : state) {
        state.PauseTiming();
        if (sqlite3_exec(db, createTable.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("the table could not be made");
            break;
        }
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        // Prepared once per iteration, so the cost of parsing the SQL is spread over all 20 000
        // rows.
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
            "INSERT INTO lssnprob (lnum, pnum, type, choices, answer, hint, lti, commutative) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?)",
            -1, &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            // The same lesson and problem arithmetic as rowText, so the values match the rows
            // saved through the queue. The text's "X" field has no column here.
            int lesson = i / 100 + 1, problem = i % 100 + 1;
            char lti[32];
            std::snprintf(lti, sizeof lti, "QV.PC.L%03d.P%02d", lesson, problem);
            sqlite3_bind_int(insert, 1, lesson);
            sqlite3_bind_int(insert, 2, problem);
            sqlite3_bind_int(insert, 3, 5);
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which suits literals.
            // lti lives only for one turn of the loop, so it is bound as SQLITE_TRANSIENT and
            // copied.
            sqlite3_bind_text(insert, 4, "abcd", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "b", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, problem % 3 ? "no" : "yes", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, lti, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 8, problem % 2);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                state.SkipWithError("insert failed");
                break;
            }
            // A stepped statement must be reset before it can be bound again. Reset keeps the old
            // bindings, but all eight are overwritten on the next turn.
            sqlite3_reset(insert);
        }
        // Finalized in every iteration, since sqlite3_close refuses to close a connection that
        // still has open statements.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PreparedInsertsInOneTransaction(benchmark::State& state) { preparedInsertsInOneTransaction(state, kKeyOnlyTable); }

void BM_PreparedInsertsIntoTheCourseTable(benchmark::State& state)
{
    preparedInsertsInOneTransaction(state, courseTable());
}

// What the queue's statements cost SQLite alone: one autocommitted insert per row.
void BM_InsertsEachInItsOwnTransaction(benchmark::State& state)
{
    Folder folder;
    std::filesystem::path file = folder.path / "qv_PC.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // With WAL and synchronous=NORMAL a commit appends to the log without syncing it each time;
    // syncing is left to checkpoints. The per-row commits below are therefore far cheaper than
    // they would be with a rollback journal.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db,
            "DROP TABLE IF EXISTS lssnprob; CREATE TABLE lssnprob (lnum INTEGER, pnum INTEGER, type INTEGER, choices "
            "TEXT, answer TEXT, hint TEXT, lti TEXT NOT NULL, commutative INTEGER, PRIMARY KEY (lti));",
            nullptr, nullptr, nullptr);
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) {
            int lesson = i / 100 + 1, problem = i % 100 + 1;
            char lti[32];
            std::snprintf(lti, sizeof lti, "QV.PC.L%03d.P%02d", lesson, problem);
            // Prepared and finalized for each row on purpose: besides its own commit, every row
            // pays for parsing the SQL. Without a BEGIN, each step is a transaction of its own.
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db,
                "INSERT INTO lssnprob (lnum, pnum, type, choices, answer, hint, lti, commutative) VALUES (?, ?, ?, ?, "
                "?, ?, ?, ?)",
                -1, &insert, nullptr);
            sqlite3_bind_int(insert, 1, lesson);
            sqlite3_bind_int(insert, 2, problem);
            sqlite3_bind_int(insert, 3, 5);
            sqlite3_bind_text(insert, 4, "abcd", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, "b", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, problem % 3 ? "no" : "yes", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 7, lti, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 8, problem % 2);
            sqlite3_step(insert);
            sqlite3_finalize(insert);
        }
    }
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

// Wall-clock time is used because the queue's work runs on the connection's thread, which the CPU
// time of the benchmark thread would leave out. The others use it too so that the figures compare.
BENCHMARK(BM_InsertsEachInItsOwnTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveTableThroughTheQueue)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreparedInsertsInOneTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreparedInsertsIntoTheCourseTable)->Unit(benchmark::kMillisecond)->UseRealTime();
