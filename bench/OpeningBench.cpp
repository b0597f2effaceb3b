// The gradebook and the textbook opened from Ann's home, on the real clock at
// the program's 24 frames a second: the whole application as the test kits
// build it, headless, against the course server in this process on loopback.
// One iteration taps the home's tile and ends at the first usable frame; the
// screen is then left with its Back, outside the timing.
//   BM_OpenGradebook  ends when the overview's table is laid out with its rows
//                     shown and nothing (no loading animation) lies over it.
//   BM_OpenTextbook   ends when the reader is launched, its view shown and
//                     nothing lies over it.
//
// The baselines run, on the same kind of loop, only the timers that each
// road must wait for, chained as the road chains them:
//   BM_GradebookTimersAlone
//     the home's 500 ms before the gradebook opens (StudentHomeRoad::OPEN_DELAY_MS),
//     the database's 50 ms pause after a high-priority statement, which the
//       report card's first query meets behind the key read
//       (Database::HIGH_PRIORITY_PAUSE),
//     the grade upload's 100 ms between answers and views
//       (GradeData::DEFAULT_INTERCALL_DELAY_MS), which the gradebook's
//       synchronisation with the server runs first,
//     the row store's first parse tick, one period of 1000/24 ms
//       (GradebookItemsEntity::TICK_MS); the rows are then laid out at once:
//   about 692 ms, and the server's answers in between.
//   BM_TextbookTimersAlone
//     the textbook road's 500 ms before the reader's screen is pushed
//       (EbookRoad::OPEN_DELAY_MS),
//     the reader view's show(0.1) once launched (a delayed call on the
//       stage's frames):
//   about 600 ms on the frame grid.
// The reader's search, not timed here, also keeps its wait: 50 ms before each
// slice, the first one included (BookSearcher::TICK).
//
// Run from the repository (QV_SOURCE_DIR=$PWD) with --benchmark_repetitions=3
// or more.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "LessonRoadKit.h"
#include "controllers/EbookRoad.h"
#include "controllers/StudentHomeRoad.h"
#include "ebook/utils/BookSearcher.h"
#include "ebook/main/EBook.h"
#include "ebook/controller/EBookController.h"
#include "ebook/model/EBookModel.h"
#include "ebook/main/Ebook4View.h"
#include "ebook/view/NavigationSimplified.h"
#include "ebook/view/ReaderHome.h"
#include "ebook/view/ReaderViews.h"
#include "ebook/view/TutorialsScreen.h"
#include "model/sqlite/Database.h"
#include "model/submodels/GradeData.h"
#include "platform/core/Clock.h"
#include "platform/tween/Tweener.h"
#include "components/gradebookLists/ContentAbstractList.h"
#include "components/gradebookLists/GradebookExt.h"
#include "components/gradebookLists/GradebookItemsEntity.h"
#include "components/gradebookLists/GradebookLessonsList.h"
#include "views/screens/gradebook/GradebookScreen.h"
#include "views/screens/gradebook/StudentGradebookView.h"

using namespace qv;

namespace {

namespace fs = std::filesystem;

class OpeningDevice : public lessonroadtest::LessonRoadE2E {
public:
    OpeningDevice() : LessonRoadE2E(std::make_shared<platform::RealClock>()) {}
    void TestBody() override {}

    // Ann signed in at her home, the textbook downloaded; false when a step failed.
    bool prepare(std::string* error)
    {
        SetUp();
        if (::testing::Test::HasFailure())
            return fail(error, "the fixture did not set up");
        const char* root = std::getenv("QV_SOURCE_DIR");
        for (const char* folder : {"ebook", "answers"})
            fs::copy(fs::path(root ? root : ".") / "package" / folder, dir / "package" / folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        startToSelector();
        if (::testing::Test::HasFailure())
            return fail(error, "the selector did not come");
        if (!settle([&] { return model()->ebookAvailable; }, 120000))
            return fail(error, "the textbook was not downloaded");
        signInAsAnn();
        if (::testing::Test::HasFailure())
            return fail(error, "Ann did not reach her home");
        pass(2000);
        return true;
    }

    ~OpeningDevice() override { TearDown(); }

    // Ms from the tile's tap to the first usable frame; none on failure.
    std::optional<double> open(const char* tile, const std::function<bool()>& usable, std::string* error)
    {
        auto home = view()->getMainMenuView();
        auto part = home && home->getScreenMainMenu() ? home->getScreenMainMenu()->part(tile) : nullptr;
        if (!part) {
            fail(error, std::string("no tile ") + tile + " on the home");
            return std::nullopt;
        }
        const auto t0 = std::chrono::steady_clock::now();
        tap(*part, false);
        bool reached = false;
        const auto check = loop.setInterval(2, [&] {
            if (usable()) {
                reached = true;
                loop.quit();
            }
        });
        const auto timeout = loop.setTimeout(30000, [&] { loop.quit(); });
        loop.run();
        loop.clearTimer(check);
        loop.clearTimer(timeout);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!reached) {
            fail(error, std::string("the screen of ") + tile + " did not become usable; " + tail());
            return std::nullopt;
        }
        return ms;
    }

    std::shared_ptr<GradebookScreen> gradebook() const
    {
        auto page = view() ? view()->activeViewAs<StudentGradebookView>() : nullptr;
        return page ? page->getGradebookScreen() : nullptr;
    }
    bool gradebookUsable() const
    {
        auto s = gradebook();
        auto* ext = s ? s->overview() : nullptr;
        auto list = ext && ext->lessonsList() ? ext->lessonsList()->contentList() : nullptr;
        return list && list->created() && !list->shownViews().empty() && !popups()->showingLoading();
    }
    ebook::ReaderViews* reader() const
    {
        auto page = view() ? view()->activeViewAs<Ebook4View>() : nullptr;
        auto* book = page && page->eBook() ? page->eBook().get() : nullptr;
        return book ? dynamic_cast<ebook::ReaderViews*>(book->views()) : nullptr;
    }
    ebook::EBookModel* appState() const
    {
        auto page = view() ? view()->activeViewAs<Ebook4View>() : nullptr;
        auto* book = page && page->eBook() ? page->eBook().get() : nullptr;
        return book && book->models() ? book->models()->getAppModel() : nullptr;
    }
    bool textbookUsable() const
    {
        auto* state = appState();
        auto* r = reader();
        return r && r->home() && r->home()->visible() && state && state->isLaunched() && !popups()->showingLoading();
    }

    bool backHome(std::string* error)
    {
        pass(1500); // the entrance's tweens end before Back is tapped
        if (auto s = gradebook()) {
            tap(*s->header()->getLeftButton(), false);
        } else if (auto* r = reader()) {
            // The first opening shows the contents' tutorial over the book: GOT IT on each page.
            for (int i = 0; i < 6 && appState() && appState()->getOverlay().starts_with("tutorial"); ++i) {
                tap(*r->tutorials()->button(), false);
                pass(500);
            }
            tap(*r->home()->navigation()->button("back")->clip, false);
        }
        if (!settle([&] { return view()->getMainMenuView() != nullptr && !popups()->showingLoading(); }, 10000))
            return fail(error, "Back did not bring the home");
        pass(1500);
        return true;
    }

private:
    static bool fail(std::string* error, const std::string& text)
    {
        if (error && error->empty())
            *error = text;
        return false;
    }
};

std::unique_ptr<OpeningDevice> theDevice;
std::string theDeviceError;

void runOpening(benchmark::State& state, const char* tile, bool (OpeningDevice::*usable)() const)
{
    if (!theDevice && theDeviceError.empty()) {
        theDevice = std::make_unique<OpeningDevice>();
        if (!theDevice->prepare(&theDeviceError) && theDeviceError.empty())
            theDeviceError = "the device was not prepared";
    }
    if (!theDeviceError.empty()) {
        state.SkipWithError(theDeviceError.c_str());
        return;
    }
    std::string error;
    for (auto _ : state) {
        auto ms = theDevice->open(tile, [usable] { return (theDevice.get()->*usable)(); }, &error);
        if (!ms || !theDevice->backHome(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(*ms / 1000.0);
    }
}

void BM_OpenGradebook(benchmark::State& state) { runOpening(state, "btnGradebook", &OpeningDevice::gradebookUsable); }
void BM_OpenTextbook(benchmark::State& state) { runOpening(state, "btnEbook", &OpeningDevice::textbookUsable); }

// Timers chained on a real-clock loop at 24 frames a second; the last step
// ends the run.
template <class Chain>
void timersAlone(benchmark::State& state, Chain&& chain)
{
    platform::RunLoop loop(std::make_shared<platform::RealClock>());
    loop.setFrameRate(24);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        chain(loop);
        loop.run();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

void BM_GradebookTimersAlone(benchmark::State& state)
{
    timersAlone(state, [](platform::RunLoop& loop) {
        loop.setTimeout(StudentHomeRoad::OPEN_DELAY_MS, [&loop] {
            loop.setTimeout(Database::HIGH_PRIORITY_PAUSE, [&loop] {
                loop.setTimeout(GradeData::DEFAULT_INTERCALL_DELAY_MS, [&loop] {
                    loop.setTimeout(static_cast<int64_t>(GradebookItemsEntity::TICK_MS), [&loop] { loop.quit(); });
                });
            });
        });
    });
}

void BM_TextbookTimersAlone(benchmark::State& state)
{
    // The delayed show runs on the loop's frames, as the reader's does.
    std::unique_ptr<platform::Tweener> tweener;
    timersAlone(state, [&tweener](platform::RunLoop& loop) {
        if (!tweener)
            tweener = std::make_unique<platform::Tweener>(loop);
        loop.setTimeout(EbookRoad::OPEN_DELAY_MS, [&loop, &tweener] {
            tweener->delayedCall(0.1, [&loop] { loop.quit(); });
        });
    });
}

} // namespace

BENCHMARK(BM_GradebookTimersAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenGradebook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextbookTimersAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenTextbook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    theDevice.reset();
    benchmark::Shutdown();
    return 0;
}
