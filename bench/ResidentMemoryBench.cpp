// Resident memory of the application, headless on the manual clock against
// the course server in the same process on loopback (with QV_MEMORY_WINDOW,
// the frames shown in a real window under X), at places a student reaches by
// taps: the student selector at login, her home (ProgramClips runs), lesson 1
// open from the lesson book, and the textbook's reader open from the home. Each
// iteration runs in a process of its own (this program started again, which
// goes to the place itself), which reports its /proc/self/status figures and
// ends.
//
// The fixture loads only the clip files its roads use; the ProgramClips
// runs load the clip library as the program does at start, for the
// program's own figures (bench/ResidentMemory.sh measures the program
// itself at login).
//
// The baseline, BM_Resident_EmptyShell, is the same process shape without
// the application: the test fixture with its clips loaded, the server
// running, the device prepared, the sound system and the platform shell
// with an empty stage, its loop run 5 s on the manual clock. What the
// application holds is a figure minus the baseline's; the server's share is
// in both.
//
// Counters (MiB): rss (VmRSS), anon (RssAnon: the heap and the pixel
// buffers), file (RssFile: the mapped program, libraries and fonts), peak
// (VmHWM, from the application's start). Run from the repository
// (QV_SOURCE_DIR=$PWD) with --benchmark_repetitions=3 or more. With
// QV_MEMORY_IN_PROCESS set, one benchmark (--benchmark_filter) runs in this
// process, for a heap profiler.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "EbookFixture.h"
#include "LessonRoadKit.h"
#include "ebook/main/EBook.h"
#include "model/sqlite/StudentPassword.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/utils/TextbookPageFiles.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/main/Ebook4View.h"
#include "TextbookKit.h"
#include "components/PageHeader/PageHeaderUI.h"
#include "components/PageHeader/StudentPageHeader.h"
#include "components/gradebookLists/ContentAbstractList.h"
#include "components/gradebookLists/GradebookExt.h"
#include "components/gradebookLists/GradebookLessonsList.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/gradebook/StudentGradebookView.h"
#include "views/screens/lessonSelector/LessonSelectView.h"
#include "views/screens/lessonSelector/LessonSelectorScreen.h"
#include "views/LessonView.h"
#include "platform/shell/SdlHost.h"
#include "views/screens/components/lesson/UI/LessonUI.h"

using namespace qv;
using namespace qv::lessonroadtest;

namespace {

struct Resident {
    double rss = 0, anon = 0, file = 0, peak = 0;
};

Resident readStatus()
{
    Resident r;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        double kb = 0;
        if (!(fields >> key >> kb))
            continue;
        const double mib = kb / 1024.0;
        if (key == "VmRSS:")
            r.rss = mib;
        else if (key == "RssAnon:")
            r.anon = mib;
        else if (key == "RssFile:")
            r.file = mib;
        else if (key == "VmHWM:")
            r.peak = mib;
    }
    return r;
}

enum class Place { EmptyShell, Login, Home, Lesson, Reader };

// The fixture hashes passwords at a cheap cost, and the device it prepares
// holds such hashes. The program's cost is what makes its peak: the stored
// hashes go, so that the account download hashes each password again at the
// program's cost and the sign-in checks it at that cost, as on a family's device.
void forgetStoredHashes(const fs::path& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "UPDATE student SET password = ''", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void atTheProgramsHashCost(const fs::path& dir)
{
    StudentPassword::resetLimits();
    forgetStoredHashes(dir / "storage" / "qv_PC.db");
}

// With QV_MEMORY_SMAPS=DIR, the process's mappings at a place go to
// DIR/NAME.smaps, to see which mapping holds the memory.
void keepSmaps(const std::string& name)
{
    const char* dir = std::getenv("QV_MEMORY_SMAPS");
    if (!dir)
        return;
    std::ifstream in("/proc/self/smaps");
    std::ofstream(fs::path(dir) / (name + ".smaps")) << in.rdbuf();
    // And the heap's own account of its arenas: what is in use, what is free.
    if (FILE* out = std::fopen((fs::path(dir) / (name + ".malloc.xml")).c_str(), "w")) {
        malloc_info(0, out);
        std::fclose(out);
    }
}

const char* nameOf(Place place)
{
    switch (place) {
    case Place::EmptyShell: return "empty";
    case Place::Login: return "login";
    case Place::Home: return "home";
    case Place::Lesson: return "lesson1";
    case Place::Reader: return "reader";
    }
    return "place";
}

class MemoryRun : public LessonRoadE2E {
public:
    void TestBody() override {}
    void TearDown() override
    {
        if (_presenter)
            loop.removeFrameListener(_presenter);
        _presenter = 0;
        _window.reset();
        LessonRoadE2E::TearDown();
    }

    // Walks to the place; an empty string, or what went wrong. With
    // asTheProgram, the clips are loaded the program's way first, rather
    // than the few files the fixture loads.
    std::string reach(Place place, bool asTheProgram)
    {
        if (asTheProgram)
            if (auto error = qv::testing::loadClipsAsTheProgram(); !error.empty())
                return error;
        SetUp();
        if (::testing::Test::HasFailure())
            return "the fixture did not set up";
        atTheProgramsHashCost(dir);
        if (const char* keep = std::getenv("QV_MEMORY_KEEP_DEVICE"))
            return keepTheDevice(keep);
        const char* root = std::getenv("QV_SOURCE_DIR");
        fs::copy(fs::path(root ? root : ".") / "package" / "ebook", dir / "package" / "ebook",
                 fs::copy_options::recursive);
        // In a window (under X), as the program shows its frames.
        if (std::getenv("QV_MEMORY_WINDOW")) {
            _window = std::make_unique<platform::SdlHost>(*shell, 960, 550);
            if (!_window->open())
                return "no window: " + _window->error();
            _presenter = loop.addFrameListener([this] { _window->present(); });
        }
        // The peak from the application's start on, without the device's preparation.
        std::ofstream("/proc/self/clear_refs") << "5";
        if (place == Place::EmptyShell) {
            pass(5000);
            return "";
        }
        startToSelector();
        if (::testing::Test::HasFailure())
            return "the selector was not reached";
        if (place == Place::Login)
            return "";
        if (place == Place::Reader && !bookDownloaded())
            return "the textbook was not downloaded";
        signInAsAnn();
        if (::testing::Test::HasFailure())
            return "Ann did not reach her home";
        if (place == Place::Home) {
            pass(2000);
            return "";
        }
        if (place == Place::Lesson) {
            openLessonOneFromTheBook();
            return ::testing::Test::HasFailure() ? "lesson 1 did not open" : "";
        }
        auto home = view()->getMainMenuView();
        tap(*home->getScreenMainMenu()->part("btnEbook"));
        if (!settle([&] { return readerShown(); }, 30000, 10))
            return "the reader did not open";
        pass(500);
        return "";
    }

private:
    std::unique_ptr<platform::SdlHost> _window;

    // The set-up device and the server's folder copied to KEEP (storage/,
    // server/ and the server's url in url), for the real program to be run
    // there against course-server (bench/ResidentPlaces.sh).
    std::string keepTheDevice(const fs::path& keep)
    {
        std::error_code ec;
        fs::remove_all(keep, ec);
        fs::create_directories(keep);
        fs::copy(dir / "storage", keep / "storage", fs::copy_options::recursive, ec);
        if (!ec)
            fs::copy(server->dir(), keep / "server", fs::copy_options::recursive, ec);
        if (ec)
            return "the device was not kept: " + ec.message();
        std::ofstream(keep / "url") << server->url() << '\n';
        return "";
    }
    platform::RunLoop::FrameListenerId _presenter = 0;

    bool bookDownloaded()
    {
        const auto names = ebook::TextbookPageFiles::namesOf(ebook::test::sampleDescription());
        return settle(
            [&] {
                if (!model()->ebookAvailable)
                    return false;
                for (const auto& n : names)
                    if (!fs::exists(dir / "storage" / "ebook" / n))
                        return false;
                return true;
            },
            180000, 10);
    }

    bool readerShown() const
    {
        auto page = view() ? view()->activeViewAs<Ebook4View>() : nullptr;
        auto* book = page && page->eBook() ? page->eBook().get() : nullptr;
        auto* state = book && book->models() ? book->models()->getAppModel() : nullptr;
        auto* views = book ? dynamic_cast<ebook::ReaderViews*>(book->views()) : nullptr;
        return views && views->home() && state && state->isLaunched() && !popups()->showingLoading();
    }
};

// Ann's rounds from her home: the reader, home, lesson 1, home, the
// gradebook, home, twenty times in one process, each screen left with its
// Back; the resident memory after each round, back at the home.
class RoundsRun : public qv::ebooktest::TextbookRoadE2E {
public:
    void TestBody() override {}
    void TearDown() override { TextbookRoadE2E::TearDown(); }

    // Each round's figures after it, or what went wrong.
    std::string run(int rounds, std::vector<Resident>* out)
    {
        if (auto error = qv::testing::loadClipsAsTheProgram(); !error.empty())
            return error;
        SetUp();
        if (::testing::Test::HasFailure())
            return "the fixture did not set up";
        atTheProgramsHashCost(dir);
        // In a window (under X): the shell's frames shown in a real one, as the program shows them.
        std::unique_ptr<platform::SdlHost> window;
        platform::RunLoop::FrameListenerId presenter = 0;
        if (std::getenv("QV_MEMORY_WINDOW")) {
            window = std::make_unique<platform::SdlHost>(*shell, 960, 550);
            if (!window->open())
                return "no window: " + window->error();
            presenter = loop.addFrameListener([&window] { window->present(); });
        }
        struct Unhook {
            platform::RunLoop& loop;
            platform::RunLoop::FrameListenerId id;
            ~Unhook() { if (id) loop.removeFrameListener(id); }
        } unhook{loop, presenter};
        std::ofstream("/proc/self/clear_refs") << "5";
        startToSelector();
        untilTheBookIsDownloaded();
        signInAsAnn();
        if (::testing::Test::HasFailure())
            return "Ann did not reach her home";
        for (int round = 1; round <= rounds; ++round) {
            if (auto error = oneRound(round); !error.empty())
                return "round " + std::to_string(round) + ": " + error;
            out->push_back(readStatus());
            const Resident& r = out->back();
            std::fprintf(stderr, "round %2d  home rss %.1f  anon %.1f  file %.1f  peak %.1f  |  reader rss %.1f  lesson 1 rss %.1f\n",
                         round, r.rss, r.anon, r.file, r.peak, _reader.rss, _lesson.rss);
        }
        return "";
    }

private:
    Resident _reader, _lesson;
    bool atHome() const { return view()->getMainMenuView() != nullptr && !popups()->showingLoading(); }
    std::string oneRound(int round)
    {
        // The reader, its tutorials closed on the first opening; Back.
        openFromTheHome();
        if (round == 1)
            openTheFirstLesson();
        _reader = readStatus();
        keepSmaps("round" + std::to_string(round) + "-reader");
        leaveWithBack();
        if (::testing::Test::HasFailure() || !settle([&] { return atHome(); }, 10000, 10))
            return "the reader did not take Ann home";
        pass(1000);
        // Lesson 1 from the book; the lesson's Back, then the book's.
        openLessonOneFromTheBook();
        if (::testing::Test::HasFailure())
            return "lesson 1 did not open";
        auto* ui = lessonScreen()->lessonViewUI();
        if (!ui || !ui->backBtn())
            return "the lesson shows no Back";
        _lesson = readStatus();
        keepSmaps("round" + std::to_string(round) + "-lesson1");
        // Back takes taps once the lesson's entrance has played.
        const auto& back = *ui->backBtn();
        if (!settle([&] { return landsOn(back, middleOf(back)) && !lessonScreen()->isUsingEffect() && !TimerLock::isLocked(); }, 10000, 10))
            return "the lesson's Back takes no tap: " + nameAt(middleOf(back));
        tap(back);
        if (!settle([&] { return !view()->isLessonView() && !popups()->showingLoading(); }, 20000, 10))
            return "the lesson did not close (lesson " + std::to_string(view()->isLessonView()) + ", loading " +
                   std::to_string(popups()->showingLoading()) + ")\n" + tail();
        pass(1000);
        auto select = view()->activeViewAs<LessonSelectView>();
        if (!select || !select->getScreenLessonSelector() || !select->getScreenLessonSelector()->header())
            return "the lesson book was not shown again";
        tap(*select->getScreenLessonSelector()->header()->getLeftButton());
        if (!settle([&] { return atHome(); }, 10000, 10))
            return "the lesson book did not take Ann home";
        pass(1000);
        // The gradebook's overview; Back.
        tap(*view()->getMainMenuView()->getScreenMainMenu()->part("btnGradebook"));
        auto gradebook = [&] {
            auto page = view()->activeViewAs<StudentGradebookView>();
            return page ? page->getGradebookScreen() : nullptr;
        };
        if (!settle(
                [&] {
                    auto s = gradebook();
                    auto* ext = s ? s->overview() : nullptr;
                    auto list = ext && ext->lessonsList() ? ext->lessonsList()->contentList() : nullptr;
                    return list && list->created() && !popups()->showingLoading();
                },
                60000, 10))
            return "the gradebook did not open";
        pass(1200);
        tap(*gradebook()->header()->getLeftButton());
        if (!settle([&] { return atHome(); }, 10000, 10))
            return "the gradebook did not take Ann home";
        pass(1500);
        return "";
    }
};

// Each place is measured in a process of its own that starts as this
// program does (exec, not fork) and goes there itself: a forked child shares
// the pages the parent had touched of the program and its libraries, and its
// VmRSS counts only those it touches again, 17-19 MiB short of a program
// that holds the place. The child is this program again, its first argument
// naming what to run and the pipe to write its figures to.
constexpr const char* CHILD_FLAG = "--qv-memory-child";

// Runs this program as a child with the arguments after the flag; what it
// wrote, or empty.
std::string runChild(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0)
        return "error no pipe";
    const pid_t pid = fork();
    if (pid < 0)
        return "error no fork";
    if (pid == 0) {
        close(fds[0]);
        std::vector<std::string> all{"resident_memory_bench", CHILD_FLAG, std::to_string(fds[1])};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

bool placeOf(const std::string& name, Place* out)
{
    for (Place p : {Place::EmptyShell, Place::Login, Place::Home, Place::Lesson, Place::Reader})
        if (name == nameOf(p)) {
            *out = p;
            return true;
        }
    return false;
}

// The child's side: reaches the place (or runs the rounds) in this process
// and writes "ok FIGURES..." or "error WHY" to the pipe.
int childMain(int fd, const std::string& what, bool asTheProgram)
{
    std::ostringstream s;
    if (what == "rounds") {
        const char* n = std::getenv("QV_MEMORY_ROUNDS");
        const int rounds = n ? std::max(2, std::atoi(n)) : 20;
        std::vector<Resident> figures;
        RoundsRun run;
        const std::string error = run.run(rounds, &figures);
        run.TearDown();
        if (error.empty()) {
            s << "ok";
            for (const auto& r : figures)
                s << ' ' << r.rss << ' ' << r.anon << ' ' << r.file << ' ' << r.peak;
        } else {
            s << "error " << error;
        }
    } else {
        Place place;
        if (!placeOf(what, &place)) {
            s << "error no place " << what;
        } else {
            MemoryRun run;
            const std::string failed = run.reach(place, asTheProgram);
            if (failed.empty()) {
                const Resident r = readStatus();
                keepSmaps(nameOf(place));
                s << "ok " << r.rss << ' ' << r.anon << ' ' << r.file << ' ' << r.peak;
            } else {
                s << "error " << failed;
            }
            run.TearDown();
        }
    }
    s << '\n';
    const std::string line = s.str();
    [[maybe_unused]] const auto written = write(fd, line.data(), line.size());
    close(fd);
    // The process ends without the rest of the program's exit.
    _exit(0);
}

// The place reached in a fresh process; its figures, or an error.
bool measureInChild(Place place, bool asTheProgram, Resident* out, std::string* error)
{
    // For a heap profiler, which follows no child: the place reached in this process, once.
    if (std::getenv("QV_MEMORY_IN_PROCESS")) {
        MemoryRun run;
        *error = run.reach(place, asTheProgram);
        *out = readStatus();
        keepSmaps(nameOf(place));
        run.TearDown();
        return error->empty();
    }
    const std::string text = runChild({nameOf(place), asTheProgram ? "program" : "fixture"});
    std::istringstream in(text);
    std::string word;
    in >> word;
    if (word == "ok" && (in >> out->rss >> out->anon >> out->file >> out->peak))
        return true;
    *error = text.empty() ? "the measuring process ended without a figure" : text;
    return false;
}

void runPlace(benchmark::State& state, Place place, bool asTheProgram = false)
{
    Resident r;
    std::string error;
    // The first run draws the sample content into files that the later ones
    // reuse, and keeps the freed heap of it: one run unmeasured first.
    static bool warm = false;
    if (!warm && !std::getenv("QV_MEMORY_IN_PROCESS")) {
        warm = true;
        measureInChild(Place::EmptyShell, false, &r, &error);
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!measureInChild(place, asTheProgram, &r, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["rss"] = r.rss;
    state.counters["anon"] = r.anon;
    state.counters["file"] = r.file;
    state.counters["peak"] = r.peak;
}

// The rounds in a child process (in this one with QV_MEMORY_IN_PROCESS):
// round 2's and round 20's figures, and the growth between them.
void BM_Resident_Rounds(benchmark::State& state)
{
    constexpr int ROUNDS = 20;
    const int rounds = std::getenv("QV_MEMORY_ROUNDS") ? std::max(2, std::atoi(std::getenv("QV_MEMORY_ROUNDS"))) : ROUNDS;
    std::vector<Resident> figures;
    std::string error;
    auto measure = [&] {
        RoundsRun run;
        error = run.run(rounds, &figures);
        run.TearDown();
    };
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (std::getenv("QV_MEMORY_IN_PROCESS")) {
            measure();
        } else {
            const std::string text = runChild({"rounds", "program"});
            std::istringstream in(text);
            std::string word;
            in >> word;
            if (word != "ok")
                error = text.empty() ? "the measuring process ended without a figure" : text;
            for (Resident r; in >> r.rss >> r.anon >> r.file >> r.peak;)
                figures.push_back(r);
        }
        if (!error.empty() || figures.size() < 2) {
            state.SkipWithError(error.empty() ? "too few rounds" : error.c_str());
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    const Resident& second = figures[1];
    const Resident& last = figures.back();
    state.counters["rss_round2"] = second.rss;
    state.counters["rss_last"] = last.rss;
    state.counters["growth"] = last.rss - second.rss;
    state.counters["anon_growth"] = last.anon - second.anon;
    state.counters["peak"] = last.peak;
}

void BM_Resident_EmptyShell(benchmark::State& state) { runPlace(state, Place::EmptyShell); }
void BM_Resident_Login(benchmark::State& state) { runPlace(state, Place::Login); }
void BM_Resident_Lesson(benchmark::State& state) { runPlace(state, Place::Lesson); }
void BM_Resident_Reader(benchmark::State& state) { runPlace(state, Place::Reader); }
void BM_Resident_ProgramClips_Login(benchmark::State& state) { runPlace(state, Place::Login, true); }
void BM_Resident_ProgramClips_Home(benchmark::State& state) { runPlace(state, Place::Home, true); }
void BM_Resident_ProgramClips_Lesson(benchmark::State& state) { runPlace(state, Place::Lesson, true); }
void BM_Resident_ProgramClips_Reader(benchmark::State& state) { runPlace(state, Place::Reader, true); }

} // namespace

BENCHMARK(BM_Resident_EmptyShell)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_Login)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_Lesson)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_Reader)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_ProgramClips_Login)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_ProgramClips_Home)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_ProgramClips_Lesson)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Resident_ProgramClips_Reader)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(BM_Resident_Rounds)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (argc >= 5 && std::string(argv[1]) == CHILD_FLAG)
        return childMain(std::atoi(argv[2]), argv[3], std::string(argv[4]) == "program");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
