#pragma once

#include <memory>
#include <optional>

#include "ebook/view/ViewCompositeAbstract.h"
#include "ebook/ui/Highlights.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class Scroller;
}

namespace qv::ebook {

class Book;
class BookHeader;
class Indices;
class InfoBubble;
class LessonVO;
class NavigationSimplified;
class PrintTaskVO;
class TableOfContent;

// The reader's ring binder with everything it shows: the book strip and the
// tests strip, each in its scroll pane with its highlighter, page bubble and
// lesson header; the two tables of contents, the letter index and the chrome.
class ReaderHome : public ViewCompositeAbstract {
public:
    struct Strip {
        std::shared_ptr<Scroller> pane;
        std::shared_ptr<Book> book;
        std::shared_ptr<Highlights> highlights;
        std::shared_ptr<InfoBubble> bubble;
        std::shared_ptr<BookHeader> header;
        bool tests = false;
    };
    explicit ReaderHome(const HighlightsConfig& highlights);
    ~ReaderHome() override;

    void add(std::shared_ptr<ViewAbstract> view) override;
    void update(std::string_view key) override;
    void toParents();
    void toStudents();
    bool indicesHasPrevPage() const;
    bool indicesHasNextPage() const;
    double binderHeight() const;
    std::shared_ptr<PrintTaskVO> printTaskGenerator(bool full) const;
    void dispose() override;

    const Strip& bookStrip() const { return _book; }
    const Strip& testsStrip() const { return _tests; }
    const std::shared_ptr<TableOfContent>& contents(bool tests) const { return tests ? _testsContents : _contents; }
    const std::shared_ptr<Indices>& indices() const { return _indices; }
    const std::shared_ptr<NavigationSimplified>& navigation() const { return _navigation; }

    // The search hit after a finished search: the hit nearest the page being read,
    // named by its index in the strip, whatever the page's label reads.
    static int nearestPageIndex(const Book& book);

protected:
    void init() override;

private:
    void makeStrip(Strip& strip, bool tests);
    void buildStrips();
    struct Saved {
        double zoom, scroll;
    };
    void launch(Saved book, Saved tests);
    void refresh(Strip& strip);
    void hideAll();
    void goReader(bool tests);
    void searchUpdated();
    void highlighterEvent(Strip& strip, const char* type);
    Strip& shown();
    void goEntry(Strip& strip, const LessonVO& entry);

    HighlightsConfig _highlightSettings;
    std::shared_ptr<platform::DisplayItem> _binder, _spring;
    std::shared_ptr<platform::Container> _holder;
    Strip _book, _tests;
    std::shared_ptr<TableOfContent> _contents, _testsContents;
    std::shared_ptr<Indices> _indices;
    std::shared_ptr<NavigationSimplified> _navigation;
    bool _stripsBuilt = false;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
