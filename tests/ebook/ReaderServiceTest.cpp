/*
 * Opens whole readers with the ReaderCore fixture and checks what they fetch, what they post and
 * which loaders stand in the LoaderFactory registry. The first test works out the expected page
 * names from the sample description, then lets two readers overlap to see whose loader the
 * registry holds. The other two run a local HTTP server and pass its addresses in the "paths"
 * settings, so the server starts before the reader opens and stops after it is disposed.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "ReaderKit.h"
#include "ebook/constants/MoviesTypes.h"
#include "ebook/constants/ServiceKeys.h"
#include "ebook/utils/LoaderFactory.h"
#include "ebook/utils/MoviesLoader.h"
#include "ebook/vo/FileLoaderEntity.h"
#include "ebook/vo/MoviesVO.h"
#include "platform/display/Container.h"
#include "platform/net/TestHttpServer.h"

using namespace qv;
using namespace qv::ebook;
using namespace qv::ebook::test;

namespace {

// Cuts each file name at its first dot, "Lesson1_1.swf" to "Lesson1_1"; a name without a dot stays
// whole. A page of another class yields "?", so it keeps its place and shows as a difference
// instead of shortening the list.
std::vector<std::string> stemsOf(const MoviesVO::Pages& pages)
{
    std::vector<std::string> stems;
    for (const auto& page : pages) {
        auto* file = dynamic_cast<FileLoaderEntity*>(page.get());
        stems.push_back(file ? file->file().substr(0, file->file().find('.')) : "?");
    }
    return stems;
}

// The sample's page stems of the contents entries of some kinds, kind after kind.
std::vector<std::string> stemsOfKinds(const std::vector<CourseVO::Lesson>& book, const Json& entries,
                                      std::initializer_list<std::string_view> kinds)
{
    // book and entries have to run in parallel, as entry i gives the page count of lesson i. The
    // outer loop makes the kinds come in the order asked for, whatever their order in the
    // contents. Pages count from 1 and the id is raised by one: id 0 with two pages gives number
    // 1, pages 1 and 2.
    std::vector<std::string> stems;
    for (auto kind : kinds)
        for (size_t i = 0; i < book.size(); ++i)
            if (book[i]->type == kind)
                for (int p = 1; p <= entries[i]["pages"].get<int>(); ++p)
                    stems.push_back(EBookUtils::getPageFileName(kind, book[i]->id + 1, p));
    return stems;
}

using ReaderService = ReaderCore;

// The reader's pages come through the loader registry, sorted into the book's
// lists; a reader opened while the one before is still going away loads, and
// the late end of that one leaves the new reader's loader alone.
TEST_F(ReaderService, thePagesComeThroughTheRegistryAndGoWithTheirReader)
{
    auto& registry = LoaderFactory::getInstance();
    // A fatal failure inside open returns only from open; the macro ends the test too, before book
    // is used.
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    auto* service = book->models()->getAppService();
    ASSERT_NE(service->moviesLoader(), nullptr);
    EXPECT_EQ(registry.getMoviesLoader(ServiceKeys::COURSE_CONTENT).get(), service->moviesLoader());

    // The description is read twice: CourseVO gives the types and ids, the raw JSON the page
    // counts.
    CourseVO course{Json(sampleDescription())};
    const auto raw = Json::parse(sampleDescription());
    auto movies = service->movies();
    ASSERT_TRUE(movies);
    const auto lessons = stemsOfKinds(course.getLessons(), raw["lessons"],
                                      {MoviesTypes::LESSON, MoviesTypes::DEFINITIONS, MoviesTypes::APPENDIX});
    // Two empty lists would compare equal, so the test stops if nothing is expected.
    ASSERT_FALSE(lessons.empty());
    EXPECT_EQ(stemsOf(movies->getLessons()), lessons) << "lessons, definitions, then the appendices";
    EXPECT_EQ(stemsOf(movies->getQuizzes()), stemsOfKinds(course.getLessons(), raw["lessons"], {MoviesTypes::QUIZ}));
    EXPECT_EQ(stemsOf(movies->getTests()), stemsOfKinds(course.getTests(), raw["tests"], {MoviesTypes::TEST}));
    movies->setLessons({});
    EXPECT_EQ(movies->getLessons().size(), lessons.size()) << "a list is set once";

    // Left and opened again before the first reader has gone.
    auto first = book;
    // Keeps the pages alive past the first reader's end, so their parent can still be asked for.
    auto firstPages = movies->getLessons();
    // Hidden but not disposed: the first reader still exists when open puts the next one in book.
    first->hide();
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.5, 0)));
    auto* second = book->models()->getAppService();
    ASSERT_NE(second->moviesLoader(), service->moviesLoader());
    EXPECT_EQ(registry.getMoviesLoader(ServiceKeys::COURSE_CONTENT).get(), second->moviesLoader());
    // The registry already holds the second loader under the same key, so a dispose that emptied
    // the key without looking whose loader is there would take it from the new reader.
    first->dispose();
    EXPECT_EQ(registry.getMoviesLoader(ServiceKeys::COURSE_CONTENT).get(), second->moviesLoader())
        << "the late end of the first reader keeps the new one's loader";
    EXPECT_FALSE(second->movies()->getLessons().empty());
    for (const auto& page : firstPages) {
        EXPECT_EQ(page->parent(), nullptr) << "the first reader's pages left its strips";
    }

    // This time the registered loader belongs to the reader being disposed, so the key is emptied.
    book->dispose();
    EXPECT_EQ(registry.getMoviesLoader(ServiceKeys::COURSE_CONTENT), nullptr) << "emptied for the next reader";
}

} // namespace

namespace {

// Where the settings give addresses, the saved data comes from the first and
// the saves are posted to the others, each at most once a second as ever.
TEST_F(ReaderService, savedDataAndSavesGoThroughTheirAddresses)
{
    platform::testing::TestHttpServer server;
    // The handlers run on the server's threads while the test reads posted, so both sides lock.
    std::mutex mutex;
    std::vector<std::string> posted;
    const std::string stored = visitedStudent(0.75, 0.25).dump();
    server.server.Get("/user-data", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(stored, "application/json");
    });
    server.server.Post("/save", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        posted.push_back(req.get_param_value("userData"));
        res.set_content("ok", "text/plain");
    });
    server.start();
    // Takes the lock on each call, so it must not be called with the mutex held: std::mutex cannot
    // be locked twice by one thread.
    auto postedCount = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return posted.size();
    };
    // The data handed to open is null, so a zoom of 0.75 has to come from the address.
    ASSERT_NO_FATAL_FAILURE(open(Json(), false,
                                 {{"paths",
                                   {{"config", "./package/ebook/ebook.json"},
                                    {"movies", "ebook/"},
                                    {"userData", server.url("/user-data")},
                                    {"saveUserData", server.url("/save")}}}}));
    EXPECT_DOUBLE_EQ(app()->getZoom(false), 0.75) << "the stored zoom, from the address";
    auto& registry = LoaderFactory::getInstance();
    EXPECT_TRUE(registry.getDataLoader(ServiceKeys::USER_DATA));
    EXPECT_TRUE(registry.getDataLoader(ServiceKeys::USER_DATA_SAVER));
    EXPECT_FALSE(registry.getDataLoader(ServiceKeys::HIGHLIGHTS_SAVER)) << "no address, no saver";

    // Counted after the opening, so only the saves that follow the zoom change matter.
    const size_t hostSaves = saves.size();
    app()->setZoom(0.4, false);
    ASSERT_TRUE(until([&] { return postedCount() >= 1; }));
    {
        // The inner block gives the lock back at its end, so a later post can still be stored.
        std::lock_guard<std::mutex> lock(mutex);
        // Index 1 is the record that setZoom with false writes to.
        EXPECT_DOUBLE_EQ(Json::parse(posted.back())[1]["book"]["zoom"].get<double>(), 0.4) << posted.back();
    }
    EXPECT_EQ(saves.size(), hostSaves) << "posted, not handed to the host";

    book->dispose();
    EXPECT_FALSE(registry.getDataLoader(ServiceKeys::USER_DATA_SAVER)) << "the savers go with the reader";
    // The handlers refer to locals declared after the server, which are destroyed before it, so it
    // is stopped while they still exist.
    server.stop();
}

// A saved-data address that answers with an error still opens the reader, with
// the data the settings carry.
TEST_F(ReaderService, aSavedDataAddressThatFailsOpensWithTheSettingsData)
{
    platform::testing::TestHttpServer server;
    server.server.Get("/user-data", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("down", "text/plain");
    });
    server.start();
    ASSERT_NO_FATAL_FAILURE(open(visitedStudent(0.3, 0), false,
                                 {{"paths",
                                   {{"config", "./package/ebook/ebook.json"},
                                    {"movies", "ebook/"},
                                    {"userData", server.url("/user-data")}}}}));
    // 0.3 differs from the 0.5 a model starts with, so it shows that the settings' data was used
    // and not a default.
    EXPECT_DOUBLE_EQ(app()->getZoom(false), 0.3);
    book->dispose();
    server.stop();
}

} // namespace
