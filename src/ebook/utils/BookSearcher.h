#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ebook/utils/EBookUtils.h"
#include "ebook/vo/SearchEntity.h"
#include "platform/core/RunLoop.h"
#include "platform/events/EventDispatcher.h"
#include "platform/core/LifeToken.h"

namespace qv::ebook {

// Finds a text in the static text of one strip's pages in timer slices. The request
// and each page's text are cleaned alike (punctuation to blanks, runs of blanks to
// one, the delimiter kept as written), so "f(x)" finds "f(x)" and a request with the
// delimiter finds that text; case is ignored.
class BookSearcher : public platform::EventDispatcher {
public:
    static constexpr const char* COMPLETED = "completed";
    static constexpr int TICK = 50;

    explicit BookSearcher(bool sliced = true, bool keywords = true, int findsPerSlice = 200);
    ~BookSearcher() override;

    void search(std::vector<std::shared_ptr<platform::DisplayItem>> pages, const std::string& text,
                char delimiter = ',');
    void cancel();
    bool isLaunched() const { return _launched; }
    bool isCompleted() const { return _completed; }
    // Null until the first slice of the current search has run.
    const SearchEntity* getResults() const { return _launched ? &_hits : nullptr; }
    SearchEntity* getResults() { return _launched ? &_hits : nullptr; }
    SearchEntity::Hit getResult() const { return _launched ? _hits.result() : nullptr; }
    const std::string& getRequest() const { return _display; }
    void goNearest(int pageIndex) { _hits.nearest(pageIndex); }
    void dispose();

private:
    struct PageText {
        std::shared_ptr<platform::StaticTextSnapshot> snapshot;
        EBookUtils::CleanText clean; // lower case
    };
    void slice();
    // The page's text holder, or null for a page that is passed over.
    static std::shared_ptr<platform::DisplayItem> holderOf(const std::shared_ptr<platform::DisplayItem>& page);
    std::optional<PageText> textOf(const std::shared_ptr<platform::DisplayItem>& page) const;

    const bool _keywords;
    const int _limit;
    std::vector<std::shared_ptr<platform::DisplayItem>> _pages;
    std::string _display;
    std::u32string _needle;
    char32_t _delimiter = U',';
    SearchEntity _hits;
    size_t _page = 0;
    int _position = 0;
    std::optional<PageText> _current;
    bool _launched = false;
    bool _completed = false;
    bool _disposed = false;
    platform::RunLoop::TimerId _timer{};
    bool _timerSet = false;
    LifeToken _life;
};

} // namespace qv::ebook
