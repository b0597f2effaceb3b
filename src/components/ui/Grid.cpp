/*
 * Places display items in pages of cells or in waterfall columns and keeps only the current page
 * or set as children. Navigation changes the place first, then calls reset to take the old items
 * off and render to lay out the new ones. Paged layouts work from a page number. The waterfall
 * instead resumes at a stored item position and records the size of each set, because a set's
 * length is known only once it has been laid out.
 */
#include "components/ui/Grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "components/ui/Directions.h"
#include "components/ui/IUIItem.h"
#include "components/ui/IWaterfallItem.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Shape.h"

namespace qv {

using platform::DisplayItem;

namespace {

// Gives nullptr for a null item as well as for one without the waterfall interface, so the two
// tests below answer false for both.
const IWaterfallItem* entryOf(const DisplayItem* item)
{
    return dynamic_cast<const IWaterfallItem*>(item);
}

bool isTitle(const DisplayItem* item)
{
    const auto* entry = entryOf(item);
    return entry && entry->isTitle();
}

bool isSubtitle(const DisplayItem* item)
{
    const auto* entry = entryOf(item);
    return entry && entry->isSubtitle();
}

} // namespace

// A null config throws before the grid holds one; otherwise the grid works on its own clone.
Grid::Grid(const GridConfig* config)
    : _config(config ? config->clone() : throw std::invalid_argument("Grid error! Config required"))
{
}

Grid::~Grid() = default;

bool Grid::isWaterfall() const
{
    return _config.type() == Directions::WATERFALL;
}

uint32_t Grid::perPage() const
{
    const std::string type = _config.type();
    if (type == Directions::ROW_COLUMN || type == Directions::COLUMN_ROW)
        return _config.rows() * _config.columns();
    if (type == Directions::COLUMN)
        return _config.rows();
    if (type == Directions::ROW)
        return _config.columns();
    return 0;
}

bool Grid::isFirstPage() const
{
    // The history includes the set on show, so a single entry still means the first set.
    return isWaterfall() ? _waterfall.history.size() < 2 : _page == 0;
}

bool Grid::isLastPage() const
{
    return isWaterfall() ? _waterfall.position >= _items.size() : _page == _pages - 1;
}

bool Grid::hasPrevPage() const
{
    return isWaterfall() ? _waterfall.history.size() >= 2 : _page > 0;
}

bool Grid::hasNextPage() const
{
    return isWaterfall() ? _waterfall.position < _items.size() : _page < _pages - 1;
}

uint32_t Grid::columns() const
{
    return isWaterfall() ? _waterfall.columns : _config.columns();
}

void Grid::goToPage(double page)
{
    if (isWaterfall() || !std::isfinite(page))
        return;
    // Clamping happens in double, before the cast, so a huge page number cannot overflow int. With
    // 4 pages, 2.9 gives page 2 and 50 gives page 3; with no pages the result is 0.
    const double last = std::max(0, _pages - 1);
    _page = int(std::clamp(std::trunc(page), 0.0, last));
    reset();
    render();
}

void Grid::nextPage()
{
    if (_items.empty())
        return;
    if (isWaterfall()) {
        if (_waterfall.position >= _items.size())
            return;
        // A plain reset keeps the waterfall position, which already points past the set shown, so
        // render carries on from there.
        reset();
        render();
        return;
    }
    const uint32_t size = perPage();
    // Rounds up to count a part-filled page: 10 items at 9 per page give 18 / 9 - 1 = 1 as the
    // last index.
    const int last = size == 0 ? 0 : int((_items.size() + size - 1) / size) - 1;
    _page = std::min(_page + 1, last);
    reset();
    render();
}

void Grid::prevPage()
{
    if (_items.empty())
        return;
    if (isWaterfall()) {
        auto& history = _waterfall.history;
        if (history.size() < 2)
            return;
        // Back over the set shown and the one before it, then build that one again.
        for (int i = 0; i < 2; ++i) {
            // With set sizes 5, 4, 6 and position 15, the two steps lead to 9 and then 5; render
            // lays out from item 5 and records that set's size again.
            _waterfall.position -= std::min<size_t>(_waterfall.position, size_t(history.back()));
            history.pop_back();
        }
        reset();
        render();
        return;
    }
    _page = std::max(_page - 1, 0);
    reset();
    render();
}

void Grid::setData(const std::vector<std::shared_ptr<DisplayItem>>& items)
{
    reset(true);
    for (const auto& item : items) {
        if (!item)
            continue;
        _items.push_back(item);
        watch(*item, dynamic_cast<IUIItem*>(item.get()) != nullptr);
    }
    render();
}

void Grid::watch(DisplayItem& item, bool creation)
{
    if (creation)
        _listeners.listen(item, UIEvent::CREATION_COMPLETE, [this](platform::Event&) { render(); });
    // The lambda holds its own copy of the handler, so it does not depend on the config's one
    // staying in place.
    if (const auto& handler = _config.clickHandler())
        _listeners.listen(item, UIEvent::TAPPED,
            [handler](platform::Event& event) {
                if (auto* tap = dynamic_cast<UIEvent*>(&event))
                    handler(*tap);
            });
}

void Grid::reset(bool full)
{
    // Even a full reset does nothing while the grid is not built or once it is disposed.
    if (!_inited || _disposed)
        return;
    for (const auto& item : _items)
        if (item->parent() == this)
            removeChild(item.get());
    if (!full)
        return;
    _listeners.clear();
    _items.clear();
    _page = 0;
    _waterfall = {};
}

void Grid::validate()
{
    if (_disposed)
        return;
    UIAbstract::validate();
    // Items outside the current page are validated too.
    for (const auto& item : _items)
        if (auto* ui = dynamic_cast<IUIItem*>(item.get()))
            ui->validate();
}

void Grid::dispose()
{
    if (_disposed)
        return;
    // Holds a shared grid alive to the end of this method, even if disposal drops its last outside
    // reference.
    auto keep = weak_from_this().lock();
    UIAbstract::dispose();
    _listeners.clear();
    for (const auto& item : _items) {
        if (auto* ui = dynamic_cast<IUIItem*>(item.get()))
            ui->dispose();
    }
}

std::string Grid::toString() const
{
    return "[Grid items=" + std::to_string(_items.size()) + " page=" + std::to_string(_page) + "]";
}

void Grid::showItem(const std::shared_ptr<DisplayItem>& item)
{
    if (item->parent() != this)
        addChild(item);
}

void Grid::render()
{
    if (_disposed || _items.empty())
        return;
    if (isWaterfall()) {
        renderWaterfall();
        return;
    }
    const size_t size = perPage();
    const size_t n = _items.size();
    _pages = size == 0 ? 0 : int((n + size - 1) / size);
    if (size == 0)
        return;
    // Holding the start to n makes a page past the end come out empty instead of reading beyond
    // the items.
    const size_t first = std::min(size_t(std::max(_page, 0)) * size, n);
    const size_t end = std::min(first + size, n);

    // The largest item is sought on this page only, so the cell size can differ from page to page.
    double cellW = 0, cellH = 0;
    if (_config.maximizeCells())
        for (size_t i = first; i < end; ++i) {
            cellW = std::max(cellW, _items[i]->width());
            cellH = std::max(cellH, _items[i]->height());
        }
    const std::string type = _config.type();
    const size_t columns = _config.columns(), rows = _config.rows();
    for (size_t i = first; i < end; ++i) {
        const auto& item = _items[i];
        const size_t k = i - first;
        // For k = 5, row-column with 3 columns gives row 1, column 2; column-row with 2 rows gives
        // column 2, row 1. Neither divisor is zero here, because a zero count makes the page size
        // 0 and returns above.
        size_t c = 0, r = 0;
        if (type == Directions::ROW) {
            c = k;
        } else if (type == Directions::COLUMN) {
            r = k;
        } else if (type == Directions::ROW_COLUMN) {
            r = k / columns;
            c = k - r * columns;
        } else {
            c = k / rows;
            r = k - c * rows;
        }
        const double w = _config.maximizeCells() ? cellW : item->width();
        const double h = _config.maximizeCells() ? cellH : item->height();
        item->moveTo(w * double(c) + _config.gapX() * double(c), h * double(r) + _config.gapY() * double(r));
        showItem(item);
    }
}

// Walks the items from the stored position, stacking them downwards and opening a column when one
// passes the bottom. With top 0, height 100, gapY 10 and items 40 high, tops fall at 0 and 50; the
// third would end at 140, so it moves to a new column. The set ends when a later column passes the
// right edge or the items run out.
void Grid::renderWaterfall()
{
    const platform::Rect area = _config.area();
    if (_config.testMode() && !_area) {
        _area = std::make_shared<platform::Shape>();
        _area->drawing().beginFill(0xFFFF00, 0.7);
        _area->drawing().drawRect(0, 0, area.width, area.height);
        _area->drawing().endFill();
        addChildAt(_area, 0);
    }
    const double gapX = _config.gapX(), gapY = _config.gapY();
    const double bottom = area.y + area.height, right = area.x + area.width;
    const double top = std::trunc(area.y);
    // Starting below any real width lets the first item placed set the column width.
    constexpr double NO_WIDTH = -std::numeric_limits<double>::infinity();

    std::vector<std::shared_ptr<DisplayItem>> set;
    auto taken = [&](const DisplayItem* item) {
        return std::find_if(set.begin(), set.end(), [&](const auto& s) { return s.get() == item; });
    };
    size_t p = _waterfall.position;
    size_t n = _items.size();
    uint32_t columns = p < n ? 1 : 0;
    double x = std::trunc(area.x), y = top, w = NO_WIDTH;
    std::shared_ptr<DisplayItem> carried;
    int placedInColumn = 0;
    bool columnClosed = false;
    auto newColumn = [&] {
        x = std::trunc(x + w + gapX);
        y = top;
        w = NO_WIDTH;
        placedInColumn = 0;
        ++columns;
    };

    while (p < n) {
        if (columnClosed) {
            newColumn();
            columnClosed = false;
        }
        std::shared_ptr<DisplayItem> item;
        if (carried) {
            // The copied heading becomes a lasting entry of the list, so positions and set sizes
            // count it when paging back.
            _items.insert(_items.begin() + std::ptrdiff_t(p), carried);
            ++n;
            item = std::move(carried);
        } else {
            item = _items[p];
        }
        ++p;
        item->moveTo(x, y);
        y = std::trunc(y + item->height() + gapY);
        w = std::max(w, item->width());
        ++placedInColumn;

        if (item->y() + item->height() > bottom) {
            // At the top of a column, or right under the heading that starts it,
            // the item would not fit in a fresh column either.
            const bool fresh = placedInColumn == 1 ||
                               (placedInColumn == 2 && isSubtitle(item.get()) && isTitle(_items[p - 2].get()));
            if (!fresh) {
                newColumn();
                // Steps back so that the next pass places this same item again, now at the top of
                // the new column.
                --p;
                if (!isSubtitle(item.get()))
                    continue;
                const DisplayItem* before = p > 0 ? _items[p - 1].get() : nullptr;
                if (isTitle(before)) {
                    --p; // the heading goes along with its sub-entry
                    continue;
                }
                const auto* entry = entryOf(before);
                auto heading = entry ? entry->getParent() : nullptr;
                const auto* headingEntry = entryOf(heading.get());
                // A sub-entry parted from its heading gets a copy of it above; if there is no
                // heading or no copy, it moves alone.
                if (auto copy = headingEntry ? headingEntry->clone() : nullptr) {
                    if (auto* copyEntry = dynamic_cast<IWaterfallItem*>(copy.get())) {
                        // The copy has to be built now, because the next pass reads its height and
                        // width.
                        copyEntry->forceInit();
                        copyEntry->setExtra(true, true);
                    }
                    watch(*copy, false);
                    carried = std::move(copy);
                }
                continue;
            }
            // Too tall for any column: it stands here, and the next item starts a new column.
            columnClosed = true;
        }
        if (columns > 1 && item->x() + w > right) {
            --columns;
            --p;
            // The item goes back to open the next set. A heading moved along with its sub-entry is
            // already in this set from its first placing, so it has to be taken out.
            if (auto it = taken(item.get()); it != set.end())
                set.erase(it);
            break;
        }
        // A moved heading is placed twice but listed once, which keeps the set size equal to the
        // distance the position advances.
        if (taken(item.get()) == set.end())
            set.push_back(item);
    }

    // Position, history and columns are stored before CHANGED goes out, so its listeners can ask
    // for the paging state of this set.
    _waterfall.position = p;
    if (!set.empty())
        _waterfall.history.push_back(int(set.size()));
    _waterfall.columns = columns;
    for (const auto& item : set)
        showItem(item);
    auto keep = weak_from_this().lock();
    UIEvent changed(UIEvent::CHANGED);
    dispatchEvent(changed);
}

} // namespace qv
