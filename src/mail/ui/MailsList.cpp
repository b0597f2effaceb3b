/*
 * Lays out a whole message list in timer slices but keeps row objects only for the messages in
 * view. init starts the first layout; place sets one message's position per step, and finish
 * builds the search over all the boxes and shows the first rows. From then on updateContent
 * compares what is in view with the rows on show and moves rows between the messages and the pool.
 * A re-sort returns the shown rows and runs the same slices again for the new order.
 */
#include "mail/ui/MailsList.h"

#include <algorithm>
#include <stdexcept>

#include "components/ui/UIEvent.h"
#include "mail/factories/DataFactory.h"
#include "mail/ui/MailItem.h"
#include "mail/vo/MessageEntity.h"
#include "platform/display/Shape.h"

namespace qv::mail {

MailsList::MailsList(MailsListConfig config) : _config(std::move(config))
{
    if (!_config.messages)
        throw std::invalid_argument("ItemsListConfig error! Movies data required");
    if (!_config.itemGenerator)
        throw std::invalid_argument("ItemsListConfig error! Item generator required");
    if (!_config.records)
        throw std::invalid_argument("ItemsListConfig error! Records factory required");
    // Zero would divide by zero in startSlices, so it falls back to the default.
    if (_config.fps == 0)
        _config.fps = 24;
    if (_config.perTick == 0)
        _config.perTick = 500;
    _backing = std::make_shared<platform::Shape>();
    addChild(_backing);
}

MailsList::~MailsList() = default;

const MessageList& MailsList::sequence() const
{
    return _config.isArchive ? _config.messages->getArchive() : _config.messages->getInbox();
}

void MailsList::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    // The pattern row gives the size of all rows, yet it also goes in the pool and serves as an
    // ordinary row.
    _pattern = makeRow();
    _pool.push_back(_pattern);
    startSlices(true);
}

std::shared_ptr<MailItem> MailsList::makeRow()
{
    auto row = _config.itemGenerator();
    // The handler holds a raw pointer, as a shared one kept in the row's own listener could keep
    // the row alive. One listener serves the row through all its reuses.
    MailItem* raw = row.get();
    _rowListeners.listen(*row, UIEvent::TAPPED, [this, raw](platform::Event&) { onTapped(raw); });
    return row;
}

void MailsList::startSlices(bool layout)
{
    _slices.stop();
    _layout = layout;
    _runningY = 0;
    // place steps forward before it reads, so -1 makes index 0 the first message.
    _position = -1;
    _ids.clear();
    _slices.start({1000 / _config.fps, _config.perTick, true}, [this] { return place(); }, [this] { finish(); });
}

// One message's place; false once all are placed.
bool MailsList::place()
{
    const auto& list = sequence();
    // The row is measured once per tick rather than once per message.
    if (_slices.stepInTick() == 0) {
        _rowW = _pattern ? _pattern->width() : 0;
        _rowH = _pattern ? _pattern->height() : 0;
    }
    ++_position;
    if (_position >= static_cast<long>(list.size()))
        return false;
    auto& m = *list[static_cast<size_t>(_position)];
    // Size and x are set in the first layout only; a re-sort changes just y.
    if (_layout) {
        m.setSize(static_cast<int>(_rowW), static_cast<int>(_rowH));
        // Any other alignment means left. With an area 500 wide and rows of 480, "right" gives 20
        // and "center" gives 10.
        int x = 0;
        if (_config.align == "right")
            x = static_cast<int>(_config.area.width - _rowW);
        else if (_config.align == "center")
            x = static_cast<int>((_config.area.width - _rowW) / 2);
        m.x = x;
    }
    // The sum stays fractional and only the stored y is cut, so rounding doesn't build up: height
    // 50.5 with gap 1 gives 0, 51, 103.
    m.y = static_cast<int>(_runningY);
    _ids[m.id()] = list[static_cast<size_t>(_position)];
    _runningY += _rowH + _config.gap;
    return true;
}

void MailsList::drawBacking()
{
    auto& d = _backing->drawing();
    d.clear();
    d.beginFill(0xFFFFFF, 0);
    // Never empty: the pane measures the list's width from it even with no rows.
    d.drawRect(0, 0, _config.area.width, std::max(_runningY, 1.0));
}

void MailsList::finish()
{
    // No gap follows the last row: three rows of 50 with gap 1 sum to 153 and end at 152.
    if (!sequence().empty())
        _runningY -= _config.gap;
    drawBacking();
    // The copy keeps the finder's indexes matched to their messages even if the store's list
    // changes later.
    _finderList = sequence();
    std::vector<platform::Rect> boxes;
    for (const auto& m : _finderList)
        boxes.push_back({double(m->x), double(m->y), double(m->width), double(m->height)});
    _finder = std::make_unique<BinaryListSearcher<platform::Rect>>(
        boxes, _config.area, std::static_pointer_cast<const platform::DisplayItem>(sharedSelf()));
    if (_layout) {
        updateContent();
        _created = true;
        UIEvent e(UIEvent::CREATION_COMPLETE, false, false, this);
        dispatchEvent(e);
        return;
    }
    _resorted = true;
    updateContent();
    // The member is emptied before the call, so a callback that starts another re-sort doesn't
    // lose the new callback.
    auto callback = std::move(_resortCallback);
    _resortCallback = nullptr;
    if (callback)
        callback();
}

// A call during a running sort starts the placing over and replaces the waiting callback.
void MailsList::reSort(std::function<void()> callback)
{
    if (_disposed)
        return;
    _resorted = false;
    for (auto& [key, entry] : std::map(_visible))
        removeMovie(*entry.first, true);
    _visible.clear();
    _resortCallback = std::move(callback);
    startSlices(false);
}

void MailsList::updateContent()
{
    if (!_finder || _disposed)
        return;
    auto found = _finder->findVisible();
    if (!found)
        return;
    std::map<MessageEntity*, int> now;
    for (const auto& [index, box] : *found)
        if (index < _finderList.size())
            now[_finderList[index].get()] = static_cast<int>(index);
    // Rows that left the view go back to the pool first, so the messages coming into view can
    // reuse them instead of making new ones.
    for (auto it = _visible.begin(); it != _visible.end();) {
        if (!now.count(it->first)) {
            removeMovie(*it->second.first, false);
            it = _visible.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [raw, index] : now) {
        auto& m = _finderList[static_cast<size_t>(index)];
        if (!m->getMovie())
            getMovie(*m);
        auto row = std::dynamic_pointer_cast<MailItem>(m->getMovie());
        if (!row)
            continue;
        row->moveTo(m->x, m->y);
        // A row already shown here is only moved; a new one, or one whose parent is no longer this
        // list, is added and shown again.
        if (!_visible.count(raw) || row->parent() != this) {
            addChild(row);
            row->show();
            row->setEnabled(_enabled);
            _visible[raw] = {m, index};
        }
    }
}

void MailsList::getMovie(MessageEntity& m)
{
    std::shared_ptr<MailItem> row;
    if (!_pool.empty()) {
        row = _pool.back();
        _pool.pop_back();
    } else {
        row = makeRow();
    }
    m.setMovie(row);
    row->setInfo(m.id(), m.status(), m.sender(), m.subject(), m.dateStringShort());
}

// Detaches a message's row and pools it. Without a row it does nothing, so a repeated call can't
// pool the same row twice. Scrolling asks for a partial reset, a re-sort or dispose for a full
// one.
void MailsList::removeMovie(MessageEntity& m, bool full)
{
    auto row = std::dynamic_pointer_cast<MailItem>(m.getMovie());
    if (!row)
        return;
    row->reset(full);
    if (row->parent() == this)
        removeChild(row.get());
    m.setMovie(nullptr);
    _pool.push_back(row);
}

void MailsList::onTapped(MailItem* row)
{
    // Stays -1 when no shown message holds the row.
    int index = -1;
    for (const auto& [raw, entry] : _visible)
        if (entry.first->getMovie().get() == row)
            index = entry.second;
    UIEvent e(UIEvent::LIST_CLICK, false, false, _config.records->getListSelectVO(row->mailId(), index));
    dispatchEvent(e);
}

void MailsList::setEnabled(bool on)
{
    // Kept so that rows shown later take the same state.
    _enabled = on;
    for (const auto& [raw, entry] : _visible)
        if (auto row = std::dynamic_pointer_cast<MailItem>(entry.first->getMovie()))
            row->setEnabled(on);
}

std::shared_ptr<MessageEntity> MailsList::getMailByID(int32_t id) const
{
    // The map is refilled during each layout, so a message not yet placed gives null.
    auto it = _ids.find(id);
    return it == _ids.end() ? nullptr : it->second;
}

std::vector<std::pair<int, std::shared_ptr<MailItem>>> MailsList::shownRows() const
{
    std::vector<std::pair<int, std::shared_ptr<MailItem>>> out;
    for (const auto& [raw, entry] : _visible)
        if (auto row = std::dynamic_pointer_cast<MailItem>(entry.first->getMovie()))
            out.emplace_back(entry.second, row);
    return out;
}

void MailsList::dispose()
{
    if (_disposed)
        return;
    UIAbstract::dispose();
    _ids.clear();
    // Shown rows return to the pool first, so the loop over the pool disposes them too.
    for (auto& [raw, entry] : std::map(_visible))
        removeMovie(*entry.first, true);
    _visible.clear();
    _rowListeners.clear();
    for (auto& row : _pool)
        row->dispose();
    _pool.clear();
    _pattern.reset();
    _slices.stop();
    if (_finder)
        _finder->dispose();
    _finder.reset();
    _finderList.clear();
}

} // namespace qv::mail
