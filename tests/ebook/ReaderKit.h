/*
 * Builds a complete textbook in a temporary folder and opens it for a test. SetUp writes the
 * description and a movie for each page it names, then fills the global registries for views and
 * loaders; open() creates the book, shows it and waits until it is launched. Each call of the save
 * handler is kept in saves for the tests to read. A test may change files between SetUp and
 * open().
 */
#pragma once

// The textbook component over the sample description and its pages, in a
// storage of its own, on the manual clock, with the plain reader view.

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <random>

#include "EbookFixture.h"
#include "ebook/utils/LoaderFactory.h"
#include "ebook/model/ContentModel.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/main/EBook.h"
#include "ebook/main/EBookConfig.h"
#include "ebook/controller/EBookController.h"
#include "ebook/model/EBookModel.h"
#include "ebook/model/EBookService.h"
#include "ebook/model/EBookSoundsModel.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/view/IReaderViews.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/events/ModelEvent.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/view/PlainReaderViews.h"
#include "ebook/model/ReaderModel.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/movie/MovieWriter.h"
#include "platform/storage/Storage.h"

namespace qv::ebook::test {

using namespace qv::platform;
namespace fs = std::filesystem;

// The line becomes static text, which is what the reader's search can find on the page.
inline std::string pageBytes(const std::string& line)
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

// Every page file that the sample description names.
inline std::vector<std::string> samplePageStems()
{
    // The course gives type and id, the raw JSON the number of pages. The two are matched by
    // position, so the course must keep the entries in the order of the description.
    CourseVO course{Json(test::sampleDescription())};
    auto raw = Json::parse(test::sampleDescription());
    std::vector<std::string> stems;
    auto add = [&](const std::vector<CourseVO::Lesson>& book, const Json& entries) {
        for (size_t i = 0; i < book.size(); ++i)
            for (int p = 1; p <= entries[i]["pages"].get<int>(); ++p)
                stems.push_back(EBookUtils::getPageFileName(book[i]->type, book[i]->id + 1, p));
    };
    add(course.getLessons(), raw["lessons"]);
    add(course.getTests(), raw["tests"]);
    return stems;
}

inline Json visitedStudent(double zoom, double scroll)
{
    // Both records are marked as launched with their tutorials seen, so the reader opens at once.
    // Zoom and scroll go only to the student's book strip; the tests strip and the parent's record
    // keep the template's values.
    Json data = DataFactory::getUserDataTemplate();
    for (auto& r : data) {
        r["launched"] = true;
        r["tutorials"] = {{"toc", true}, {"indices", true}, {"highlights", true}};
    }
    data[1]["book"]["zoom"] = zoom;
    data[1]["book"]["scroll"] = scroll;
    return data;
}

// The textbook component over the sample description and its pages, on the manual clock.
struct ReaderCore : ::testing::Test {
    // Members are destroyed from the last to the first, so the book would go before the storage it
    // points to even without TearDown.
    fs::path base;
    RunLoop loop{std::make_shared<ManualClock>()};
    std::unique_ptr<Storage> storage;
    std::shared_ptr<EBook> book;
    std::vector<Json> saves;

    void SetUp() override
    {
        std::random_device rd;
        base = fs::temp_directory_path() / ("qv-ebook-core-" + std::to_string(rd()));
        fs::create_directories(base / "storage/ebook");
        fs::create_directories(base / "package/ebook");
        std::ofstream(base / "package/ebook/ebook.json") << test::sampleDescription();
        // Each page holds f(x) exactly once, which the count of search hits relies on.
        for (const auto& stem : samplePageStems())
            write(stem + ".swf", pageBytes(stem + ": for f(x) = 2x + 1, f(3) = 7."));
        storage = std::make_unique<Storage>(StorageFolders{base / "package", base / "storage", base / "cache"});
        readerViews().fill(std::make_shared<PlainReaderViewsFactory>());
        // The registry gets the address of an instance that TearDown destroys, so each SetUp has
        // to lend it anew.
        loaderRegistry().lend(&LoaderFactory::getInstance());
    }
    void TearDown() override
    {
        // The book goes first, as it uses the views, the loaders and the storage taken down after
        // it.
        if (book)
            book->dispose();
        book.reset();
        readerViews().fill(nullptr);
        LoaderFactory::destroyInstance();
        storage.reset();
        fs::remove_all(base);
    }
    void write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(base / "storage/ebook" / name, std::ios::binary) << bytes;
    }
    // Contains a fatal assertion, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop when the
    // book does not open.
    void open(Json data, bool parent = false, Json extra = Json::object())
    {
        Json settings = {{"background", false},      {"autoDispose", 0.1},
                         {"parentMode", parent},     {"userData", data},
                         {"paths", {{"config", "./package/ebook/ebook.json"}, {"movies", "ebook/"}}}};
        // Replaces whole top-level settings: an extra with paths must name both of them.
        settings.update(extra);
        EBookConfig::Handlers handlers;
        handlers.saveUserData = [this](const Json& d) { saves.push_back(d); };
        book = std::make_shared<EBook>(EBookConfig(settings, handlers), storage.get());
        book->show();
        book->validate();
        // The models may not exist yet, which is why app() is checked for null first.
        ASSERT_TRUE(until([&] { return app() && app()->isLaunched(); })) << (app() ? app()->getState() : "no model");
    }
    // Alternates between work waiting on the loop and small steps of the manual clock, because
    // opening and searching may need both. The clock moves at most 400 * 5 = 2000 ms. The
    // condition is asked several times a round, so it must not change anything.
    bool until(const std::function<bool()>& done)
    {
        for (int i = 0; i < 400 && !done(); ++i) {
            loop.runUntil(done, 25);
            if (!done())
                loop.advance(5);
        }
        return done();
    }
    // Null until the book has its models; the accessors below have no such check and need a
    // successful open().
    EBookModel* app() { return book && book->models() ? book->models()->getAppModel() : nullptr; }
    ReaderModel* reader() { return book->models()->getReaderModel(); }
    // The cast works because SetUp filled the registry with the plain views factory.
    PlainReaderViews* views() { return dynamic_cast<PlainReaderViews*>(book->views()); }
    IController& controller() { return *book->controller(); }
    Json student() { return book->userDataObject()[1]; }
};

} // namespace qv::ebook::test
