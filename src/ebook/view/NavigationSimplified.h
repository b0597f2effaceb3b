#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ebook/view/ViewAbstract.h"
#include "ebook/vo/LiteNavigationConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class ButtonsFactory;
class DynamicButton2;
}

namespace qv::ebook {

class BottomPanel;
class MainTabsMenu;
class NumTabsMenu;

// Every navigation control of the reader (main tabs, letter tabs, the bottom
// panel, Previous, Next, Print, Back, Menu and the help buttons), shown by a
// state that follows the models, each tap turned into one controller action.
class NavigationSimplified : public ViewAbstract {
public:
    // The button of each layout anchor, with its navigation key.
    struct Button {
        std::string anchor;
        std::string key;
        std::shared_ptr<platform::DisplayItem> clip;
        std::shared_ptr<DynamicButton2> driver;
    };

    // Keeps a copy of the settings.
    NavigationSimplified(const LiteNavigationConfig& settings, ButtonsFactory& buttons,
                         std::shared_ptr<platform::Container> layout = nullptr);
    void update(std::string_view key) override;
    const std::string& getState() const { return _state; }
    void setState(std::string_view state);
    // On a built chrome: Print on (where printing works) and the help buttons
    // off for a parent, the reverse for a student, the bottom panel at the mode's place.
    void toParents();
    void toStudents();
    const LiteNavigationConfig& settings() const { return _settings; }
    void dispose() override;

    // The key of a tapped object: a help button itself, a labelled button by
    // its clip; none for anything else, which then does nothing.
    std::optional<std::string> keyOf(const platform::DisplayItem* tapped) const;
    const Button* button(const std::string& key) const;
    // By layout anchor: the two help buttons share one key.
    const Button* buttonAt(const std::string& anchor) const;
    const std::shared_ptr<MainTabsMenu>& mainTabs() const { return _mainTabs; }
    const std::shared_ptr<NumTabsMenu>& letterTabs() const { return _letterTabs; }
    const std::shared_ptr<BottomPanel>& panel() const { return _panel; }

protected:
    void init() override;

private:
    void build();
    void place(platform::DisplayItem& part, const std::string& anchor) const;
    void showPart(const std::shared_ptr<platform::DisplayItem>& part);
    void tap(const platform::DisplayItem* target);
    void pageHandler();
    void readerStateHandler();
    void searchHandler();
    void overlayHandler();
    void contentsState();
    void testsState();
    void indexState();
    void buttons(bool prev, bool next, bool print, bool back, bool menu, bool top, bool bottom);

    LiteNavigationConfig _settings;
    ButtonsFactory& _buttonsFactory;
    std::shared_ptr<platform::Container> _layout;
    std::string _state;
    bool _chromeBuilt = false;
    std::shared_ptr<MainTabsMenu> _mainTabs;
    std::shared_ptr<NumTabsMenu> _letterTabs;
    std::shared_ptr<BottomPanel> _panel;
    std::vector<Button> _buttons;
    std::optional<std::string> _lastSearch;
    bool _lastSearchTests = false;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
