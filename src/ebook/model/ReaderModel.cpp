/*
 * Runs the reader's commands by name: action looks the key up in a table filled by the
 * constructor, the handler changes a zoom or drives the search where needed, and update sends the
 * event. setCourseData flattens the movies into two page lists, lessons and tests, and a search
 * runs over one of them. The end of a search comes back through searchCompleted, which tells the
 * state model before the listeners. After dispose, action and print do nothing.
 */
#include "ebook/model/ReaderModel.h"

#include <limits>

#include "constants/Config.h"
#include "ebook/model/EBookModel.h"
#include "ebook/utils/EBookUtils.h"
#include "ebook/events/ModelEvent.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/vo/PrintTaskVO.h"
#include "platform/display/Container.h"
#include "platform/print/PrintJob.h"
#include "utils/JsonNumber.h"
#include "utils/QVUtils.h"

namespace qv::ebook {

namespace {
// A missing or non-boolean argument reads as false, so handlers can be called with a short list.
bool flagAt(const Json& args, size_t i)
{
    return args.is_array() && args.size() > i && args[i].is_boolean() && args[i].get<bool>();
}
std::optional<double> numberAt(const Json& args, size_t i)
{
    if (!args.is_array() || args.size() <= i)
        return std::nullopt;
    return EBookUtils::readNumber(args[i]);
}
} // namespace

ReaderDataEntity::ReaderDataEntity(const Json& settings)
{
    if (settings.is_object())
        if (auto it = settings.find("defaultZoom"); it != settings.end() && it->is_number())
            _defaultZoom = it->get<double>();
    // Zoom starts at the default, which stays 0.5 unless the settings hold a numeric defaultZoom.
    zoom = _defaultZoom;
}

ReaderModel::ReaderModel(ModelsKeeper* keeper, std::optional<bool> tests)
    : _keeper(keeper), _hasTests(tests.value_or(!QVUtils::isMathProduct(std::string(Config::COURSE_ID)))),
      _searcher(std::make_unique<BookSearcher>()), _printer(std::make_unique<BookPrinter>())
{
    _listeners.listen(*_searcher, BookSearcher::COMPLETED, [this](platform::Event&) { searchCompleted(); });
    _actions["forward"] = [this](const Json&) {
        if (auto* hits = _searcher->getResults()) {
            hits->next();
            update("search-updated", "next");
        }
    };
    _actions["rewind"] = [this](const Json&) {
        if (auto* hits = _searcher->getResults()) {
            hits->prev();
            update("search-updated", "previous");
        }
    };
    // Nothing is sent when the first argument is true.
    _actions["print-request"] = [this](const Json& args) {
        if (!flagAt(args, 0))
            update("full-print-request");
    };
    _actions["print-request-cancelled"] = [this](const Json&) { update("print-request-cancelled"); };
    _actions["search-start"] = [this](const Json& args) {
        const std::string text = args.is_array() && !args.empty() && args[0].is_string() ? args[0].get<std::string>() : "";
        const std::string delimiter =
            args.is_array() && args.size() > 1 && args[1].is_string() ? args[1].get<std::string>() : ",";
        // The third argument picks the strip. Just the first character of the delimiter counts, so
        // "; " gives ';', and an empty one falls back to a comma.
        _searcher->search(getPages(flagAt(args, 2)), text, delimiter.empty() ? ',' : delimiter[0]);
        update("search-updated");
    };
    _actions["search-cancel"] = [this](const Json& args) {
        // A true flag spares a finished search; one still running is cancelled either way.
        if (!flagAt(args, 0) || !_searcher->isCompleted())
            _searcher->cancel();
        update("search-updated");
    };
    _actions["search-nearest"] = [this](const Json& args) {
        if (auto page = numberAt(args, 0))
            if (auto n = JsonNumber::inRange(*page, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                _searcher->goNearest(*n);
        update("search-updated", "search-nearest");
    };
    _actions["zoom-slider"] = [this](const Json& args) {
        if (auto zoom = numberAt(args, 0))
            (flagAt(args, 1) ? _tests : _book).zoom = *zoom;
        update("reader-updated", "zoom");
    };
    // Stores the value just as "zoom-slider" does, in the strip named by the second argument; the
    // two differ in the event they send.
    _actions["zoom"] = [this](const Json& args) {
        if (auto zoom = numberAt(args, 0))
            (flagAt(args, 1) ? _tests : _book).zoom = *zoom;
        update("reader-content-updated");
    };
}

// Cuts the searcher's callback into this object even if dispose was never called.
ReaderModel::~ReaderModel() { _listeners.clear(); }

void ReaderModel::update(const char* key, std::optional<std::string> data)
{
    // The data lasts only for the dispatch, so a listener must read getActionData inside its
    // handler.
    _actionData = std::move(data);
    ModelEvent e{std::string(key)};
    dispatchEvent(e);
    _actionData.reset();
}

void ReaderModel::action(const std::string& key, const Json& args)
{
    if (_disposed)
        return;
    auto it = _actions.find(key);
    if (it != _actions.end())
        it->second(args);
}

void ReaderModel::print(const std::shared_ptr<PrintTaskVO>& task)
{
    if (_disposed)
        return;
    // Without print support listeners hear "printPDF" before the task goes to the printer.
    if (!platform::PrintJob::isSupported())
        update("printPDF");
    _lastPrint = _printer->print(task);
}

void ReaderModel::searchCompleted()
{
    if (_disposed)
        return;
    if (_keeper && _keeper->getAppModel())
        _keeper->getAppModel()->searchComplete();
    update("search-updated", "completed");
}

std::string ReaderModel::getSearchRequest() const { return _searcher ? _searcher->getRequest() : std::string(); }

SearchEntity::Hit ReaderModel::getSearchResult() const { return _searcher ? _searcher->getResult() : nullptr; }

std::string ReaderModel::getSearchResults() const
{
    const SearchEntity* hits = _searcher ? _searcher->getResults() : nullptr;
    if (!hits)
        return "";
    // With current() 3 and total() 12 this gives "(3/12)".
    return "(" + std::to_string(hits->current()) + "/" + std::to_string(hits->total()) + ")";
}

int ReaderModel::getSearchResultsNum() const
{
    const SearchEntity* hits = _searcher ? _searcher->getResults() : nullptr;
    return hits ? hits->total() : 0;
}

void ReaderModel::setCourseData(std::shared_ptr<CourseVO> course, std::shared_ptr<MoviesVO> movies)
{
    // _movies marks the model as filled, so a call without movies changes nothing and a later one
    // can still succeed.
    if (_movies || _disposed || !movies)
        return;
    _course = std::move(course);
    _movies = std::move(movies);
    _bookPages.clear();
    _testPages.clear();
    // Movies without a course are kept, but both strips stay empty.
    if (!_course)
        return;
    // The movies are requested by id + 1, so an entry with id 4 asks for 5. Pages follow the order
    // of the course's entries.
    for (const auto& entry : _course->getLessons())
        for (auto& page : EBookUtils::getLessonMovies(*_movies, entry->id + 1, entry->type))
            _bookPages.push_back(page);
    for (const auto& entry : _course->getTests())
        for (auto& page : EBookUtils::getLessonMovies(*_movies, entry->id + 1, entry->type))
            _testPages.push_back(page);
}

void ReaderModel::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Listeners go first, so disposing the searcher cannot lead back into searchCompleted.
    _listeners.clear();
    if (_course)
        _course->dispose();
    if (_searcher)
        _searcher->dispose();
    if (_printer)
        _printer->dispose();
    // Pages may still sit in a view's container; they are detached before the lists let go of them
    // and the movies are disposed.
    for (auto* list : {&_bookPages, &_testPages})
        for (auto& page : *list)
            if (page && page->parent())
                page->parent()->removeChild(page.get());
    _bookPages.clear();
    _testPages.clear();
    if (_movies)
        _movies->dispose();
    _movies.reset();
    _course.reset();
}

} // namespace qv::ebook
