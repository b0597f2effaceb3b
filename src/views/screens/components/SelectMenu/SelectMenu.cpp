/*
 * Builds a menu whose panel slides behind a fixed mask and keeps the choice as text. populate
 * copies the options and rebuilds the rows, picks a scroll bar or none by their count, and then
 * fits the widths to the widest text. A click on a row goes through itemClick to selectIndex,
 * which stores the choice, marks the row and sends SELECT, and then to toggleMenu, which closes
 * the list. The scroll bar reports through a signal, and scrollRows shifts the row holder to
 * match. Leaving the stage releases the parts for good.
 */
#include "views/screens/components/SelectMenu/SelectMenu.h"

#include <algorithm>
#include <stdexcept>

#include "platform/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"
#include "views/screens/components/SelectMenu/scroll/ListScroll.h"

namespace qv {

using platform::Container;
using platform::InputEvents;

namespace {

constexpr const char* DESIGN_CLASS = "SelectMenuUI";

std::shared_ptr<platform::Clip> designPart(const char* className)
{
    std::string error;
    auto clip = platform::ClassLibrary::instance().createAs<platform::Clip>(className, &error);
    if (!clip)
        throw std::logic_error(std::string("SelectMenu: no design clip ") + className +
                               (error.empty() ? "" : ": " + error));
    return clip;
}

std::shared_ptr<const platform::Timeline> designOf(const char* className)
{
    return designPart(className)->timeline();
}

// The text an option's field is shown and kept as.
std::string textOf(const Json& option, const char* key)
{
    // A record that is no object still gets an empty text, so rows and option indexes stay in
    // step.
    if (!option.is_object())
        return "";
    auto it = option.find(key);
    if (it == option.end() || it->is_null())
        return "";
    // Other types are kept as their JSON text: the number 5 becomes "5".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// A part that shows but takes no pointer.
void noPointer(platform::DisplayItem& item)
{
    item.setMouseEnabled(false);
    if (auto* c = dynamic_cast<Container*>(&item))
        c->setMouseChildren(false);
}

platform::Rect unionOf(std::initializer_list<const platform::DisplayItem*> items)
{
    platform::Rect r;
    for (const auto* item : items)
        if (item)
            r = r.united(item->boundsAfter(item->matrix()));
    return r;
}

} // namespace

platform::TextFormat SelectMenu::itemFormat()
{
    platform::TextFormat format;
    format.font = FONT;
    format.size = 40;
    format.color = 0x000000;
    format.bold = false;
    format.italic = false;
    format.align = platform::TextAlign::Center;
    format.indent = 0;
    format.leading = -5;
    return format;
}

SelectMenu::SelectMenu(std::shared_ptr<const platform::Timeline> design)
{
    setTimeline(design ? std::move(design) : designOf(DESIGN_CLASS));
    stop();

    menuContainer = std::make_shared<Container>();
    menuContainer->moveTo(MENU_CONTAINER_X, MENU_CONTAINER_Y);
    background = designPart("SelectMenuListBackground");
    backgroundSideShadow = designPart("SelectMenuSideShadow");
    backgroundBottomShadow = designPart("SelectMenuBottomShadow");
    backgroundSideShadow->setBlendMode(platform::BlendMode::Multiply);
    backgroundBottomShadow->setBlendMode(platform::BlendMode::Multiply);
    backgroundSideShadow->moveTo(background->width(),
                                 background->height() - backgroundSideShadow->height() - SIDE_SHADOW_Y);
    backgroundBottomShadow->moveTo(BOTTOM_SHADOW_X, background->height() - BOTTOM_SHADOW_Y);
    // Both shadows go in first so that the panel is drawn over them.
    menuContainer->addChild(backgroundSideShadow);
    menuContainer->addChild(backgroundBottomShadow);
    menuContainer->addChild(background);
    menuContainer->setButtonMode(true);

    backgroundMask = std::make_shared<platform::Shape>();
    // The mask starts at 30 - 12.5 = 17.5, as far left as the bottom shadow is placed. It belongs
    // to the menu and not to the holder, so it stays put while the panel slides under it.
    backgroundMask->moveTo(MENU_CONTAINER_X + BOTTOM_SHADOW_X, 0);
    addChild(backgroundMask);
    addChild(menuContainer);
    menuContainer->setMask(backgroundMask);

    platform::FontRegistry::registerFamily(FONT);
    menuArrow = designPart("SelectMenuArrow");
    menuArrow->moveTo(MENU_ARROW_X, MENU_ARROW_Y);
    // The arrow, the chosen text and the slot lie over the panel; with the pointer switched off on
    // them, a click reaches the panel beneath, which opens the list.
    noPointer(*menuArrow);
    addChild(menuArrow);

    itemContainer = std::make_shared<Container>();
    itemContainer->setVisible(false);
    menuContainer->addChild(itemContainer);
    itemsMask = std::make_shared<platform::Shape>();
    itemsMask->moveTo(0, ITEMS_MASK_Y);
    addChild(itemsMask);
    itemContainer->setMask(itemsMask);

    selectionIndicator = designPart("SelectMenuIndicator");
    selectionIndicator->setVisible(false);
    noPointer(*selectionIndicator);
    selectedMenuItem = makeRow("");
    selectedMenuItem->moveTo(MENU_CONTAINER_X + ITEM_X, 0);
    selectedMenuItem->setVisible(false);
    noPointer(*selectedMenuItem);
    addChild(selectedMenuItem);
    menuSlot = designPart("SelectMenuSlot");
    menuSlot->setBlendMode(platform::BlendMode::Multiply);
    noPointer(*menuSlot);
    addChild(menuSlot);
    redrawMasks();
    addListeners();
}

SelectMenu::~SelectMenu()
{
    removeListeners();
    _rowListeners.clear();
    // The signal's callback holds a bare this and is taken off in case the bar is still owned
    // elsewhere.
    if (itemScrollbar && _scrollListener)
        itemScrollbar->positionChangedSignal().remove(_scrollListener);
}

void SelectMenu::addListeners()
{
    if (!_listeners.empty())
        return;
    _listeners.listen(*this, platform::DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        // A removal whose target is some child must not take the menu apart.
        if (e.target() == this)
            removedFromStage();
    });
    if (background)
        _listeners.listen(*background, InputEvents::CLICK, [this](platform::Event&) {
            if (!_open)
                toggleMenu();
        });
}

void SelectMenu::removeListeners()
{
    _listeners.clear();
}

std::shared_ptr<Container> SelectMenu::makeRow(const std::string& text) const
{
    auto row = std::make_shared<Container>();
    row->setX(ITEM_X);
    row->setButtonMode(true);
    row->setMouseChildren(false);
    auto label = std::make_shared<platform::TextBox>();
    label->setName(ITEM_LABEL_NAME);
    label->setDefaultTextFormat(itemFormat());
    label->setWordWrap(false);
    label->setSelectable(false);
    label->setSize(1, ITEM_LABEL_HEIGHT);
    label->setText(text);
    auto area = std::make_shared<platform::Shape>();
    area->setName(ITEM_AREA_NAME);
    area->drawing().beginFill(0xFF0000);
    // The hidden rectangle records the natural width, a text of 100 giving 104, for redrawMenu to
    // compare.
    area->drawing().drawRect(0, 0, label->textWidth() + TEXT_PADDING, ITEM_HEIGHT);
    area->drawing().endFill();
    area->setVisible(false);
    area->setMouseEnabled(false);
    row->addChild(area);
    row->addChild(label);
    return row;
}

void SelectMenu::setRowWidth(Container& row, double width) const
{
    if (auto area = row.childByName(ITEM_AREA_NAME))
        area->setWidth(width);
    if (auto label = row.childAs<platform::TextBox>(ITEM_LABEL_NAME))
        label->setWidth(width);
}

void SelectMenu::populate(const Json& options)
{
    _options.clear();
    if (options.is_array())
        for (const auto& option : options)
            _options.push_back(option);
    addMenuItems();
}

void SelectMenu::addMenuItems()
{
    // Closing comes first, while the old rows and the choice still exist; toggleMenu may show the
    // chosen text again, which is hidden below.
    if (_open)
        toggleMenu();
    if (!itemContainer)
        return;
    selectedMenuItem->setVisible(false);
    selectionIndicator->setY(0);
    _rowListeners.clear();
    for (const auto& row : _menuItems)
        row->removeChildren();
    _menuItems.clear();
    removeScrollbar();
    itemContainer->setY(0);
    itemContainer->removeChildren();
    itemContainer->setVisible(false);
    _hasSelection = false;
    _selectedItem = nullptr;
    _selected_index = 0;
    _selected_text.clear();
    _selected_value.clear();

    // First child, so the rows are drawn over the marker; removeChildren above took it out with
    // the old rows.
    itemContainer->addChild(selectionIndicator);
    for (size_t i = 0; i < _options.size(); ++i) {
        auto row = makeRow(textOf(_options[i], "txt"));
        row->setY(double(i) * ITEM_STEP_Y);
        const int index = int(i);
        auto label = row->childByName(ITEM_LABEL_NAME);
        _rowListeners.listen(*row, InputEvents::POINTER_OVER, [label](platform::Event&) {
            auto* box = static_cast<platform::TextBox*>(label.get());
            const double w = box->boxWidth(), h = box->boxHeight();
            // Shifts by half the growth so the label swells about its centre: a width of 200 at
            // scale 1.1 moves x to 100 - 110 = -10.
            box->moveTo(w / 2 - ITEM_ROLLOVER_SCALE * w / 2, h / 2 - ITEM_ROLLOVER_SCALE * h / 2);
            box->setScale(ITEM_ROLLOVER_SCALE);
        });
        _rowListeners.listen(*row, InputEvents::POINTER_OUT, [label](platform::Event&) {
            label->moveTo(0, 0);
            label->setScale(1);
        });
        _rowListeners.listen(*row, InputEvents::CLICK, [this, index](platform::Event&) { itemClick(index); });
        _menuItems.push_back(row);
        itemContainer->addChild(row);
    }
    // Twelve options still fit without a bar, thirteen bring one. The bar has to be settled before
    // redrawMenu, which either places it or aligns the rows without it.
    if (int(_options.size()) > MAX_ITEM_COUNT)
        addScrollbar();
    else
        removeScrollbar();
    redrawMenu();
}

void SelectMenu::redrawMenu()
{
    // Measures first, because setRowWidth below widens the very areas that are measured. A widest
    // text of 100 gives an area of 104, rows of 128 and a panel of 168.
    _menuWidth = 0;
    for (const auto& row : _menuItems)
        if (auto area = row->childByName(ITEM_AREA_NAME))
            _menuWidth = std::max(_menuWidth, area->width());
    const double rowWidth = _menuWidth + ITEM_PADDING;
    for (const auto& row : _menuItems)
        setRowWidth(*row, rowWidth);
    setRowWidth(*selectedMenuItem, rowWidth);
    // The closed position, 65 - 488 = -423, puts the end of the panel's 488 at 65 in the menu.
    menuContainer->setY(CONTAINER_VISIBLE_AREA - MENU_HEIGHT);

    background->setWidth(rowWidth + BACKGROUND_PADDING);
    backgroundSideShadow->setX(background->width());
    backgroundBottomShadow->setWidth(background->width() + BACKGROUND_SHADOW_PADDING);
    menuSlot->setWidth(rowWidth + SLOT_WIDTH_PADDING);
    menuArrow->setX(rowWidth + MENU_ARROW_X);
    selectionIndicator->setWidth(rowWidth + INDICATOR_PADDING);
    // Without a bar the rows are pushed down until they end at 468.775 in the panel, so a short
    // list hangs at its lower end.
    if (itemScrollbar)
        itemScrollbar->setX(rowWidth);
    else
        itemContainer->setY(MENU_HEIGHT + ITEMS_MASK_Y - rowsHeight());
    redrawMasks();
}

platform::Rect SelectMenu::panelBounds() const
{
    return unionOf({background.get(), backgroundSideShadow.get(), backgroundBottomShadow.get()});
}

double SelectMenu::rowsHeight() const
{
    // The rows' own extent: the holder's bounds are cut to its mask.
    platform::Rect r;
    for (const auto& child : itemContainer->children())
        r = r.united(child->boundsAfter(child->matrix()));
    return r.bottom() > 0 ? r.bottom() : 0;
}

void SelectMenu::redrawMasks()
{
    const platform::Rect panel = panelBounds();
    auto& outer = backgroundMask->drawing();
    outer.clear();
    outer.beginFill(0x000000);
    outer.drawRect(0, 0, panel.width, panel.height);
    outer.endFill();
    auto& rows = itemsMask->drawing();
    rows.clear();
    rows.beginFill(0x000000);
    rows.drawRect(0, 0, panel.width, MENU_HEIGHT);
    rows.endFill();
}

void SelectMenu::setAnimated(bool on)
{
    _animated = on;
    if (!background)
        return;
    // Animated or not, the panel ends at 475: 515 high from -40, or 475 high from 0. The extra 40
    // on top keeps the upper edge covered when the back easing overshoots its target.
    if (on) {
        background->setHeight(MENU_HEIGHT + ANIMATION_HEIGHT_BUFFER - BACKGROUND_SHADOW_HEIGHT);
        background->setY(-ANIMATION_HEIGHT_BUFFER);
    } else {
        background->setHeight(MENU_HEIGHT - BACKGROUND_SHADOW_HEIGHT);
        background->setY(0);
    }
    const double bottom = background->y() + background->height();
    backgroundSideShadow->setY(bottom - backgroundSideShadow->height() - SIDE_SHADOW_Y);
    backgroundBottomShadow->setY(bottom - BOTTOM_SHADOW_Y);
    redrawMasks();
}

void SelectMenu::toggleMenu()
{
    if (!menuContainer)
        return;
    auto& tweener = platform::Tweener::shared();
    // A slide still running would go on writing y against the new target.
    tweener.killTweensOf(menuContainer.get());
    const bool opening = !_open;
    background->setMouseEnabled(!opening);
    background->setMouseChildren(!opening);
    itemContainer->setVisible(opening);
    if (itemScrollbar)
        itemScrollbar->setVisible(opening);
    menuArrow->setVisible(!opening);
    // The chosen text in the box and the marker in the list are shown in turn; with nothing chosen
    // both stay hidden.
    if (_hasSelection) {
        selectedMenuItem->setVisible(!opening);
        selectionIndicator->setVisible(opening);
    }
    double target = CONTAINER_VISIBLE_AREA - MENU_HEIGHT;
    if (opening) {
        const int shown = std::min(int(_options.size()), MAX_ITEM_COUNT);
        // Each shown row after the first lowers the panel by 38.45: three options give 65 + 76.9 -
        // 488 = -346.1, and from twelve on it stops at -0.05.
        target = CONTAINER_VISIBLE_AREA + (shown - 1) * ITEM_STEP_Y - MENU_HEIGHT;
    }
    if (_animated)
        tweener.to(menuContainer, opening ? OPEN_ANIMATION_SPEED : CLOSE_ANIMATION_SPEED, {{"y", target}},
                   platform::TweenOptions{opening ? platform::Ease::backOut : platform::Ease::backIn});
    else
        menuContainer->setY(target);
    _open = opening;
}

void SelectMenu::selectIndex(int index)
{
    if (index < 0 || index >= int(_options.size()))
        throw std::out_of_range("SelectMenu: no option " + std::to_string(index));
    _selected_index = index;
    // Stored before the next steps: selectMenuItem copies the text, and SELECT listeners can read
    // both.
    _selected_text = textOf(_options[size_t(index)], "txt");
    _selected_value = textOf(_options[size_t(index)], "val");
    selectMenuItem(index);
    // Keeps the menu alive through the dispatch if a listener drops the last other reference.
    auto keep = weak_from_this().lock();
    dispatch(SELECT);
}

void SelectMenu::selectMenuItem(int index)
{
    if (index < 0 || index >= int(_menuItems.size()))
        return;
    _hasSelection = true;
    _selectedItem = _menuItems[size_t(index)].get();
    if (auto label = selectedMenuItem->childAs<platform::TextBox>(ITEM_LABEL_NAME))
        label->setText(_selected_text);
    // In an open list the text waits for toggleMenu to show it on closing.
    if (!_open)
        selectedMenuItem->setVisible(true);
    selectionIndicator->moveTo(_selectedItem->x(), _selectedItem->y() + INDICATOR_Y);
    // Six steps less bring the choice near the middle. With 20 options a step is 100 / 8 = 12.5,
    // so index 10 goes to step 4, or 50; indexes below 6 stay at 0 and the last is held at 100.
    if (itemScrollbar)
        itemScrollbar->selectStep(index - MAX_ITEM_COUNT / 2);
}

void SelectMenu::itemClick(int index)
{
    // Selecting first means the closing toggleMenu finds a choice and shows it in the box.
    selectIndex(index);
    toggleMenu();
}

void SelectMenu::addScrollbar()
{
    if (!itemScrollbar) {
        itemScrollbar = std::make_shared<ListScroll>();
        _scrollListener = itemScrollbar->positionChangedSignal().add([this] { scrollRows(); });
    }
    itemScrollbar->setSteps(int(_options.size()) - MAX_ITEM_COUNT);
    itemScrollbar->setVisible(false);
    itemScrollbar->moveTo(_menuWidth + ITEM_PADDING, background->height() - itemScrollbar->height() + 10);
    // Moves the grip without sending the signal; addMenuItems has already set the rows to 0.
    itemScrollbar->setCurrentValue(0);
    menuContainer->addChild(itemScrollbar);
}

void SelectMenu::removeScrollbar()
{
    if (!itemScrollbar)
        return;
    itemScrollbar->setCurrentValue(0);
    itemScrollbar->positionChangedSignal().remove(_scrollListener);
    _scrollListener = 0;
    if (auto* owner = itemScrollbar->parent())
        owner->removeChild(itemScrollbar.get());
    itemScrollbar.reset();
}

void SelectMenu::scrollRows()
{
    // The full way is the overhang of the rows past 468.775, a negative distance: rows 768.775
    // high move to 0, -150 and -300 at values 0, 50 and 100.
    itemContainer->setY((MENU_HEIGHT + ITEMS_MASK_Y - rowsHeight()) / 100 * itemScrollbar->currentValue());
}

void SelectMenu::removeGraphics()
{
    _rowListeners.clear();
    for (const auto& row : _menuItems)
        row->removeChildren();
    _menuItems.clear();
    removeChildren();
}

void SelectMenu::removedFromStage()
{
    // The slide has to be stopped while the holder can still be named; the resets below drop it.
    if (menuContainer)
        platform::Tweener::shared().killTweensOf(menuContainer.get());
    _selectedItem = nullptr;
    removeListeners();
    removeScrollbar();
    removeGraphics();
    background.reset();
    backgroundMask.reset();
    menuArrow.reset();
    menuSlot.reset();
    menuContainer.reset();
    selectionIndicator.reset();
    selectedMenuItem.reset();
    itemContainer.reset();
    backgroundBottomShadow.reset();
    backgroundSideShadow.reset();
    itemsMask.reset();
}

} // namespace qv
