/*
 * Writes small page movies and broken files to a temporary folder, then lets a MoviesLoader read
 * them through a Storage while the test turns the run loop. The callbacks set on the config before
 * the loader is built count successes, errors and progress, and the assertions compare these
 * counts with the loader's own records. A loader borrows the storage by plain pointer, so it ends
 * with the test body, before TearDown resets the storage. The last test needs no files and asks
 * the config alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ebook/utils/MoviesLoader.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/movie/MovieWriter.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/storage/Storage.h"

using namespace qv;
using namespace qv::ebook;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// The line is placed as static text so that StaticTextSnapshot can read it back from the loaded
// page, which ties a page's name to its own file's content.
std::string pageBytes(const std::string& line)
{
    MovieWriter w;
    w.setStage(768, 994, 24);
    auto& t = w.text("body", line, 600, 60);
    t.isStatic = true;
    auto& root = w.clip("Page");
    root.place("body").at(40, 40);
    w.setRoot("Page");
    return w.toBytes(false);
}

// Gives each test a folder of its own, so pages left by another run cannot change the counts.
struct PageLoading : ::testing::Test {
    fs::path base;
    RunLoop loop{std::make_shared<ManualClock>()};
    std::unique_ptr<Storage> storage;

    void SetUp() override
    {
        std::random_device rd;
        base = fs::temp_directory_path() / ("qv-ebook-pages-" + std::to_string(rd()));
        fs::create_directories(base / "storage/ebook");
        fs::create_directories(base / "package");
        storage = std::make_unique<Storage>(StorageFolders{base / "package", base / "storage", base / "cache"});
    }
    void TearDown() override
    {
        // The storage goes first, while its folders still exist.
        storage.reset();
        fs::remove_all(base);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a loader can list it. Binary mode keeps the movie bytes from newline translation.
        std::ofstream(base / "storage/ebook" / name, std::ios::binary) << bytes;
    }
    MoviesLoaderConfig config()
    {
        MoviesLoaderConfig c;
        c.id = "course-content";
        c.path = "ebook/";
        // Upper case although the files end in .swf: the type check ignores case.
        c.types = {"SWF"};
        return c;
    }
};

// 65 pages in batches of 30, one of them not a movie: the next batch starts only when the
// whole batch has ended, the bad page counts as done and is reported, and success comes once.
TEST_F(PageLoading, SixtyFivePagesInBatchesWithOneBadPage)
{
    // 13 lessons of 5 pages make the 65 files: two full batches of 30 and a last one of 5.
    for (int n = 1; n <= 13; ++n)
        for (int p = 1; p <= 5; ++p) {
            std::string stem = "Lesson" + std::to_string(n) + "_" + std::to_string(p);
            write(stem + ".swf", stem == "Lesson7_3" ? std::string("this is no movie") : pageBytes(stem + " f(x)"));
        }
    write("notes.txt", "not wanted");
    int successes = 0;
    int errors = 0;
    std::vector<std::pair<int, int>> progress; // pages done, loads still under way
    std::unique_ptr<MoviesLoader> loader;
    auto c = config();
    c.success = [&] { ++successes; };
    c.error = [&] { ++errors; };
    // Reads the loader through the captured pointer, which is filled only after the constructor
    // has returned, so this relies on no progress being reported from inside the constructor.
    c.progress = [&](double, int done, int) { progress.emplace_back(done, loader->inFlight()); };
    loader = std::make_unique<MoviesLoader>(c, storage.get());
    EXPECT_EQ(loader->getProgress(), 0);
    ASSERT_TRUE(loop.runUntil([&] { return successes > 0; }, 20000));
    // Another turn of the loop gives a second success the chance to show up before the count is
    // checked.
    loop.pump();

    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(loader->totalPages(), 65);
    EXPECT_TRUE(loader->isComplete());
    ASSERT_EQ(progress.size(), 65u);
    for (const auto& [done, flying] : progress) {
        // After 12 pages the first batch has 30 - 12 = 18 loads left, after 30 it has none, and
        // page 31 leaves 60 - 31 = 29. Starting the next batch early would give higher numbers.
        int batchEnd = done <= 30 ? 30 : done <= 60 ? 60 : 65;
        EXPECT_EQ(flying, batchEnd - done) << "after " << done << " pages";
    }
    ASSERT_EQ(loader->failedPages().size(), 1u);
    // Failures are keyed by the file name with its ending, while getMovie takes the name without
    // it.
    EXPECT_EQ(loader->failedPages().begin()->first, "Lesson7_3.swf");
    auto bad = loader->getMovie("Lesson7_3");
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->isFailed());
    EXPECT_FALSE(bad->getContentData());
    auto good = loader->getMovie("Lesson13_5");
    ASSERT_TRUE(good && good->isComplete());
    StaticTextSnapshot text(good->getContentData());
    EXPECT_EQ(text.text(), "Lesson13_5 f(x)");
    EXPECT_FALSE(loader->getMovie("notes"));
}

// An unreadable file, a folder without a wanted file and a folder that is not there:
// each load still ends, so the reader never waits for ever.
TEST_F(PageLoading, EveryLoadEndsEvenWithNothingToShow)
{
    write("Lesson1_1.swf", pageBytes("one"));
    // The link's target does not exist, so the folder lists the page but opening it fails.
    fs::create_symlink(base / "storage/ebook/gone.swf", base / "storage/ebook/Lesson1_2.swf");
    {
        int successes = 0;
        auto c = config();
        c.cascade = true;
        int most = 0;
        std::unique_ptr<MoviesLoader> loader;
        // The page just done no longer counts as in flight, so one is added for it; a highest
        // value of 1 means that no two loads ran side by side.
        c.progress = [&](double, int, int) { most = std::max(most, loader->inFlight() + 1); };
        c.success = [&] { ++successes; };
        loader = std::make_unique<MoviesLoader>(c, storage.get());
        ASSERT_TRUE(loop.runUntil([&] { return successes > 0; }, 5000));
        EXPECT_EQ(most, 1);
        EXPECT_TRUE(loader->getMovie("Lesson1_1")->isComplete());
        EXPECT_TRUE(loader->getMovie("Lesson1_2")->isFailed());
    }
    for (const std::string path : {"ebook/", "nothing-here/"}) {
        SCOPED_TRACE(path);
        // Clears the page and the dead link of the block above. The second path names a folder
        // that is not created at all.
        fs::remove_all(base / "storage/ebook");
        fs::create_directories(base / "storage/ebook");
        write("readme.txt", "no pages");
        int successes = 0;
        auto c = config();
        c.path = path;
        c.pending = true;
        int inits = 0;
        c.init = [&] { ++inits; };
        c.success = [&] { ++successes; };
        MoviesLoader loader(c, storage.get());
        ASSERT_TRUE(loop.runUntil([&] { return inits > 0; }, 5000));
        EXPECT_EQ(successes, 0); // a pending loader waits for load()
        loader.load();
        loader.load();
        EXPECT_EQ(successes, 1);
        EXPECT_TRUE(loader.isComplete());
        EXPECT_EQ(loader.totalPages(), 0);
    }
}

// The ending matches in either case and need not be the last one: Page_1.X.bak counts as X. With
// no types listed, even a name without an ending passes.
TEST_F(PageLoading, TypesCompareInLowerCase)
{
    MoviesLoaderConfig c;
    c.types = {"X"};
    EXPECT_TRUE(c.checkType("Page_1.x"));
    EXPECT_TRUE(c.checkType("Page_1.X.bak"));
    EXPECT_FALSE(c.checkType("Page_1"));
    EXPECT_FALSE(c.checkType("Page_1.y"));
    c.types.clear();
    EXPECT_TRUE(c.checkType("anything"));
}

} // namespace
