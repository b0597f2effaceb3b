// Loading a course of 118 lessons and 59 tests, with their lesson, practice,
// test, lecture and Bonus Round problems, from the two databases into the
// course records: the start-up path of every run after the first. The
// tables are filled once, through the course database's own saves, and the
// first load (which writes the download states) runs outside the timing.
// The baseline is a bare SELECT of the same rows from the same files with
// the C API. median_ms is the median of the timed runs.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "CourseDatabaseKit.h"
#include "constants/Config.h"
#include "constants/ConfigTables.h"
#include "model/data/TableData.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/QueriesDL.h"
#include "model/submodels/CourseConfigData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/storage/Storage.h"

namespace {

using benchkit::Folder;
using benchkit::tableOf;
using benchkit::waitForEvent;

constexpr int kLessons = 118;
// Half of kLessons, and it has to stay so: courseRows gives every even lesson l the test l / 2,
// and test q the lesson 2 * q.
constexpr int kQuizzes = 59;
constexpr int kLessonProblems = 20;
constexpr int kPracticeProblems = 5;
constexpr int kQuizProblems = 20;
constexpr int kLectureProblems = 3;
constexpr int kBonusRounds = 10;
constexpr int kBonusProblems = 5;

// Pads with zeros to at least width digits: padded(7, 3) is "007". A longer number is not cut to
// the width, so padded(118, 2) is "118".
std::string padded(int n, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, n);
    return text;
}

// The stem of a lesson's identifiers. The problem rows append ".P", ".X" or ".LP" and a number to
// it, which keeps the three kinds apart within one lesson.
std::string lessonLti(int l) { return "QV.PC.L" + padded(l, 3); }
std::string quizLti(int q) { return "QV.PC.Q" + padded(q, 2); }

// The course's tables as the server sends them: "|"-separated rows in column order.
std::map<std::string, std::vector<std::string>> courseRows()
{
    // Keyed by table name. The keys must match the names in ConfigTables::all, because
    // FilledCourse looks the rows up by those names and a name without an entry is saved as a
    // table without rows.
    std::map<std::string, std::vector<std::string>> rows;
    // The course row states the lesson, test and Bonus Round counts from the same constants that
    // drive the loops below, so the declared counts and the generated rows change together.
    rows["course"] = {"1|Pre-Course|PC|QV.PC|12|" + std::to_string(kLessons) + "|" + std::to_string(kQuizzes) + "|" +
        std::to_string(kBonusRounds) + "|120.5|1|4.0.0|4.1.0|[2,1]"};
    rows["problemtypes_ps"] = {"1|TXT_NINPUT", "2|MC_NCHOICE", "3|MIX_MC_1INPUT"};
    rows["problemtypes_lc"] = {"1|LC_INPUT", "2|LC_CHOICE"};
    for (int l = 1; l <= kLessons; ++l) {
        // Every twelfth lesson names a Bonus Round and every second one a test; 0 stands for none.
        // Lesson 24 gets round 2 and test 12, and its row reads
        // "24|Lesson%2024|1.5||2|12|3|5|20|QV.PC.L024|--|3|1|2".
        int bonus = l % 12 == 0 ? l / 12 : 0;
        int quiz = l % 2 == 0 ? l / 2 : 0;
        rows["lesson"].push_back(std::to_string(l) + "|Lesson%20" + std::to_string(l) + "|1.5||" +
            std::to_string(bonus) + "|" + std::to_string(quiz) + "|" + std::to_string(kLectureProblems) + "|" +
            std::to_string(kPracticeProblems) + "|" + std::to_string(kLessonProblems) + "|" + lessonLti(l) + "|--|" +
            std::to_string((l - 1) / 10 + 1) + "|1|2");
        // Gives 118 * 20 = 2360 rows, the largest table here. Every fourth problem has type 2 and
        // the others type 1, so both types occur in each lesson.
        for (int p = 1; p <= kLessonProblems; ++p)
            rows["lssnprob"].push_back(std::to_string(l) + "|" + std::to_string(p) + "|" + (p % 4 ? "1" : "2") +
                "|a%40b%40c|b|no|" + lessonLti(l) + ".P" + padded(p, 2) + "||0");
        for (int p = 1; p <= kPracticeProblems; ++p)
            rows["praxprob"].push_back(std::to_string(l) + "|" + std::to_string(p) + "|" + (p % 3 ? "1" : "2") +
                "|p%40q|q|no|" + lessonLti(l) + ".X" + std::to_string(p) + "||0");
        for (int p = 1; p <= kLectureProblems; ++p)
            rows["lectprob"].push_back(std::to_string(l) + "|" + std::to_string(p) + "|" + (p % 2 ? "1" : "2") +
                "|0|12|3|" + lessonLti(l) + ".LP" + std::to_string(p));
    }
    for (int q = 1; q <= kQuizzes; ++q) {
        // The second field is the lesson the test belongs to, the reverse of the link in the
        // lesson rows: test 12 names lesson 24, and lesson 24 names test 12.
        rows["quiz"].push_back(std::to_string(q) + "|" + std::to_string(2 * q) + "|Test%20" + std::to_string(q) +
            "|1||" + std::to_string(kQuizProblems) + "|" + quizLti(q) + "|-|1");
        for (int p = 1; p <= kQuizProblems; ++p)
            rows["quizprob"].push_back(std::to_string(q) + "|" + std::to_string(p) + "|" + (p % 5 ? "1" : "2") +
                "|a%40b|a|no|" + quizLti(q) + ".P" + padded(p, 2) + "||0");
    }
    for (int b = 1; b <= kBonusRounds; ++b)
        for (int p = 1; p <= kBonusProblems; ++p)
            rows["bonusprob"].push_back(std::to_string(b) + "|" + std::to_string(p) + "|3%2B4|7|QV.PC.B" +
                std::to_string(b) + "." + std::to_string(p));
    for (int w = 1; w <= 20; ++w)
        rows["wallpaper"].push_back(std::to_string(100 + w) + "|WP" + std::to_string(w) + "|jpg|Wall%20" +
            std::to_string(w) + "|FFFFD7|0|1|0|1|0|0|0|960|550||1700000000000|1234|etag-w" + std::to_string(w) +
            "|1700000000000|99|etag-t" + std::to_string(w));
    for (int s = 1; s <= 30; ++s)
        rows["sticker"].push_back(std::to_string(200 + s) + "|st" + std::to_string(s) +
            "|png|Gold+Star|0|1|0|1|0|0|100|100|1700000000000|300|etag-s" + std::to_string(s));
    for (int h = 1; h <= 5; ++h)
        rows["hintsound"].push_back(std::to_string(h) + "|snd" + std::to_string(h) + "|mp3|Ding%20Dong");
    return rows;
}

// Turns the callback of loadAndNotify into a blocking call by running the loop until it fires. The
// result has three states: true, false for a load that failed, and empty when no answer came
// within 60 seconds. Callers compare with "!= true", which catches the last two together.
std::optional<bool> load(qv::platform::RunLoop& loop, qv::CourseConfigData& store)
{
    std::optional<bool> result;
    store.loadAndNotify([&](bool ok) { result = ok; });
    loop.runUntil([&] { return result.has_value(); }, 60000);
    return result;
}

// The two database files filled once for every benchmark of this program.
struct FilledCourse {
    // The members depend on their order: storage takes its paths from folder, and both databases
    // are built on storage. Destruction runs the other way, so the folder is removed only after
    // the databases and the storage are gone.
    Folder folder;
    qv::platform::RunLoop loop;
    qv::platform::Storage storage{{folder.path / "package", folder.path / "storage", folder.path / "cache"}};
    std::shared_ptr<qv::LocalDatabase> db = std::make_shared<qv::LocalDatabase>(storage);
    std::shared_ptr<qv::DownloadsDatabase> downloads = std::make_shared<qv::DownloadsDatabase>(storage);
    // Stays null until the constructor has saved all the tables. Stores borrow it as a raw
    // pointer, so this object must outlive them.
    std::unique_ptr<qv::DownloadStatusUpdater> queue;
    // Empty when the course is ready. The constructor stops at its first failure and leaves the
    // reason here, so a benchmark must check it before using anything else.
    std::string error;

    // The steps build on each other: open both databases, make the tables, fill them, then load
    // once. Each is waited for before the next begins.
    FilledCourse()
    {
        qv::Config::COURSE_ID = "PC";
        // The casts give both pointers the common base type that the braced list needs. The
        // databases are opened one after the other.
        for (qv::Database* each : {static_cast<qv::Database*>(db.get()), static_cast<qv::Database*>(downloads.get())})
            if (!waitForEvent(loop, *each, qv::Database::EVENT_DATABASE_INITIALIZED,
                    qv::Database::EVENT_DATABASE_ERROR_INIT, [&] { each->init(); })) {
                error = "a database did not open";
                return;
            }
        // The rebuild and each save answer with this same pair of events, and waitForEvent does
        // not look at which table an event is for. Only one operation may therefore be under way
        // at a time.
        auto success = qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS;
        auto fail = qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL;
        if (!waitForEvent(loop, *db, success, fail, [&] { db->rebuildConfigTables(); })) {
            error = "the configuration tables were not made";
            return;
        }
        auto rows = courseRows();
        for (auto name : qv::ConfigTables::all) {
            qv::TableData table = tableOf(name, rows[std::string(name)]);
            if (!waitForEvent(loop, *db, success, fail, [&] { db->saveTable(table); })) {
                error = "a table was not saved";
                return;
            }
        }
        queue = std::make_unique<qv::DownloadStatusUpdater>(downloads);
        auto store = storeOf();
        // The first load writes the download states and the textbook pages.
        if (load(loop, *store) != true) {
            error = "the first load failed";
            return;
        }
        // The load reports back before the status queue has necessarily finished its writes.
        // Waiting until it is neither busy nor holding work keeps those writes from running during
        // the timed loads.
        loop.runUntil([&] { return !queue->busy() && queue->waiting() == 0; }, 60000);
    }

    // Replaces the shared instance with a new one and connects it to the databases and the queue,
    // so no records of an earlier store are carried over. The online check is fixed to false, so
    // the answer does not depend on the machine's network.
    std::shared_ptr<qv::CourseConfigData> storeOf()
    {
        qv::CourseConfigData::destroyInstance();
        auto store = qv::CourseConfigData::getInstance();
        store->setLocalDB(db);
        store->setDownloadsDB(downloads);
        store->setStatusQueue(queue.get());
        store->setOnlineCheck([] { return false; });
        return store;
    }
};

// Filled by whichever benchmark asks first and then shared by both, so they read the same files. A
// failed fill is not retried; its error text remains for the later callers.
FilledCourse& filled()
{
    static FilledCourse course;
    return course;
}

// Takes times in milliseconds and sorts the caller's vector in place. The middle element is used
// without averaging: index 2 of five values, and also index 2 of four, the upper of the two middle
// ones. Without any times no counter is set.
void recordMedian(benchmark::State& state, std::vector<double>& times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
}

void BM_LoadCourseIntoTheRecords(benchmark::State& state)
{
    FilledCourse& course = filled();
    if (!course.error.empty()) {
        state.SkipWithError(course.error.c_str());
        return;
    }
    // One store serves all iterations, so each timed run loads again into the same object instead
    // of a new one.
    auto store = course.storeOf();
    std::vector<double> times;
    for (auto _ : state) {
        // The clock is read right around the load, so checking the counts afterwards is not timed.
        // SetIterationTime expects seconds, while the median is kept in milliseconds.
        auto before = std::chrono::steady_clock::now();
        auto ok = load(course.loop, *store);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        // Comparing the counts with the generated ones keeps a load that reports success but
        // brought in too few or too many lessons or tests from being timed as a good one.
        if (ok != true || store->getLessonCount() != kLessons || store->getQuizCount() != kQuizzes) {
            state.SkipWithError("a load failed");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    recordMedian(state, times);
    state.counters["lessons"] = store->getLessonCount();
    state.counters["tests"] = store->getQuizCount();
    state.counters["curriculum"] = static_cast<double>(store->getCurriculum().size());
    // The local pointer is released before the shared instance is destroyed, so this function does
    // not keep the store alive.
    store.reset();
    qv::CourseConfigData::destroyInstance();
}

// Binds one statement's values in order.
bool bindAll(sqlite3_stmt* stmt, const std::vector<qv::platform::SqlValue>& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers its parameters from 1, the vector from 0.
        int index = static_cast<int>(i + 1);
        // Picks the bind call from the type held in the variant; whatever is not null, integer,
        // double or string is bound as a blob. Text and blobs are bound as SQLITE_STATIC without a
        // copy, so the values must stay in place until the statement is finalized.
        int rc = std::visit(
            [&](const auto& v) -> int {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::nullptr_t>)
                    return sqlite3_bind_null(stmt, index);
                else if constexpr (std::is_same_v<V, std::int64_t>)
                    return sqlite3_bind_int64(stmt, index, v);
                else if constexpr (std::is_same_v<V, double>)
                    return sqlite3_bind_double(stmt, index, v);
                else if constexpr (std::is_same_v<V, std::string>)
                    return sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
                else
                    return sqlite3_bind_blob64(stmt, index, v.data(), v.size(), SQLITE_STATIC);
            },
            params[i]);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// The baseline: the load's statements on the same two files, through the C
// API on this thread, every column of every row read by its type; no
// records are made. rows counts what both read.
void BM_BareSelectOfTheSameRows(benchmark::State& state)
{
    FilledCourse& course = filled();
    if (!course.error.empty()) {
        state.SkipWithError(course.error.c_str());
        return;
    }
    // A database file with the statements to run on it. Position in files matters: handles is
    // filled in the same order, and index f picks from both.
    struct File {
        std::filesystem::path path;
        std::vector<qv::SQLiteStatement> statements;
    };
    // The course database supplies its own load statements, parameters included. The second entry
    // starts without any and gets the texts of CONFIG_DATA just below, through files[1].
    std::vector<File> files{{course.folder.path / "storage" / course.db->getDBFileName(),
                                course.db->courseConfigStatements()},
        {course.folder.path / "storage" / course.downloads->getDBFileName(), {}}};
    for (auto text : qv::QueriesDL::CONFIG_DATA)
        files[1].statements.emplace_back(std::string(text));
    std::vector<sqlite3*> handles;
    for (const auto& file : files) {
        sqlite3* db = nullptr;
        // Opened read-only beside the connections the filled course still holds, so this side
        // cannot change the files, and a missing file is an error instead of being created empty.
        if (sqlite3_open_v2(file.path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed
            // as well; closing null does nothing.
            sqlite3_close_v2(db);
            state.SkipWithError("a file did not open");
            return;
        }
        handles.push_back(db);
    }
    std::vector<double> times;
    std::int64_t rows = 0, bytes = 0;
    for (auto _ : state) {
        auto before = std::chrono::steady_clock::now();
        // Reset on every pass, so the counter reports the rows of one load and not the sum over
        // the iterations. bytes is left to grow, as it only gives the values read a use.
        rows = 0;
        for (size_t f = 0; f < files.size(); ++f)
            for (const auto& statement : files[f].statements) {
                // Preparing and finalizing are inside the timed span, so the baseline pays for
                // parsing every statement in each pass.
                sqlite3_stmt* stmt = nullptr;
                if (sqlite3_prepare_v2(handles[f], statement.sql().c_str(), -1, &stmt, nullptr) != SQLITE_OK
                    || !bindAll(stmt, statement.params())) {
                    // Also right when the prepare itself failed: stmt is null then, and finalizing
                    // null does nothing.
                    sqlite3_finalize(stmt);
                    state.SkipWithError("a statement failed");
                    break;
                }
                while (sqlite3_step(stmt) == SQLITE_ROW) {
                    ++rows;
                    // Each value is read in its stored type, so SQLite does not convert it. For
                    // text the pointer is fetched before the length, so the length is that of the
                    // UTF-8 form just returned. Nulls and blobs are passed over.
                    for (int i = 0, n = sqlite3_column_count(stmt); i < n; ++i)
                        switch (sqlite3_column_type(stmt, i)) {
                        case SQLITE_INTEGER:
                            bytes += sqlite3_column_int64(stmt, i) & 1;
                            break;
                        case SQLITE_FLOAT:
                            bytes += sqlite3_column_double(stmt, i) > 0;
                            break;
                        case SQLITE_TEXT:
                            benchmark::DoNotOptimize(sqlite3_column_text(stmt, i));
                            bytes += sqlite3_column_bytes(stmt, i);
                            break;
                        default:
                            break;
                        }
                }
                sqlite3_finalize(stmt);
            }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    // Makes the sum count as used, so the compiler cannot drop the column reads that feed it.
    benchmark::DoNotOptimize(bytes);
    for (sqlite3* db : handles)
        sqlite3_close_v2(db);
    recordMedian(state, times);
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

// Manual time makes the library report the spans given to SetIterationTime instead of its own
// clock, so both benchmarks are measured by the same steady_clock readings as median_ms.
BENCHMARK(BM_LoadCourseIntoTheRecords)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BareSelectOfTheSameRows)->Unit(benchmark::kMillisecond)->UseManualTime();
