#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/display/Clip.h"
#include "platform/events/ListenerScope.h"
#include "platform/text/TextFormat.h"
#include "views/screens/components/SelectMenu/scroll/Signal.h"

namespace qv::platform {
class Shape;
class TextBox;
} // namespace qv::platform

namespace qv {

class ListScroll;

// A drop-down list drawn in code over a few design clips: the closed box
// shows the chosen option; a tap on it slides the list of options down out
// of the box, and a tap on an option chooses it, sends SELECT and slides the
// list back. More than twelve options bring a scroll bar. Options are
// records {txt, val}; both are kept as text. After it leaves the stage the
// menu has taken itself apart and is not used again.
class SelectMenu : public platform::Clip {
public:
    static constexpr const char* SELECT = "SelectMenu.SELECT";

    static constexpr double CONTAINER_VISIBLE_AREA = 65;
    static constexpr double ANIMATION_HEIGHT_BUFFER = 40;
    static constexpr double CLOSE_ANIMATION_SPEED = 0.06;
    static constexpr double OPEN_ANIMATION_SPEED = 0.12;
    static constexpr double ITEM_STEP_Y = 38.45;
    static constexpr double ITEM_PADDING = 24;
    static constexpr double ITEM_X = 2;
    static constexpr double ITEM_LABEL_HEIGHT = 48;
    static constexpr const char* ITEM_LABEL_NAME = "itemLabel";
    static constexpr const char* ITEM_AREA_NAME = "itemArea";
    static constexpr double ITEM_HEIGHT = 42;
    static constexpr double TEXT_PADDING = 4;
    static constexpr double SLOT_WIDTH_PADDING = 106;
    static constexpr double INDICATOR_PADDING = 36;
    static constexpr double MENU_HEIGHT = 488;
    static constexpr double ITEM_ROLLOVER_SCALE = 1.1;
    static constexpr double MENU_CONTAINER_X = 30;
    static constexpr double MENU_CONTAINER_Y = -416;
    static constexpr double INDICATOR_Y = 7;
    static constexpr double MENU_ARROW_X = 50;
    static constexpr double MENU_ARROW_Y = 26;
    static constexpr double BOTTOM_SHADOW_X = -12.5;
    static constexpr double SIDE_SHADOW_Y = 1.3;
    static constexpr double BACKGROUND_SHADOW_HEIGHT = 13;
    static constexpr double BACKGROUND_SHADOW_PADDING = 26;
    static constexpr double BOTTOM_SHADOW_Y = 5;
    static constexpr double BACKGROUND_PADDING = 40;
    static constexpr int MAX_ITEM_COUNT = 12;
    // Where the rows' mask starts above the panel's list area.
    static constexpr double ITEMS_MASK_Y = -19.225;
    static constexpr const char* FONT = "Vantrel";

    // Without a design the menu takes the design class "SelectMenuUI".
    explicit SelectMenu(std::shared_ptr<const platform::Timeline> design = nullptr);
    ~SelectMenu() override;

    const std::string& getTxt() const { return _selected_text; }
    const std::string& getValue() const { return _selected_value; }
    // Rebuilds the rows and leaves nothing chosen (closing an open list first).
    void populate(const Json& options);
    // Chooses the option (the index must lie in the list) and sends SELECT,
    // also when it was chosen already.
    void selectIndex(int index);
    void setAnimated(bool on);
    bool animated() const { return _animated; }
    bool isOpen() const { return _open; }

    // The caller's options, and the choice.
    std::vector<Json> _options;
    int _selected_index = 0;
    std::string _selected_text;
    std::string _selected_value;

    // The rows' text format.
    static platform::TextFormat itemFormat();

protected:
    void toggleMenu();
    void addMenuItems();
    void selectMenuItem(int index);
    void itemClick(int index);
    void removeGraphics();
    void addListeners();
    void removeListeners();

    std::shared_ptr<platform::Clip> background;
    std::shared_ptr<platform::Shape> backgroundMask;
    std::shared_ptr<platform::Clip> menuArrow;
    std::shared_ptr<platform::Clip> menuSlot;
    std::shared_ptr<platform::Container> menuContainer;
    std::shared_ptr<platform::Clip> selectionIndicator;
    std::shared_ptr<platform::Container> selectedMenuItem;
    std::shared_ptr<platform::Container> itemContainer;
    std::shared_ptr<platform::Clip> backgroundBottomShadow;
    std::shared_ptr<platform::Clip> backgroundSideShadow;
    std::shared_ptr<ListScroll> itemScrollbar;
    std::shared_ptr<platform::Shape> itemsMask;

    // The rows, in option order.
    const std::vector<std::shared_ptr<platform::Container>>& menuItems() const { return _menuItems; }

private:
    std::shared_ptr<platform::Container> makeRow(const std::string& text) const;
    void setRowWidth(platform::Container& row, double width) const;
    void redrawMenu();
    void redrawMasks();
    void addScrollbar();
    void removeScrollbar();
    void scrollRows();
    // The panel's drawn parts, the rows' mask ignored.
    platform::Rect panelBounds() const;
    double rowsHeight() const;
    void removedFromStage();

    bool _open = false;
    bool _animated = false;
    platform::Container* _selectedItem = nullptr;
    double _menuWidth = 0;
    bool _hasSelection = false;
    std::vector<std::shared_ptr<platform::Container>> _menuItems;
    Signal::Id _scrollListener = 0;
    platform::ListenerScope _listeners; // the menu's own leaving and the background's click
    platform::ListenerScope _rowListeners;
};

} // namespace qv
