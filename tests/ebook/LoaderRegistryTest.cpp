#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "SampleContent.h"
#include "SampleCourse.h"
#include "components/ui/DataLoader.h"
#include "ebook/constants/ServiceKeys.h"
#include "ebook/factories/DataFactory.h"
#include "components/ui/DataEvent.h"
#include "ebook/utils/LoaderFactory.h"
#include "ebook/utils/MediaLoader.h"
#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/vo/MoviesVO.h"
#include "ebook/utils/EBookUtils.h"
#include "EbookFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/movie/StaticTextSnapshot.h"
#include "platform/storage/Storage.h"

using namespace qv;
using namespace qv::ebook;
using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// The sample course's content as the server hands it out, with the course's folder as
// the storage folder, so that its textbook pages lie in "ebook/" as on a device.
struct LoaderRegistry : ::testing::Test {
    fs::path base;
    RunLoop loop{std::make_shared<ManualClock>()};
    std::unique_ptr<Storage> storage;
    LoaderFactory& registry = LoaderFactory::getInstance();

    void SetUp() override
    {
        std::random_device rd;
        base = fs::temp_directory_path() / ("qv-ebook-registry-" + std::to_string(rd()));
        courseserver::SampleContent::write(base / "content");
        const fs::path course = base / "content" / courseserver::SampleCourse::description().code;
        fs::create_directories(base / "package");
        storage = std::make_unique<Storage>(StorageFolders{base / "package", course, base / "cache"});
    }
    void TearDown() override
    {
        registry.dispose();
        loop.pump();
        storage.reset();
        fs::remove_all(base);
    }
    MoviesLoaderConfig pages(std::function<void()> success = {})
    {
        MoviesLoaderConfig c;
        c.id = ServiceKeys::COURSE_CONTENT;
        c.path = "ebook/";
        c.types = {"swf"};
        c.success = std::move(success);
        return c;
    }
    static std::string thrown(const std::function<void()>& make)
    {
        try {
            make();
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "nothing thrown";
    }
};

} // namespace

// The reader's page loader, made through the registry, loads every page the sample
// description names, and the reader keeps those that loaded; a second loader under its id is refused until the registry is
// emptied, as when a reader closes and the next one opens.
TEST_F(LoaderRegistry, pageLoaderOverTheSampleTextbookIsOnePerId)
{
    std::ofstream(base / "content" / courseserver::SampleCourse::description().code / "ebook/Broken.swf") << "no movie";
    int successes = 0;
    auto loader = registry.createMoviesLoader(pages([&] { ++successes; }), storage.get());
    EXPECT_EQ(registry.getMoviesLoader("course-content"), loader);
    EXPECT_EQ(thrown([&] { registry.createMoviesLoader(pages(), storage.get()); }),
              "LoaderFactory error! MoviesLoader \"course-content\" already exists...");
    ASSERT_TRUE(loop.runUntil([&] { return successes > 0; }, 20000));

    CourseVO course{Json(test::sampleDescription())};
    const Json raw = Json::parse(test::sampleDescription());
    int named = 0;
    auto check = [&](const std::vector<CourseVO::Lesson>& book, const Json& counts) {
        for (size_t i = 0; i < book.size(); ++i)
            for (int p = 1; p <= counts[i]["pages"].get<int>(); ++p) {
                const std::string stem = EBookUtils::getPageFileName(book[i]->type, book[i]->id + 1, p);
                SCOPED_TRACE(stem);
                auto page = loader->getMovie(stem);
                ASSERT_TRUE(page);
                EXPECT_TRUE(page->isComplete());
                EXPECT_GT(StaticTextSnapshot(page->getContentData()).charCount(), 40);
                ++named;
            }
    };
    check(course.getLessons(), raw["lessons"]);
    check(course.getTests(), raw["tests"]);
    EXPECT_EQ(named, 14);
    EXPECT_EQ(loader->totalPages(), 15);
    EXPECT_EQ(successes, 1);
    // The reader's pages are those that loaded: the broken one is left out.
    auto movies = DataFactory::getMoviesVO(loader);
    EXPECT_EQ(movies->size(), 14u);
    EXPECT_TRUE(loader->getMovie("Broken"));
    EXPECT_FALSE(movies->getMovie("Broken"));

    registry.dispose();
    EXPECT_EQ(registry.getMoviesLoader("course-content"), nullptr);
    EXPECT_FALSE(loader->getMovie(EBookUtils::getPageFileName(course.getLessons()[0]->type, 1, 1)));
    auto again = registry.createMoviesLoader(pages(), storage.get());
    EXPECT_EQ(registry.getMoviesLoader("course-content"), again);
    EXPECT_NE(again, loader);
}

// Data loaders leave the registry when they are disposed, by whoever disposes them; a
// loader without an id is made but not kept; a taken id is refused with nothing made.
TEST_F(LoaderRegistry, dataLoadersLeaveTheRegistryWhenDisposed)
{
    auto config = [](Json id) {
        return DataLoaderConfig({{"id", id}, {"url", "http://127.0.0.1:9/user-data"}, {"pending", true}});
    };
    auto saver = registry.createDataLoader(config(ServiceKeys::USER_DATA_SAVER));
    EXPECT_EQ(registry.getDataLoader("user-data-saver"), saver);
    EXPECT_EQ(thrown([&] { registry.createDataLoader(config(ServiceKeys::USER_DATA_SAVER)); }),
              "LoaderFactory error! DataLoader \"user-data-saver\" already exists...");
    EXPECT_EQ(registry.getDataLoader("user-data-saver"), saver);

    saver->dispose();
    EXPECT_EQ(registry.getDataLoader("user-data-saver"), nullptr);
    auto next = registry.createDataLoader(config(ServiceKeys::USER_DATA_SAVER));
    // The first loader's late "disposed" must not take the second one's entry.
    saver->dispose();
    EXPECT_EQ(registry.getDataLoader("user-data-saver"), next);

    auto highlights = registry.createDataLoader(config(ServiceKeys::HIGHLIGHTS_SAVER));
    registry.disposeDataLoader("highlights-saver");
    EXPECT_EQ(registry.getDataLoader("highlights-saver"), nullptr);
    EXPECT_EQ(highlights->toString().find("http://127.0.0.1:9/user-data"), std::string::npos);

    auto nameless = registry.createDataLoader(config(nullptr));
    EXPECT_TRUE(nameless);
    EXPECT_EQ(registry.getDataLoader(""), nullptr);
    EXPECT_EQ(registry.getDataLoader("null"), nullptr);

    registry.dispose();
    EXPECT_EQ(registry.getDataLoader("user-data-saver"), nullptr);
    EXPECT_NO_THROW(registry.createDataLoader(config(ServiceKeys::USER_DATA_SAVER)));
}

// A picture loader over a page movie of the sample textbook: the loader itself reaches
// the callbacks, the content is the movie, and with autoDispose it lets go of its
// settings and says so with its id.
TEST_F(LoaderRegistry, mediaLoaderLoadsOneMovieByItsAddress)
{
    const std::string file = "ebook/" + EBookUtils::getPageFileName(CourseVO{Json(test::sampleDescription())}.getLessons()[0]->type, 1, 1) + ".swf";
    int successes = 0;
    std::string text;
    MediaLoader::Callbacks callbacks;
    callbacks.success = [&](MediaLoader& loader) {
        ++successes;
        ASSERT_TRUE(loader.isComplete());
        text = StaticTextSnapshot(loader.getContent()).text();
    };
    callbacks.error = [&](MediaLoader&, int code) { ADD_FAILURE() << "error " << code; };
    auto loader = std::make_shared<MediaLoader>(Json{{"id", 3}, {"url", file}, {"autoDispose", true}}, callbacks,
                                                storage.get());
    EXPECT_EQ(loader->path(), file);
    Json disposedId;
    loader->addEventListener(MediaLoader::DISPOSED, [&](Event& e) {
        if (const auto* id = static_cast<DataEvent&>(e).dataAs<Json>())
            disposedId = *id;
    });
    ASSERT_TRUE(loop.runUntil([&] { return successes > 0; }, 10000));
    loop.pump();
    EXPECT_EQ(successes, 1);
    EXPECT_GT(text.size(), 40u);
    EXPECT_EQ(disposedId, 3);
    EXPECT_EQ(loader->path(), "");
    EXPECT_TRUE(loader->getContent());

    // Pending: nothing loads before load(); reset forgets the movie; the settings' own
    // callbacks answer when none are given with the loader.
    int plain = 0;
    DataLoaderConfig settings({{"url", file}, {"pending", true}}, {[&] { ++plain; }, nullptr, nullptr, nullptr});
    auto pending = std::make_shared<MediaLoader>(settings, MediaLoader::Callbacks{}, storage.get());
    EXPECT_FALSE(loop.runUntil([&] { return plain > 0; }, 300));
    EXPECT_FALSE(pending->isComplete());
    pending->load();
    ASSERT_TRUE(loop.runUntil([&] { return plain > 0; }, 10000));
    EXPECT_TRUE(pending->isComplete());
    pending->reset();
    EXPECT_FALSE(pending->isComplete());
    EXPECT_EQ(pending->path(), file);
}

// Each failure reaches the error callback with its code and leaves no content.
TEST_F(LoaderRegistry, mediaLoaderFailuresLeaveNoContent)
{
    struct Row {
        const char* what;
        Json settings;
        int code;
    };
    std::ofstream(base / "content" / courseserver::SampleCourse::description().code / "ebook/Broken.swf") << "no movie";
    const std::vector<Row> rows = {
        {"missing file", {{"url", "ebook/NoSuchPage.swf"}}, MediaLoader::IO_ERROR},
        {"no movie in the file", {{"url", "ebook/Broken.swf"}}, MediaLoader::IO_ERROR},
        {"leaves its folder", {{"url", "ebook/../../x.swf"}}, MediaLoader::REFUSED},
        {"absolute path", {{"url", "/etc/hostname"}}, MediaLoader::REFUSED},
        {"no address", {{"url", ""}}, MediaLoader::REFUSED},
        {"posted", {{"url", "http://127.0.0.1:9/p.swf"}, {"method", "POST"}}, MediaLoader::REFUSED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<int> codes;
        MediaLoader::Callbacks callbacks;
        callbacks.success = [&](MediaLoader&) { ADD_FAILURE() << "loaded"; };
        callbacks.error = [&](MediaLoader& loader, int code) {
            codes.push_back(code);
            EXPECT_FALSE(loader.getContent());
        };
        auto loader = std::make_shared<MediaLoader>(row.settings, callbacks, storage.get());
        loop.runUntil([&] { return !codes.empty(); }, 5000);
        loop.pump();
        EXPECT_EQ(codes, std::vector<int>{row.code});
        EXPECT_FALSE(loader->isComplete());
        EXPECT_FALSE(loader->errorText().empty());
    }
}
