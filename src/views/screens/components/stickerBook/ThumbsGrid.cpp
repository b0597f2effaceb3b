/*
 * Lays out items in columns, builds them in timed slices and keeps on the display just those that
 * overlap the visible area. setData() fixes the size and runs the first slice; slice() repeats on
 * the timer until complete() shows the items and sends CREATION_COMPLETE. _thumbs and _shown run
 * in parallel, one entry per item, and updateContent() must follow each move of the grid to keep
 * them true to the display. Item taps are passed on as LIST_CLICK.
 */
#include "views/screens/components/stickerBook/ThumbsGrid.h"

#include <cmath>

#include "components/ui/UIEvent.h"
#include "platform/core/RunLoop.h"

namespace qv {

// The item maker must accept an empty record, as it is called with one here. If it returns null,
// the cell size stays 0.
ThumbsGrid::ThumbsGrid(ThumbsGridConfig config) : _config(std::move(config))
{
    _background->setName("gridBackground");
    addChild(_background);
    // A sample item, never shown: its size is the cell's.
    _pattern = _config.itemGenerator()(Json::object());
    if (_pattern) {
        const auto b = _pattern->bounds(_pattern.get());
        _cellWidth = b.width;
        _cellHeight = b.height;
    }
}

ThumbsGrid::~ThumbsGrid()
{
    _life.end();
    dispose();
}

std::string ThumbsGrid::keyOf(const Json& record) const { return record.value("sid", std::string()); }

// Works on a copy, so the stored records stay as given. The grid's dropShadow replaces a value in
// the record, while the folder is added only when one is set.
Json ThumbsGrid::prepare(const Json& record, int) const
{
    Json copy = record;
    if (_config.folder())
        copy["folder"] = *_config.folder();
    copy["dropShadow"] = _config.dropShadow();
    return copy;
}

void ThumbsGrid::setData(const std::vector<Json>& records)
{
    if (_launched)
        return;
    _launched = true;
    _config.setItems(records);
    const int columns = _config.columns();
    // A part-filled row counts as a whole one: 10 records in 4 columns make 3 rows.
    const int rows = static_cast<int>(std::ceil(static_cast<double>(records.size()) / columns));
    _width = columns * _cellWidth + (columns - 1) * _config.gapX();
    // With no records the row formula gives a negative gap or 0, so the height is held to at least
    // one cell.
    _height = std::max(rows * _cellHeight + (rows - 1) * _config.gapY(), _cellHeight);
    _background->drawing().clear();
    // The fill is fully transparent; it gives the grid its whole area even while most items are
    // off the display.
    _background->drawing().beginFill(0xCCCCCC, 0);
    _background->drawing().drawRect(0, 0, _width, _height);
    _background->drawing().endFill();
    _col = _row = 0;
    _position = -1;
    // The timer is set before the first slice because that slice may finish the build, and
    // complete() can clear only a timer it knows. At 24 fps the interval is 41 ms.
    if (auto* loop = platform::RunLoop::currentOrNull())
        _timer = loop->setInterval(static_cast<int64_t>(1000 / _config.fps()), _life.guard([this] { slice(); }));
    slice();
}

void ThumbsGrid::slice()
{
    if (_created)
        return;
    const auto& records = _config.items();
    // A slice takes perTick - 1 steps, and noticing the end is a step too. With perTick 500, up to
    // 498 records finish in the first slice, while 499 need a second.
    for (int made = 0; made < _config.perTick() - 1; ++made) {
        ++_position;
        if (_position >= static_cast<int>(records.size())) {
            complete();
            return;
        }
        const Json record = prepare(records[static_cast<size_t>(_position)], _position);
        auto item = _config.itemGenerator()(record);
        // A record without an item leaves no empty cell, since the column moves on only after an
        // item is placed.
        if (!item)
            continue;
        const std::string key = keyOf(record);
        // If two records share a key, the later one is found by it, but both stay in the grid.
        _idHash[key] = item;
        _thumbs.push_back(item);
        _shown.push_back(false);
        item->moveTo(_col * (_cellWidth + _config.gapX()), _row * (_cellHeight + _config.gapY()));
        _itemListeners.listen(*item, UIEvent::TAPPED, [this](platform::Event& e) {
            auto* tapped = dynamic_cast<UIEvent*>(&e);
            UIEvent click(UIEvent::LIST_CLICK, false, false, tapped ? tapped->data() : std::any{});
            dispatchEvent(click);
        });
        if (++_col >= _config.columns()) {
            _col = 0;
            ++_row;
        }
    }
}

void ThumbsGrid::complete()
{
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _timer)
        loop->clearTimer(_timer);
    _timer = 0;
    // Must be set before updateContent(), which does nothing until the build is done. The event
    // goes last, so listeners find the visible items in place.
    _created = true;
    updateContent();
    UIEvent done(UIEvent::CREATION_COMPLETE, false, false, std::any{});
    dispatchEvent(done);
}

std::shared_ptr<platform::Container> ThumbsGrid::getStickerByID(const std::string& key) const
{
    auto it = _idHash.find(key);
    return it == _idHash.end() ? nullptr : it->second;
}

void ThumbsGrid::setEnabled(bool on)
{
    setMouseEnabled(on);
    setMouseChildren(on);
}

void ThumbsGrid::updateContent()
{
    if (!_created)
        return;
    // The area is in the coordinates of the pane that holds the grid.
    const auto area = _config.area();
    for (size_t i = 0; i < _thumbs.size(); ++i) {
        const auto& item = _thumbs[i];
        const double x = this->x() + item->x() * scaleX();
        const double y = this->y() + item->y() * scaleY();
        // Overlap is strict: an item that just touches the edge is off. With the area starting at
        // 0, a 100 high item at y -100 ends at 0 and is not shown, while at -99 it is.
        const bool visible = x < area.x + area.width && x + _cellWidth * scaleX() > area.x
                             && y < area.y + area.height && y + _cellHeight * scaleY() > area.y;
        // The display is touched only when an item's state changes, so repeated calls during a
        // scroll stay cheap.
        if (visible && !_shown[i])
            addChild(item);
        else if (!visible && _shown[i])
            removeChild(item.get());
        _shown[i] = visible;
    }
}

std::vector<std::shared_ptr<platform::Container>> ThumbsGrid::visibleItems() const
{
    std::vector<std::shared_ptr<platform::Container>> out;
    for (size_t i = 0; i < _thumbs.size(); ++i)
        if (_shown[i])
            out.push_back(_thumbs[i]);
    return out;
}

// Can run twice, from the owner and again from the destructor: the timer is zeroed and the shown
// marks are cleared, so the second run finds nothing left to remove. The items stay in _thumbs,
// but can no longer be found by key.
void ThumbsGrid::dispose()
{
    _life.end();
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _timer)
        loop->clearTimer(_timer);
    _timer = 0;
    _itemListeners.clear();
    for (size_t i = 0; i < _thumbs.size(); ++i)
        if (_shown[i])
            removeChild(_thumbs[i].get());
    _shown.assign(_shown.size(), false);
    _idHash.clear();
    _pattern.reset();
    if (parent())
        parent()->removeChild(this);
}

} // namespace qv
