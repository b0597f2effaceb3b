#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/ui/UIAbstract.h"
#include "platform/codec/Json.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
class StateButton;
class TextBox;
} // namespace qv::platform

namespace qv::ebook {

// One tab: its looks "normal", "active" and "highlight" (the normal look also
// serves a disabled tab), its labels and its hit area, from one design clip.
class TabItem : public UIAbstract {
public:
    TabItem(std::string clipName, Json key, std::string label, std::string sublabel, double rise);
    const Json& key() const { return _key; }
    // "up", "active", "highlight" or "disabled".
    void setState(const std::string& state);
    const std::string& state() const { return _state; }
    // What takes the tab's taps.
    std::shared_ptr<platform::DisplayItem> hit() const;
    std::string shownLabel() const;

protected:
    void init() override;

private:
    std::string _clipName;
    Json _key;
    std::string _label, _sublabel;
    double _rise;
    std::string _state;
    std::shared_ptr<platform::Container> _clip;
    std::shared_ptr<platform::DisplayItem> _hit;
    std::shared_ptr<platform::StateButton> _button;
    platform::ListenerScope _listeners;
};

// A row of tabs with one selected key. A tap selects the tab and sends
// CHANGED once; select from code sends nothing. A disabled tab keeps its look
// when its key is selected, and then no tab looks active. Keys compare strictly.
class TabsMenu : public UIAbstract {
public:
    struct Item {
        Json key;
        std::string label;
        std::string sublabel;
        bool disabled = false;
    };
    using TabBuilder = std::function<std::shared_ptr<TabItem>(const Item&)>;
    // The menus of the reader come from its factory, with their tabs from its builders.
    TabsMenu(std::vector<Item> items, double gap, TabBuilder makeTab, std::optional<Json> autoSelected = std::nullopt);
    // A menu of a look of its own: tabs of that clip, the chosen one rising by rise.
    TabsMenu(std::vector<Item> items, double gap, std::string clipName, double rise = 0,
             std::optional<Json> autoSelected = std::nullopt);
    void select(const Json& key);
    void disable(const Json& key, bool disabled = true);
    const Json& getSelection() const { return _selection; }
    std::shared_ptr<TabItem> tab(const Json& key) const;
    const std::vector<std::shared_ptr<TabItem>>& tabs() const { return _tabs; }
    void dispose() override;

protected:
    void init() override;

private:
    void reselect();
    void tapped(const Json& key);

    std::vector<Item> _items;
    double _gap;
    TabBuilder _makeTab;
    Json _selection;
    std::vector<std::shared_ptr<TabItem>> _tabs;
    std::vector<bool> _disabled;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
