// Loading a course of 118 lessons and 59 tests, with their lesson, practice,
// test, lecture and Bonus Round problems, from the two databases into the
// course records: the start-up path of every run after the first. The
// tables are filled once, through the course database's own saves, and the
// first load (which writes the download states) runs outside the timing.
// median_ms is the median of the timed loads.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CourseDatabaseKit.h"
#include "constants/Config.h"
#include "constants/ConfigTables.h"
#include "model/data/TableData.h"
#include "model/sqlite/DownloadStatusUpdater.h"
#include "model/sqlite/DownloadsDatabase.h"
#include "model/sqlite/LocalDatabase.h"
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
constexpr int kQuizzes = 59;
constexpr int kLessonProblems = 20;
constexpr int kPracticeProblems = 5;
constexpr int kQuizProblems = 20;
constexpr int kLectureProblems = 3;
constexpr int kBonusRounds = 10;
constexpr int kBonusProblems = 5;

std::string padded(int n, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, n);
    return text;
}

std::string lessonLti(int l) { return "QV.PC.L" + padded(l, 3); }
std::string quizLti(int q) { return "QV.PC.Q" + padded(q, 2); }

// The course's tables as the server sends them: "|"-separated rows in column order.
std::map<std::string, std::vector<std::string>> courseRows()
{
    std::map<std::string, std::vector<std::string>> rows;
    rows["course"] = {"1|Pre-Course|PC|QV.PC|12|" + std::to_string(kLessons) + "|" + std::to_string(kQuizzes) + "|" +
        std::to_string(kBonusRounds) + "|120.5|1|4.0.0|4.1.0|[2,1]"};
    rows["problemtypes_ps"] = {"1|TXT_NINPUT", "2|MC_NCHOICE", "3|MIX_MC_1INPUT"};
    rows["problemtypes_lc"] = {"1|LC_INPUT", "2|LC_CHOICE"};
    for (int l = 1; l <= kLessons; ++l) {
        int bonus = l % 12 == 0 ? l / 12 : 0;
        int quiz = l % 2 == 0 ? l / 2 : 0;
        rows["lesson"].push_back(std::to_string(l) + "|Lesson%20" + std::to_string(l) + "|1.5||" +
            std::to_string(bonus) + "|" + std::to_string(quiz) + "|" + std::to_string(kLectureProblems) + "|" +
            std::to_string(kPracticeProblems) + "|" + std::to_string(kLessonProblems) + "|" + lessonLti(l) + "|--|" +
            std::to_string((l - 1) / 10 + 1) + "|1|2");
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

std::optional<bool> load(qv::platform::RunLoop& loop, qv::CourseConfigData& store)
{
    std::optional<bool> result;
    store.loadAndNotify([&](bool ok) { result = ok; });
    loop.runUntil([&] { return result.has_value(); }, 60000);
    return result;
}

void BM_LoadCourseIntoTheRecords(benchmark::State& state)
{
    qv::Config::COURSE_ID = "PC";
    Folder folder;
    qv::platform::RunLoop loop;
    qv::platform::Storage storage({folder.path / "package", folder.path / "storage", folder.path / "cache"});
    auto db = std::make_shared<qv::LocalDatabase>(storage);
    auto downloads = std::make_shared<qv::DownloadsDatabase>(storage);
    for (qv::Database* each : {static_cast<qv::Database*>(db.get()), static_cast<qv::Database*>(downloads.get())}) {
        if (!waitForEvent(loop, *each, qv::Database::EVENT_DATABASE_INITIALIZED, qv::Database::EVENT_DATABASE_ERROR_INIT,
                [&] { each->init(); })) {
            state.SkipWithError("a database did not open");
            return;
        }
    }
    auto success = qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_SUCCESS;
    auto fail = qv::LocalDatabase::EVENT_SAVE_CONFIG_TABLE_FAIL;
    if (!waitForEvent(loop, *db, success, fail, [&] { db->rebuildConfigTables(); })) {
        state.SkipWithError("the configuration tables were not made");
        return;
    }
    auto rows = courseRows();
    for (auto name : qv::ConfigTables::all) {
        qv::TableData table = tableOf(name, rows[std::string(name)]);
        if (!waitForEvent(loop, *db, success, fail, [&] { db->saveTable(table); })) {
            state.SkipWithError("a table was not saved");
            return;
        }
    }

    qv::DownloadStatusUpdater queue(downloads);
    qv::CourseConfigData::destroyInstance();
    auto store = qv::CourseConfigData::getInstance();
    store->setLocalDB(db);
    store->setDownloadsDB(downloads);
    store->setStatusQueue(&queue);
    store->setOnlineCheck([] { return false; });
    // The first load writes the download states and the textbook pages.
    if (load(loop, *store) != true) {
        state.SkipWithError("the first load failed");
        return;
    }
    loop.runUntil([&] { return !queue.busy() && queue.waiting() == 0; }, 60000);

    std::vector<double> times;
    for (auto _ : state) {
        auto before = std::chrono::steady_clock::now();
        auto ok = load(loop, *store);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (ok != true || store->getLessonCount() != kLessons || store->getQuizCount() != kQuizzes) {
            state.SkipWithError("a load failed");
            break;
        }
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2];
    }
    state.counters["lessons"] = store->getLessonCount();
    state.counters["tests"] = store->getQuizCount();
    state.counters["curriculum"] = static_cast<double>(store->getCurriculum().size());
    store.reset();
    qv::CourseConfigData::destroyInstance();
}

} // namespace

BENCHMARK(BM_LoadCourseIntoTheRecords)->Unit(benchmark::kMillisecond)->UseManualTime();
