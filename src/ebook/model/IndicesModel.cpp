/*
 * Turns the course's index groups into a chosen tab and a slice of entries, and tells listeners by
 * event when to read again. setCourseData picks the first tab with entries, select resets the page
 * and works out the page count, and getContent cuts the current page afresh on each call. In
 * waterfall mode getContent returns the whole group, and nextPage and prevPage leave the counters
 * alone: the two callbacks say whether a neighbour exists, and the move is requested by event.
 */
#include "ebook/model/IndicesModel.h"

#include <algorithm>
#include <cctype>

#include "ebook/events/ModelEvent.h"

namespace qv::ebook {

namespace {
std::string lower(const std::string& s)
{
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
} // namespace

IndicesModel::IndicesModel(bool waterfall, std::function<bool()> hasPrev, std::function<bool()> hasNext)
    : _waterfall(waterfall), _hasPrev(std::move(hasPrev)), _hasNext(std::move(hasNext))
{
}

void IndicesModel::update(const char* key)
{
    ModelEvent e{std::string(key)};
    dispatchEvent(e);
}

void IndicesModel::setCourseData(std::shared_ptr<CourseVO> course)
{
    // The first course stays; a later one or a null pointer is ignored.
    if (_course || !course)
        return;
    _course = std::move(course);
    // A course without entries leaves the selection at -1, and no event is sent either way.
    const int first = getFirstAvailableTab();
    if (first >= 0)
        select(first);
}

std::vector<std::string> IndicesModel::getLetters() const
{
    std::vector<std::string> letters;
    for (char c : LETTERS)
        letters.emplace_back(1, c);
    return letters;
}

std::optional<std::string> IndicesModel::getLetter() const
{
    if (_selected < 0 || _selected >= static_cast<int>(LETTERS.size()))
        return std::nullopt;
    return std::string(1, LETTERS[static_cast<size_t>(_selected)]);
}

bool IndicesModel::hasData(const std::string& letter) const
{
    if (!_course || _disposed)
        return false;
    // Groups are looked up in lower case although the tabs are upper case; "#" passes through
    // unchanged.
    const auto& groups = _course->getIndicesHash();
    auto it = groups.find(lower(letter));
    return it != groups.end() && !it->second.empty();
}

int IndicesModel::getFirstAvailableTab() const
{
    for (size_t i = 0; i < LETTERS.size(); ++i)
        if (hasData(std::string(1, LETTERS[i])))
            return static_cast<int>(i);
    return -1;
}

void IndicesModel::select(int tab)
{
    // Choosing the current tab again keeps its page, though menuSelect still sends its event.
    if (tab == _selected)
        return;
    _selected = tab;
    _page = 0;
    auto letter = getLetter();
    const size_t entries = _course && letter ? _course->getIndicesNum(lower(*letter)) : 0;
    const uint32_t perPage = ROWS * COLUMNS;
    // Rounds up: at 21 a page, 21 entries give 41 / 21 = 1 page, 22 give 2 and none gives 0.
    _pages = static_cast<uint32_t>((entries + perPage - 1) / perPage);
}

void IndicesModel::menuSelect(int tab)
{
    if (_disposed)
        return;
    select(tab);
    update(_waterfall ? "content-changed" : "page-changed");
}

std::vector<CourseVO::Index> IndicesModel::getContent() const
{
    if (!_course)
        return {};
    auto letter = getLetter();
    auto all = _course->getIndices(letter ? lower(*letter) : std::string());
    if (_waterfall)
        return all;
    const size_t perPage = ROWS * COLUMNS;
    // Both ends are clamped to the list: with 50 entries, page 2 runs from 42 to 50 instead of 63.
    const size_t from = std::min(all.size(), static_cast<size_t>(_page) * perPage);
    const size_t to = std::min(all.size(), from + perPage);
    return std::vector<CourseVO::Index>(all.begin() + static_cast<long>(from), all.begin() + static_cast<long>(to));
}

bool IndicesModel::hasNextPage() const
{
    if (_waterfall)
        return _hasNext ? _hasNext() : false;
    return _pages > 0 && _page + 1 < _pages;
}

bool IndicesModel::hasPrevPage() const
{
    if (_waterfall)
        return _hasPrev ? _hasPrev() : false;
    return _page > 0;
}

void IndicesModel::nextPage()
{
    if (_disposed || !hasNextPage())
        return;
    if (_waterfall) {
        update("to-next-page");
        return;
    }
    ++_page;
    update("page-changed");
}

void IndicesModel::prevPage()
{
    if (_disposed || !hasPrevPage())
        return;
    if (_waterfall) {
        update("to-prev-page");
        return;
    }
    // hasPrevPage has made sure that _page is above 0, so the unsigned counter cannot wrap.
    --_page;
    update("page-changed");
}

void IndicesModel::dispose()
{
    _disposed = true;
    // Releases whatever the callbacks captured; in waterfall mode both page queries answer false
    // from now on.
    _hasPrev = nullptr;
    _hasNext = nullptr;
    if (_course)
        _course->dispose();
}

} // namespace qv::ebook
