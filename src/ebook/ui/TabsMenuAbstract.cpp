/*
 * Keeps a row of tabs in step with one selected key and lays the row out once its tabs are built.
 * init passes each record to addItem, and keepItem takes in the tab made there, so that its
 * CREATION_COMPLETE runs render and its TAPPED runs tapped. render goes over _undrawn on each such
 * report and finishes once every key there has a created tab. select, reset and disable do nothing
 * before init or after dispose.
 */
#include "ebook/ui/TabsMenuAbstract.h"

#include <algorithm>
#include <stdexcept>

#include "components/ui/UIEvent.h"
#include "ebook/ui/TabItemAbstract.h"
#include "ebook/vo/TabStates.h"

namespace qv::ebook {

TabsMenuAbstract::TabsMenuAbstract(std::optional<TabsConfig> config, std::vector<TabVO> tabs)
{
    if (!config)
        throw std::invalid_argument("TabsMenuAbstract error! Config required");
    _config = config->clone();
    for (const auto& t : tabs)
        _pending.push_back(t.clone());
    // A second copy, because init empties _pending while render may still be waiting for tabs.
    _undrawn = _pending;
}

void TabsMenuAbstract::addItem(const TabVO&) { throw std::logic_error(className() + " adItem error! Implementation needed"); }

std::shared_ptr<TabItemAbstract> TabsMenuAbstract::tab(const Json& key) const
{
    for (const auto& t : _items)
        if (t->getKey() == key)
            return t;
    return nullptr;
}

void TabsMenuAbstract::keepItem(const std::shared_ptr<TabItemAbstract>& item)
{
    if (!item || tab(item->getKey()))
        return;
    _items.push_back(item);
    _listeners.listen(*item, UIEvent::CREATION_COMPLETE, [this](platform::Event&) { render(); });
    TabItemAbstract* raw = item.get();
    _listeners.listen(*item, UIEvent::TAPPED, [this, raw](platform::Event&) { tapped(*raw); });
    // Added last: a tab built at once reports it from inside this call, so it must already be in
    // _items and listened to.
    addChild(item);
}

void TabsMenuAbstract::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    const auto& autoSelected = _config.autoSelected();
    // The list is walked from a copy: an item built at once draws the menu from inside addItem.
    const std::vector<TabVO> pending = _pending;
    for (const auto& record : pending) {
        addItem(record);
        if (!_config.autoSelect())
            continue;
        // Without a preset key the first record wins: keys "a" and "b" give "a". A preset "b"
        // gives "b", and a preset that matches no record leaves the selection as it was.
        if (!autoSelected && _selection.is_null())
            _selection = record.key();
        else if (autoSelected && *autoSelected == record.key())
            _selection = record.key();
    }
    _pending.clear();
    // Needed even if render has already run: it can finish inside the last addItem, before that
    // record's key was chosen above.
    if (_config.autoSelect())
        reselect();
}

void TabsMenuAbstract::validate()
{
    UIAbstract::validate();
    for (const auto& t : _items)
        t->validate();
}

void TabsMenuAbstract::render()
{
    if (_disposed)
        return;
    bool finished = true;
    // A later record of a key made no tab of its own, and does not redraw the first one's.
    std::vector<Json> drawn;
    for (const auto& record : _undrawn) {
        if (std::find(drawn.begin(), drawn.end(), record.key()) != drawn.end())
            continue;
        drawn.push_back(record.key());
        auto item = tab(record.key());
        if (!item || !item->isCreated()) {
            finished = false;
            continue;
        }
        item->setState(record.enabled() ? record.state() : TabStates::DISABLED);
        item->setLabel(record.label());
        item->setSubLabel(record.sublabel());
        // With width 100 and gap 10, index 2 lands at x = 220.
        item->setX(record.index() * (item->width() + _config.gap()));
    }
    if (!finished)
        return;
    _undrawn.clear();
    if (_config.autoSelect())
        reselect();
    UIEvent event(UIEvent::CREATION_COMPLETE, false, false, this);
    dispatchEvent(event);
}

void TabsMenuAbstract::reselect()
{
    for (const auto& t : _items) {
        if (t->isDisabled() && t->isCreated())
            continue;
        // After reset the selection is null, so tabs with other keys are unselected.
        if (t->getKey() == _selection)
            t->select();
        else
            t->unselect();
    }
}

void TabsMenuAbstract::select(const Json& key)
{
    if (!_inited || _disposed)
        return;
    _selection = key;
    reselect();
}

void TabsMenuAbstract::reset()
{
    if (!_inited || _disposed)
        return;
    _selection = Json();
    reselect();
}

void TabsMenuAbstract::disable(const Json& key)
{
    if (!_inited || _disposed)
        return;
    if (auto t = tab(key))
        t->disable();
}

void TabsMenuAbstract::tapped(TabItemAbstract& item)
{
    if (_disposed)
        return;
    // Stored before CHANGED goes out, so a listener that calls getSelection reads the new key.
    _selection = item.getKey();
    reselect();
    UIEvent event(UIEvent::CHANGED, false, false, this);
    dispatchEvent(event);
}

void TabsMenuAbstract::dispose()
{
    if (_disposed)
        return;
    // Cleared first, so nothing a tab sends while it is disposed reaches the menu.
    _listeners.clear();
    for (auto& t : _items)
        t->dispose();
    UIAbstract::dispose();
}

std::string TabsMenuAbstract::toString() const
{
    return "[" + className() + " tabs=" + std::to_string(_items.size()) + "]";
}

} // namespace qv::ebook
