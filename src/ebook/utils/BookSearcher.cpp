/*
 * Searches a list of pages for a text, a limited number of lookups per timer slice, and collects
 * the hits in a SearchEntity. search resets all state and sets a timer, so no result exists when
 * it returns. Each slice resumes at the stored page and position, and the one that runs out of
 * pages sends COMPLETED. Matching is done on cleaned lower-case text, and an origin table leads
 * each match back to the characters on the page.
 */
#include "ebook/utils/BookSearcher.h"

#include <algorithm>
#include <climits>

#include "ebook/vo/FileLoaderEntity.h"
#include "platform/display/Container.h"
#include "platform/events/Event.h"
#include "platform/text/Utf8.h"

namespace qv::ebook {

namespace {

// Changes only A to Z, one character for one, so the origin table stays valid after it.
std::u32string lower(std::u32string s)
{
    for (auto& c : s)
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
    return s;
}

} // namespace

// Unsliced, the limit is INT_MAX and one timer call does the whole search. A sliced search makes
// at least one lookup per slice, or it would never advance.
BookSearcher::BookSearcher(bool sliced, bool keywords, int findsPerSlice)
    : _keywords(keywords), _limit(sliced ? std::max(1, findsPerSlice) : INT_MAX)
{
}

BookSearcher::~BookSearcher()
{
    _life.end();
    if (_timerSet)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(_timer);
}

void BookSearcher::search(std::vector<std::shared_ptr<platform::DisplayItem>> pages, const std::string& text,
                          char delimiter)
{
    if (_disposed)
        return;
    cancel();
    _pages = std::move(pages);
    // Through unsigned char, so that a code above 127 does not turn into a huge char32_t by sign
    // extension.
    _delimiter = static_cast<unsigned char>(delimiter);
    // Shown and kept as typed; only the needle is cleaned like the pages' text.
    _display = text;
    const auto cleaned = EBookUtils::replacePunctuation(text, delimiter, "|", false);
    _needle = lower(platform::Utf8::decode(_keywords ? cleaned : text));
    _hits.reset(platform::Utf8::encode(_needle));
    _timer = platform::RunLoop::current().setTimeout(TICK, _life.guard([this] {
        // Cleared first because the timer has already fired; cancel must not clear it again.
        _timerSet = false;
        slice();
    }));
    _timerSet = true;
}

void BookSearcher::cancel()
{
    if (_timerSet)
        platform::RunLoop::current().clearTimer(_timer);
    _timerSet = false;
    _pages.clear();
    _display.clear();
    _needle.clear();
    _hits.reset();
    _page = 0;
    _position = 0;
    _current.reset();
    _launched = false;
    _completed = false;
}

void BookSearcher::dispose()
{
    _disposed = true;
    cancel();
}

std::shared_ptr<platform::DisplayItem> BookSearcher::holderOf(const std::shared_ptr<platform::DisplayItem>& page)
{
    // A loaded page gives its content, any other container its first child. Null makes slice pass
    // the page over.
    if (auto entity = std::dynamic_pointer_cast<FileLoaderEntity>(page))
        return entity->getContentData();
    auto container = std::dynamic_pointer_cast<platform::Container>(page);
    if (!container || container->numChildren() == 0)
        return nullptr;
    return container->childAt(0);
}

std::optional<BookSearcher::PageText> BookSearcher::textOf(const std::shared_ptr<platform::DisplayItem>& page) const
{
    auto holder = holderOf(page);
    if (!holder)
        return std::nullopt;
    PageText t;
    t.snapshot = std::make_shared<platform::StaticTextSnapshot>(holder);
    auto raw = platform::Utf8::decode(t.snapshot->text());
    if (_keywords) {
        t.clean = EBookUtils::cleanMapped(raw, _delimiter, U"|", false);
    } else {
        // Without cleaning, each character is its own origin.
        t.clean.text = raw;
        for (size_t i = 0; i < raw.size(); ++i)
            t.clean.origin.push_back(static_cast<int>(i));
    }
    t.clean.text = lower(std::move(t.clean.text));
    return t;
}

void BookSearcher::slice()
{
    _launched = true;
    int finds = 0;
    while (finds < _limit) {
        if (_page >= _pages.size()) {
            _completed = true;
            break;
        }
        if (!_current) {
            _current = textOf(_pages[_page]);
            if (!_current) {
                ++_page;
                continue;
            }
        }
        // Misses count too: a page with 3 hits costs 4 lookups. Pages without a holder cost none.
        ++finds;
        // An empty needle counts as a miss on each page, so such a search completes without hits.
        size_t at = _needle.empty() ? std::u32string::npos : _current->clean.text.find(_needle, _position);
        if (at == std::u32string::npos) {
            _position = 0;
            _current.reset();
            ++_page;
            continue;
        }
        size_t endClean = at + _needle.size();
        int begin = _current->clean.origin[at];
        // The end is one past the origin of the last matched character, not the origin of the next
        // one, which could lie beyond dropped characters. Page text "a,b" is cleaned to "a, b"
        // with origins 0, 1, 1, 2, so a full match covers 0 to 3.
        int end = _current->clean.origin[endClean - 1] + 1;
        // Hits never overlap: "aa" is found twice in "aaaa", at 0 and 2.
        _position = static_cast<int>(endClean);
        _hits.add(_pages[_page], static_cast<int>(_page), _current->snapshot->charInfo(begin, end), end);
    }
    if (!_completed) {
        _timer = platform::RunLoop::current().setTimeout(TICK, _life.guard([this] {
            _timerSet = false;
            slice();
        }));
        _timerSet = true;
        return;
    }
    platform::Event done(COMPLETED);
    // Sent last, as a listener may cancel or start a new search, which resets the state used
    // above.
    dispatchEvent(done);
}

} // namespace qv::ebook
