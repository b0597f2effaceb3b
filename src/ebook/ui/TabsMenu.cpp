/*
 * Lays tabs out in a row and keeps one selected key, from which reselect() works out the tabs'
 * states. A tap goes from a tab's button to the menu as TAPPED; the menu stores the key, updates
 * the tabs and sends CHANGED with itself as data. select() does the same without an event, so a
 * caller isn't notified of its own choice. _tabs and _disabled run in parallel by index and must
 * grow together.
 */
#include "ebook/ui/TabsMenu.h"

#include "components/ui/UIEvent.h"
#include "ebook/ui/HitButton.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"

namespace qv::ebook {

TabItem::TabItem(std::string clipName, Json key, std::string label, std::string sublabel, double rise)
    : _clipName(std::move(clipName)), _key(std::move(key)), _label(std::move(label)), _sublabel(std::move(sublabel)),
      _rise(rise)
{
}

void TabItem::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _clip = platform::ClassLibrary::instance().createAs<platform::Container>(_clipName);
    if (!_clip)
        _clip = std::make_shared<platform::Container>();
    addChild(_clip);
    if (auto t = _clip->childAs<platform::TextBox>("tabLabel"))
        t->setText(_label);
    if (auto t = _clip->childAs<platform::TextBox>("subTabLabel"))
        t->setText(_sublabel);
    _hit = _clip->childByName("hit");
    // Only the hit area takes taps, through a button of its size on top, so
    // overlapping tabs never share a tap.
    _clip->setMouseEnabled(false);
    _clip->setMouseChildren(false);
    if (_hit) {
        _button = hitButton(*_hit, *_clip);
        addChild(_button);
        _listeners.listen(*_button, platform::InputEvents::CLICK, [this](platform::Event&) {
            // An active or disabled tab sends nothing, so choosing the current tab again causes no
            // CHANGED.
            if (_state == "up" || _state == "highlight") {
                UIEvent event(UIEvent::TAPPED, false, false, this);
                dispatchEvent(event);
            }
        });
        _listeners.listen(*_button, platform::InputEvents::POINTER_OVER, [this](platform::Event&) {
            if (_state == "up")
                setState("highlight");
        });
        _listeners.listen(*_button, platform::InputEvents::POINTER_OUT, [this](platform::Event&) {
            if (_state == "highlight")
                setState("up");
        });
    }
    setState("up");
}

std::shared_ptr<platform::DisplayItem> TabItem::hit() const { return _button; }

std::string TabItem::shownLabel() const
{
    // Read from the clip, so it is empty before the tab is built or when the design has no such
    // field.
    auto t = _clip ? _clip->childAs<platform::TextBox>("tabLabel") : nullptr;
    return t ? t->text() : "";
}

void TabItem::setState(const std::string& state)
{
    // A state set before the tab is built is dropped, not kept for later; the menu therefore
    // validates a tab first.
    if (!_inited || _disposed || state == _state)
        return;
    _state = state;
    // Named by its state so that a disabled tab (a letter without entries)
    // can be told from a live one on the stage.
    setName(state == "disabled" ? "disabledTab" : "");
    // "up" and "disabled" share the normal part; they differ in the text colour and in whether the
    // button is there.
    const std::string look = state == "active" ? "active" : state == "highlight" ? "highlight" : "normal";
    for (const char* name : {"normal", "active", "highlight"})
        if (auto part = _clip->childByName(name))
            part->setVisible(look == name);
    // Hiding the button takes both taps and pointer looks away from the active and the disabled
    // tab.
    if (_button)
        _button->setVisible(state == "up" || state == "highlight");
    const uint32_t color = state == "disabled" ? 0x9AA5B1 : state == "active" ? 0x375982 : 0x1F2F45;
    for (const char* name : {"tabLabel", "subTabLabel"})
        if (auto t = _clip->childAs<platform::TextBox>(name)) {
            platform::TextFormat format;
            format.color = color;
            t->setTextFormat(format);
        }
    // The active tab sits at 0 and the others at _rise: with a rise of 6, selecting a tab moves
    // its clip from y 6 to 0.
    _clip->setY(state == "active" ? 0 : _rise);
}

// Without autoSelected the selection is an empty Json(), so no tab starts active unless its key
// equals that.
TabsMenu::TabsMenu(std::vector<Item> items, double gap, TabBuilder makeTab, std::optional<Json> autoSelected)
    : _items(std::move(items)), _gap(gap), _makeTab(std::move(makeTab)), _selection(autoSelected.value_or(Json()))
{
}

TabsMenu::TabsMenu(std::vector<Item> items, double gap, std::string clipName, double rise, std::optional<Json> autoSelected)
    : TabsMenu(
          std::move(items), gap,
          [clipName = std::move(clipName), rise](const Item& item) {
              // The builder runs in init(), after the constructor has returned, so it owns its
              // copies of the clip name and the rise.
              return std::make_shared<TabItem>(clipName, item.key, item.label, item.sublabel, rise);
          },
          std::move(autoSelected))
{
}

void TabsMenu::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    double x = 0;
    for (const auto& item : _items) {
        // Keys identify tabs, so a repeated key is skipped and takes no room: A, B, A gives two
        // tabs.
        if (tab(item.key))
            continue;
        auto t = _makeTab(item);
        t->validate();
        // Tabs 80 and 60 wide with a gap of 5 stand at 0 and 85, and a third would start at 150.
        t->setX(x);
        x += t->width() + _gap;
        addChild(t);
        _listeners.listen(*t, UIEvent::TAPPED, [this, key = item.key](platform::Event&) { tapped(key); });
        _tabs.push_back(t);
        _disabled.push_back(item.disabled);
        if (item.disabled)
            t->setState("disabled");
    }
    reselect();
}

std::shared_ptr<TabItem> TabsMenu::tab(const Json& key) const
{
    for (const auto& t : _tabs)
        if (t->key() == key)
            return t;
    return nullptr;
}

void TabsMenu::reselect()
{
    for (size_t i = 0; i < _tabs.size(); ++i) {
        // A disabled tab keeps its state even when its key is the selection; then no tab is
        // active.
        if (_disabled[i])
            continue;
        const bool chosen = _tabs[i]->key() == _selection;
        _tabs[i]->setState(chosen ? "active" : "up");
    }
}

void TabsMenu::select(const Json& key)
{
    _selection = key;
    reselect();
}

void TabsMenu::disable(const Json& key, bool disabled)
{
    for (size_t i = 0; i < _tabs.size(); ++i)
        if (_tabs[i]->key() == key) {
            _disabled[i] = disabled;
            // Set here because reselect() passes over disabled tabs. A tab enabled again goes to
            // "up" first, and reselect() makes it active if its key is still the selection.
            _tabs[i]->setState(disabled ? "disabled" : "up");
        }
    reselect();
}

void TabsMenu::tapped(const Json& key)
{
    if (_disposed)
        return;
    // The selection and the looks are updated before CHANGED goes out, so a listener finds the
    // menu in its new state.
    _selection = key;
    reselect();
    UIEvent event(UIEvent::CHANGED, false, false, this);
    dispatchEvent(event);
}

void TabsMenu::dispose()
{
    if (_disposed)
        return;
    // Detached first, so that no tap reaches the menu while its tabs are being disposed.
    _listeners.clear();
    for (auto& t : _tabs)
        t->dispose();
    UIAbstract::dispose();
}

} // namespace qv::ebook
