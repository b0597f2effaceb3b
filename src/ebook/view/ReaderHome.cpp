/*
 * Runs two strips of pages, the book and the tests, through one set of methods, and shows either a
 * strip, a table of contents or the letter index by the app state. init() makes the parts that
 * need no book data; buildStrips() fills them once the state is "initialized", and launch() puts
 * the saved places back. From then on taps, scrolls and zooms go out as controller actions, and
 * changes come back through update() as keys. After a strip moves, refresh() brings its pages,
 * highlights, bubble and header in line. Since both strips share this code, the tests flag travels
 * with the actions that concern one strip.
 */
#include "ebook/view/ReaderHome.h"

#include "components/ui/Scroller.h"
#include "components/ui/UIEvent.h"
#include "ebook/constants/ActionsKeys.h"
#include "ebook/model/ContentModel.h"
#include "ebook/vo/CourseVO.h"
#include "ebook/model/EBookModel.h"
#include "ebook/controller/IController.h"
#include "ebook/model/IndicesModel.h"
#include "ebook/model/ModelsKeeper.h"
#include "ebook/vo/PrintTaskVO.h"
#include "ebook/model/ReaderModel.h"
#include "ebook/vo/SearchVO.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/Book.h"
#include "ebook/ui/BookHeader.h"
#include "ebook/ui/Indices.h"
#include "ebook/ui/InfoBubble.h"
#include "ebook/ui/TableOfContent.h"
#include "ebook/view/NavigationSimplified.h"
#include "platform/codec/Json.h"
#include "platform/movie/ClassLibrary.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {
// These four reach only the highlighter's area, set in the constructor. The books take their area
// from the pane itself in buildStrips(), so changing the numbers here does not move the panes.
constexpr double PANE_X = 95, PANE_Y = 125, PANE_W = 1650, PANE_H = 770;
// The bubble stands clear of the bar's thumb, which it rides beside.
constexpr double BUBBLE_DX = -6;
// A short label makes a short bubble, which fits in the margin beside the
// page instead of lying over the page's text.
constexpr double BUBBLE_MIN_WIDTH = 0;

// A string is taken as it is because dump() would put quotes around it; a number such as 12
// becomes "12".
std::string labelText(const Json& label) { return label.is_string() ? label.get<std::string>() : label.dump(); }
} // namespace

// The pen's reading area is the strips' pane.
ReaderHome::ReaderHome(const HighlightsConfig& highlights)
    : _highlightSettings([&] {
          // Works on a copy of the settings, so the caller's object keeps its own area.
          Json data = highlights.data();
          data["area"] = {{"x", PANE_X}, {"y", PANE_Y}, {"width", PANE_W}, {"height", PANE_H}};
          return DataFactory::getHighlightsConfig(data);
      }())
{
    _book.tests = false;
    _tests.tests = true;
}

ReaderHome::~ReaderHome() = default;

void ReaderHome::add(std::shared_ptr<ViewAbstract> view)
{
    // Keeps the first navigation view apart, since buildStrips() has to place it in the holder and
    // page changes of the index are passed to it. It must therefore be added before the strips are
    // built. Any later one is treated as an ordinary child view.
    if (!_navigation)
        if (auto nav = std::dynamic_pointer_cast<NavigationSimplified>(view))
            _navigation = nav;
    ViewCompositeAbstract::add(std::move(view));
}

// Fills in everything of a strip but its book, which needs the course. The listeners keep a
// pointer to the strip, so it must be one of this object's own members and not a temporary.
void ReaderHome::makeStrip(Strip& strip, bool tests)
{
    strip.pane = UIFactory::getBookPane();
    strip.pane->setName(tests ? "testsPane" : "bookPane");
    Strip* s = &strip;
    _listeners.listen(*strip.pane, UIEvent::SCROLLED, [this, s, tests](platform::Event&) {
        // The new place is reported first, with the strip's flag so that the book and the tests
        // are stored apart; then the strip is redrawn for the pages now in view.
        action(ActionsKeys::CONTENT_SCROLLED, Json::array({"scroll", s->pane->getScroll(), tests}));
        refresh(*s);
    });
    _listeners.listen(*strip.pane, UIEvent::ZOOM, [this, s, tests](platform::Event&) {
        action(ActionsKeys::CONTENT_ZOOMED, Json::array({"zoom", s->pane->getZoom(), tests}));
        refresh(*s);
    });
    _listeners.listen(*strip.pane, UIEvent::SCROLL_CLICK,
                      [this](platform::Event&) { action(ActionsKeys::SCROLL_CLICKED); });
    // Stays hidden until goReader() picks this strip.
    strip.pane->setVisible(false);

    strip.bubble = UIFactory::getInfoBubble(InfoBubbleConfig(Json{{"dx", BUBBLE_DX}, {"dy", 10}, {"minWidth", BUBBLE_MIN_WIDTH}}));
    strip.bubble->validate();
    strip.bubble->setLabel("238");
    strip.bubble->show();

    strip.highlights = UIFactory::getHighlights(_highlightSettings);
    for (const char* type : {UIEvent::TAPPED, UIEvent::CANCELLED, UIEvent::FOUND, UIEvent::UPDATED})
        _listeners.listen(*strip.highlights, type, [this, s, type](platform::Event&) { highlighterEvent(*s, type); });

    strip.header = UIFactory::getBookHeader();
    strip.header->validate();
    strip.header->moveTo(220, 16);
    strip.header->setVisible(false);
}

void ReaderHome::init()
{
    // A second call would make the strips and their listeners again, and a disposed view must not
    // come back to life.
    if (_built || _disposed)
        return;
    ViewCompositeAbstract::init();
    // The controller gets a callback holding this, so that it can ask for a print task of
    // whichever strip is in use at that moment.
    if (_controller)
        _controller->setPrintTaskGenerator([this](bool full) { return printTaskGenerator(full); });
    auto& classes = platform::ClassLibrary::instance();
    _binder = classes.create("ebook4_ring_binder");
    _spring = classes.create("ebook4_binder_spring");
    // If the class library has no such artwork, an empty container takes its place, so the code
    // below can use both parts without null checks.
    if (!_binder)
        _binder = std::make_shared<platform::Container>();
    if (!_spring)
        _spring = std::make_shared<platform::Container>();
    _spring->setY(-1);
    // The rings only decorate: taps go through to the buttons under them.
    _spring->setMouseEnabled(false);
    if (auto* rings = dynamic_cast<platform::Container*>(_spring.get()))
        rings->setMouseChildren(false);
    _holder = std::make_shared<platform::Container>();
    _holder->setX(25);
    makeStrip(_book, false);
    makeStrip(_tests, true);
    // The order of this list is the stacking order: the binder lies at the bottom, the panes with
    // their highlighters above it, then the headers, then the holder with contents, index and
    // navigation, and the rings on top.
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::DisplayItem>>{
             _binder, _book.pane, _book.highlights, _tests.pane, _tests.highlights, _book.header, _tests.header,
             _holder, _spring})
        addChild(item);
    _book.pane->validate();
    _tests.pane->validate();
    _book.pane->addMarker(_book.bubble);
    _tests.pane->addMarker(_tests.bubble);
}

// Runs once, when the app reaches "initialized". Nothing happens without models, and the flag is
// left unset then, so a later call can still build.
void ReaderHome::buildStrips()
{
    if (_stripsBuilt || _disposed || !_models)
        return;
    // Set before the work starts, because launch() sends actions and an update raised by them must
    // not build a second time.
    _stripsBuilt = true;
    // The saved places, read before the panes get their strips: every move of
    // a pane from here on reports itself and would overwrite them.
    auto* app = _models->getAppModel();
    const Saved saved[2] = {{app->getZoom(false), app->getScroll(false)}, {app->getZoom(true), app->getScroll(true)}};
    auto* reader = _models->getReaderModel();
    // The content model's course comes first; the reader model's is used only if that one has
    // none.
    auto course = _models->getContentModel()->getCourseData();
    if (!course)
        course = reader->getCourses();
    if (!course)
        return;
    _contents = UIFactory::getTableOfContent(
        course->getLessons(), 90, 170, [this](const std::shared_ptr<LessonVO>& e) { goEntry(_book, *e); });
    _testsContents = UIFactory::getTableOfContent(
        course->getTests(), 90, 170, [this](const std::shared_ptr<LessonVO>& e) { goEntry(_tests, *e); }, true);
    auto* indexModel = _models->getIndicesModel();
    _indices = UIFactory::getIndices(
        course->getIndices(), static_cast<uint32_t>(indexModel->getMaxIndicesItems()), indexModel->getSize(),
        {24, 191}, [this](int page) {
            // goPage() gives a position only for a page it can find; otherwise the strip stays
            // put. The choice is reported either way.
            if (_book.book)
                if (auto y = _book.book->goPage(page))
                    _book.pane->scrollToY(*y);
            action(ActionsKeys::INDICES_ITEM_SELECT, Json::array({page}));
        });
    // Each page the index lays out tells the chrome whether Previous and Next apply.
    _listeners.listen(*_indices, UIEvent::CHANGED, [this](platform::Event&) {
        if (_navigation)
            _navigation->update(ActionsKeys::PAGE_CHANGED);
    });
    _indices->validate();
    _indices->setContent(_models->getIndicesModel()->getContent());
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayItem>>{_contents, _indices, _testsContents}) {
        part->setVisible(false);
        _holder->addChild(part);
    }
    // Added after the contents and the index, so that its buttons lie over them and stay within
    // reach.
    if (_navigation)
        _holder->addChild(_navigation);

    const auto area = _book.pane->getArea();
    // Shared by both books; the tests book gets a copy with its flag added.
    const Json settings = {{"gap", 30},
                           {"area", {{"x", area.x}, {"y", area.y}, {"width", area.width}, {"height", area.height}}}};
    _book.book = UIFactory::getBook(BookConfig(settings, reader->getBookMovies(), course));
    _book.pane->setContent(_book.book);
    _book.book->validate();
    // The saved records are put back onto the pages of this book, so the book has to be made and
    // validated first.
    _book.highlights->restore(_models->getAppModel()->getHighlights(false), _book.book->allPages());
    Json testsSettings = settings;
    testsSettings["tests"] = true;
    _tests.book = UIFactory::getBook(BookConfig(testsSettings, reader->getBookMovies(), course));
    // The tests book is made even when there are no tests, so that both strips can be handled
    // alike later; only the pane goes without content.
    if (reader->hasTests())
        _tests.pane->setContent(_tests.book);
    _tests.book->validate();
    _tests.highlights->restore(_models->getAppModel()->getHighlights(true), _tests.book->allPages());
    launch(saved[0], saved[1]);
}

// Puts each strip at its saved zoom and scroll. The places come in as copies: the moves made here
// report themselves and change what the model holds, so reading the model inside the loop could
// give the second strip a wrong place.
void ReaderHome::launch(Saved book, Saved tests)
{
    action(ActionsKeys::APP_READY);
    for (Strip* s : {&_book, &_tests}) {
        const Saved& place = s->tests ? tests : book;
        s->pane->zoom(place.zoom, true);
        s->pane->scrollToPercent(place.scroll);
        s->pane->launch();
        refresh(*s);
    }
    show(0.1);
}

void ReaderHome::refresh(Strip& strip)
{
    // Scroll and zoom events can arrive before buildStrips() has made a book.
    if (!strip.book || _disposed)
        return;
    // The book goes first: the current pages, the label and the title read below depend on what it
    // now has in view.
    strip.book->updateContent();
    strip.highlights->updateContent(strip.book->currentPages());
    strip.bubble->setLabel(labelText(strip.book->getPage()));
    strip.header->setTitle(strip.book->getTitle());
}

// Called for a tap on a contents entry. The selection is reported even if the strip did not move,
// with an action that tells the book from the tests.
void ReaderHome::goEntry(Strip& strip, const LessonVO& entry)
{
    // An entry without pages leaves the strip where it is.
    if (strip.book)
        if (auto y = strip.book->goLesson(entry)) {
            strip.pane->scrollToY(*y);
            refresh(strip);
        }
    Json lesson = {{"id", entry.id}, {"title", entry.title}};
    action(strip.tests ? ActionsKeys::TESTS_CONTENT_ITEM_SELECT : ActionsKeys::CONTENT_ITEM_SELECT,
           Json::array({lesson}));
}

void ReaderHome::highlighterEvent(Strip& strip, const char* type)
{
    if (_disposed || !strip.pane)
        return;
    const std::string t = type;
    // A press that scrolled the pane or was part of a gesture is not meant for the pen, so it
    // opens no colour picker and makes no highlight.
    const bool still = !strip.pane->isScrolled() && !strip.pane->isGestureUsed();
    if (t == UIEvent::FOUND && still) {
        // The pane is switched off so that it does not scroll under the pen. In this method only
        // CANCELLED switches it on again.
        strip.pane->enable(false);
        strip.highlights->showColorPicker();
    } else if (t == UIEvent::TAPPED && still) {
        strip.pane->enable(false);
        strip.highlights->highlight();
    } else if (t == UIEvent::CANCELLED) {
        strip.pane->enable(true);
    } else if (t == UIEvent::UPDATED) {
        // The strip goes with its records, so they are saved where they were drawn.
        action(ActionsKeys::HIGHLIGHTS_UPDATED, Json::array({strip.highlights->toJSON(), strip.tests}));
    }
}

// The common starting point of every state change. The contents and the index may still be null
// before buildStrips(), while the strips need init() to have run. Highlighters and panes are
// disabled as well as hidden, so a strip out of view does not react.
void ReaderHome::hideAll()
{
    for (const auto& part : std::initializer_list<std::shared_ptr<platform::DisplayItem>>{_contents, _testsContents, _indices})
        if (part)
            part->setVisible(false);
    for (Strip* s : {&_book, &_tests}) {
        s->header->setVisible(false);
        s->highlights->enable(false);
        s->pane->enable(false);
        s->pane->setVisible(false);
    }
}

void ReaderHome::goReader(bool tests)
{
    // Hiding everything first leaves exactly one strip visible and enabled, whichever was shown
    // before.
    hideAll();
    Strip& s = tests ? _tests : _book;
    s.header->setVisible(true);
    s.highlights->enable(true);
    s.pane->enable(true);
    s.pane->setVisible(true);
    refresh(s);
}

// Falls back to the book strip when there are no models.
ReaderHome::Strip& ReaderHome::shown() { return _models && _models->getAppModel()->isTestsView() ? _tests : _book; }

int ReaderHome::nearestPageIndex(const Book& book)
{
    const Json raw = book.getPage(true);
    const int number = JsonNumber::inRange(raw).value_or(0);
    // Page numbers count from 1 and hits from 0, so page 12 gives 11. A value that is no usable
    // number counts as 0, and the lower bound then keeps the index at 0 instead of -1.
    return std::max(0, number - 1);
}

// Handles three cases. A step to a hit scrolls there and marks it; a finished search asks the
// controller for the hit nearest the current page; an update with neither action nor hit clears
// the mark. Any other combination is ignored.
void ReaderHome::searchUpdated()
{
    Strip& s = shown();
    if (!s.book)
        return;
    auto* reader = _models->getReaderModel();
    const auto data = reader->getActionData();
    auto hit = reader->getSearchResult();
    if (data && (*data == "next" || *data == "previous" || *data == "search-nearest") && hit) {
        // goPage() counts pages from 1, so a hit with page index 4 asks for page 5. The area lets
        // it aim at the hit within the page.
        if (auto y = s.book->goPage(hit->pageIndex() + 1, hit->area()))
            s.pane->scrollToY(*y);
        // Refreshed before marking, so that the highlighter already works with the pages now in
        // view.
        refresh(s);
        s.highlights->found(hit->page(), hit->area());
    } else if (data && *data == "completed") {
        // Nothing moves yet. The scroll follows when an update arrives with "search-nearest" and a
        // hit.
        action(ActionsKeys::SEARCH_NEAREST, Json::array({nearestPageIndex(*s.book)}));
    } else if (!data && !hit) {
        s.highlights->found(nullptr, std::nullopt);
    }
}

void ReaderHome::update(std::string_view key)
{
    if (_disposed)
        return;
    // The child views see the key first, then the binder acts on it.
    ViewCompositeAbstract::update(key);
    if (!_models)
        return;
    auto* app = _models->getAppModel();
    const auto& state = app->getState();
    if (key == ActionsKeys::READER_UPDATED) {
        auto* reader = _models->getReaderModel();
        // Only a zoom asked for through the reader model is applied here, and only to the strip
        // being read; other reader updates leave the panes alone.
        if (reader->getActionData() == std::optional<std::string>("zoom") && (state == "reader" || state == "tests")) {
            Strip& s = state == "tests" ? _tests : _book;
            s.pane->zoom(reader->getReaderData(state == "tests").zoom, true);
            refresh(s);
        }
    } else if (key == ActionsKeys::APP_STATE_CHANGED) {
        // Every other state is ignored until the strips exist, since the parts it would show are
        // not made yet.
        if (state == "initialized")
            buildStrips();
        else if (!_stripsBuilt)
            return;
        else if (state == "indices" || state == "content" || state == "tests-content") {
            hideAll();
            // The casts give the three branches one common type, which the conditional operator
            // needs.
            auto part = state == "indices" ? std::static_pointer_cast<platform::DisplayItem>(_indices)
                        : state == "content" ? std::static_pointer_cast<platform::DisplayItem>(_contents)
                                             : std::static_pointer_cast<platform::DisplayItem>(_testsContents);
            part->setVisible(true);
        } else if (state == "tests" || state == "reader") {
            goReader(state == "tests");
        } else if (state == "hidden") {
            hideAll();
        }
    } else if (key == ActionsKeys::PAGE_CHANGED || key == ActionsKeys::CONTENT_CHANGED) {
        if (!_stripsBuilt)
            return;
        // The tables of contents follow a page change only. The index takes its content anew on
        // either key.
        if (state == "content" && key == ActionsKeys::PAGE_CHANGED)
            _contents->goToPage(static_cast<int>(_models->getContentModel()->getPage(false)));
        else if (state == "tests-content" && key == ActionsKeys::PAGE_CHANGED)
            _testsContents->goToPage(static_cast<int>(_models->getContentModel()->getPage(true)));
        else if (state == "indices")
            _indices->setContent(_models->getIndicesModel()->getContent());
    } else if (key == ActionsKeys::TO_NEXT_PAGE || key == ActionsKeys::TO_PREV_PAGE) {
        // Turning pages by these keys applies to the letter index alone.
        if (!_stripsBuilt || state != "indices")
            return;
        if (key == ActionsKeys::TO_NEXT_PAGE)
            _indices->nextPage();
        else
            _indices->prevPage();
    } else if (key == ActionsKeys::SEARCH_UPDATED) {
        searchUpdated();
    } else if (key == ActionsKeys::FULL_PRINT_REQUESTED) {
        // The pane is held still while a full print is being asked for, and released again when
        // the request is cancelled.
        shown().pane->enable(false);
    } else if (key == ActionsKeys::PRINT_REQUEST_CANCELLED) {
        shown().pane->enable(true);
    } else if (key == ActionsKeys::APP_DISPOSED) {
        dispose();
    }
}

std::shared_ptr<PrintTaskVO> ReaderHome::printTaskGenerator(bool full) const
{
    const bool tests = _models && _models->getAppModel()->isTestsView();
    const auto& book = tests ? _tests.book : _book.book;
    // Before the strips are built the caller gets an empty task rather than null.
    if (!book)
        return std::make_shared<PrintTaskVO>("", std::vector<PrintTaskVO::Page>{});
    auto course = _models->getReaderModel()->getCourses();
    return book->getPrintTask(full, course && course->getChapMode() == "chapters");
}

bool ReaderHome::indicesHasPrevPage() const { return _indices && _indices->hasPrevPage(); }
bool ReaderHome::indicesHasNextPage() const { return _indices && _indices->hasNextPage(); }

// The height as seen on screen: the binder's own height times this view's scale. Before init() a
// height of 1000 is assumed, which at scale 0.5 gives 500.
double ReaderHome::binderHeight() const { return (_binder ? _binder->height() : 1000) * scaleY(); }

void ReaderHome::toParents()
{
    // Needs init() to have run, since the highlighters are made there and are not checked for
    // null.
    _book.highlights->toParents();
    _tests.highlights->toParents();
}

void ReaderHome::toStudents()
{
    _book.highlights->toStudents();
    _tests.highlights->toStudents();
}

void ReaderHome::dispose()
{
    if (_disposed)
        return;
    // Listeners go first, so that nothing the parts send while being taken down comes back into
    // this object.
    _listeners.clear();
    for (Strip* s : {&_book, &_tests}) {
        // The null checks let dispose() run at any stage: before init() there are no strip parts,
        // and before buildStrips() no books, contents or index.
        if (s->header)
            s->header->dispose();
        if (s->bubble)
            s->bubble->dispose();
        if (s->highlights)
            s->highlights->dispose();
        if (s->book)
            s->book->dispose();
        if (s->pane)
            s->pane->dispose();
    }
    for (const auto& part : std::initializer_list<std::shared_ptr<UIAbstract>>{_contents, _testsContents, _indices})
        if (part)
            part->dispose();
    ViewCompositeAbstract::dispose();
}

} // namespace qv::ebook
