/*
 * Lays out the rows of a store over several timer ticks, then creates their views in one go.
 * validate() starts the run, layOut() places one row per step, and finish() calls updateContent()
 * and announces completion. Positions are kept on the row entities, so views can be made after all
 * places are known. dispose() ends the list for good.
 */
#include "components/gradebookLists/ContentAbstractList.h"

#include <cmath>
#include <stdexcept>

#include "platform/display/Shape.h"
#include "platform/events/Event.h"
#include "components/gradebookLists/GradebookItemEntity.h"
#include "components/gradebookLists/GradebookItemsEntity.h"
#include "components/gradebookLists/IGradebookListItem.h"

namespace qv {

ContentAbstractList::ContentAbstractList(ContentListConfig config, std::shared_ptr<GradebookItemsEntity> store)
    : _config(std::move(config)), _store(std::move(store))
{
    setName("contentList");
}

ContentAbstractList::~ContentAbstractList() = default;

std::shared_ptr<IGradebookListItem> ContentAbstractList::generateItem()
{
    throw std::logic_error("ContentAbstractList error! Implementation required");
}

void ContentAbstractList::validate()
{
    if (_started || _disposed)
        return;
    _started = true;
    // This view is only measured: its size becomes the size of every row.
    _pattern = generateItem();
    _y = 0;
    _position = -1;
    // Without a store no slices start, so completion is never announced and created() stays false.
    if (!_store)
        return;
    // A tick lays out one row fewer than perTick.
    const unsigned perTick = static_cast<unsigned>(std::max(1, _config.perTick - 1));
    // The inner max keeps a zero fps from dividing by zero; the outer keeps the interval at 1 or
    // more. An fps of 25 gives 40, and 2000 gives 1.
    _slices.start({std::max(1, 1000 / std::max(1, _config.fps)), perTick, true}, [this] { return layOut(); },
                  [this] { finish(); });
}

// One row's place; false once all are placed.
bool ContentAbstractList::layOut()
{
    const auto& rows = _store->getList();
    if (_slices.stepInTick() == 0) {
        auto pattern = _pattern ? _pattern->item() : nullptr;
        _rowW = pattern ? pattern->width() : 0;
        _rowH = pattern ? pattern->height() : 0;
    }
    ++_position;
    if (_position >= static_cast<int>(rows.size()))
        return false;
    const auto& row = rows[static_cast<size_t>(_position)];
    row->setSize(_rowW, _rowH);
    row->y = _y;
    // In an area 300 wide, a row 200 wide gets x 100 for right and 50 for center. Other values
    // leave x untouched.
    if (_config.align == "right")
        row->x = _config.area.width - _rowW;
    else if (_config.align == "center")
        row->x = (_config.area.width - _rowW) / 2;
    // Keyed by id, so of two rows with the same id only the later stays on record.
    _laidOut[row->id()] = row;
    _y += _rowH + _config.gap;
    return true;
}

void ContentAbstractList::finish()
{
    // Drops the gap after the last row: three rows of 50 with gap 10 end at 180, corrected to 170.
    if (!_store->getList().empty())
        _y -= _config.gap;
    auto hit = make<platform::Shape>();
    hit->drawing().beginFill(0xFFFF00, 0);
    hit->drawing().drawRect(0, 0, std::floor(_config.area.width), std::max(0.0, _y));
    hit->drawing().endFill();
    // Views are made before the flag and the event, so a listener already finds shownViews()
    // filled.
    updateContent();
    _created = true;
    platform::ValueEvent done(CREATION_COMPLETE, std::any(this));
    dispatchEvent(done);
}

void ContentAbstractList::updateContent()
{
    // Once views are shown, further calls do nothing; use updateData to refresh them.
    if (!_shown.empty() || !_store)
        return;
    for (const auto& row : _store->getList()) {
        // A row that already has a view keeps it and is only moved into place and shown again.
        auto view = row->getMovie();
        if (!view) {
            view = generateItem();
            if (auto item = view->item())
                _itemListeners.listen(*item, TAPPED,
                    [this](platform::Event& e) {
                        auto* v = dynamic_cast<platform::ValueEvent*>(&e);
                        platform::ValueEvent click(LIST_CLICK, v ? v->value() : std::any());
                        dispatchEvent(click);
                    });
            view->setData(*row);
            row->setMovie(view);
        }
        if (auto item = view->item()) {
            item->moveTo(row->x, row->y);
            addChild(item);
        }
        view->show();
        _shown.push_back(view);
    }
}

void ContentAbstractList::updateData(const GradebookItemsEntity& store)
{
    const auto& rows = store.getList();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const auto& row = *it;
        auto laid = _laidOut.find(row->id());
        // Compares the row object itself, not just its id, and skips rows without a view.
        // Positions are not recalculated.
        if (row->getMovie() && laid != _laidOut.end() && laid->second == row)
            row->getMovie()->setData(*row);
    }
}

void ContentAbstractList::dispose()
{
    if (_disposed)
        return;
    // Set first, so a nested call returns at once and a later validate() starts nothing.
    _disposed = true;
    if (parent())
        parent()->removeChild(this);
    _laidOut.clear();
    _itemListeners.clear();
    for (auto& view : _shown)
        if (auto item = view->item())
            removeChild(item.get());
    _shown.clear();
    // Must precede the release of _store, which layOut() dereferences on each step.
    _slices.stop();
    if (_store)
        _store->dispose();
    _store.reset();
}

} // namespace qv
