#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/utils/BookPrinter.h"
#include "ebook/utils/BookSearcher.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/vo/MoviesVO.h"
#include "platform/codec/Json.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::ebook {

class ModelsKeeper;
class PrintTaskVO;

// The zoom of each strip, or rather of its record, one for the book and one for the tests.
class ReaderDataEntity {
public:
    explicit ReaderDataEntity(const Json& settings = Json::object());
    double zoom = 0.5;
    double defaultZoom() const { return _defaultZoom; }

private:
    double _defaultZoom = 0.5;
};

// The two page strips (the book and the chapter tests): their zoom, the text
// search over one strip with its hit cursor, and the print requests.
class ReaderModel : public platform::EventDispatcher {
public:
    explicit ReaderModel(ModelsKeeper* keeper = nullptr, std::optional<bool> tests = std::nullopt);
    ~ReaderModel() override;

    void action(const std::string& key, const Json& args = Json::array());
    // "print" with its task (the one argument that is no value).
    void print(const std::shared_ptr<PrintTaskVO>& task);
    std::optional<std::string> getActionData() const { return _actionData; }
    const ReaderDataEntity& getReaderData(bool tests = false) const { return tests ? _tests : _book; }
    const MoviesVO* getBookMovies() const { return _movies.get(); }
    std::shared_ptr<CourseVO> getCourses() const { return _course; }
    bool hasTests() const { return _hasTests; }
    const std::vector<MoviesVO::Page>& getPages(bool tests) const { return tests ? _testPages : _bookPages; }
    std::string getSearchRequest() const;
    SearchEntity::Hit getSearchResult() const;
    std::string getSearchResults() const;
    int getSearchResultsNum() const;
    bool isSearchCompleted() const { return _searcher && _searcher->isCompleted(); }
    BookPrinter* printer() { return _printer.get(); }
    BookPrinter::Outcome lastPrint() const { return _lastPrint; }

    void setCourseData(std::shared_ptr<CourseVO> course, std::shared_ptr<MoviesVO> movies);
    void dispose();

private:
    void update(const char* key, std::optional<std::string> data = std::nullopt);
    void searchCompleted();

    ModelsKeeper* _keeper;
    bool _hasTests;
    std::shared_ptr<CourseVO> _course;
    std::shared_ptr<MoviesVO> _movies;
    std::vector<MoviesVO::Page> _bookPages, _testPages;
    std::unique_ptr<BookSearcher> _searcher;
    std::unique_ptr<BookPrinter> _printer;
    ReaderDataEntity _book, _tests;
    std::optional<std::string> _actionData;
    std::map<std::string, std::function<void(const Json&)>> _actions;
    platform::ListenerScope _listeners;
    BookPrinter::Outcome _lastPrint = BookPrinter::Outcome::Ignored;
    bool _disposed = false;
};

} // namespace qv::ebook
