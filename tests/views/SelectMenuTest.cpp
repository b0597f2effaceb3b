/*
 * Drives a drop-down menu and its scroll bar with injected pointer input on a stage, stepping a
 * manual clock through the slides. Expected positions are computed from the menu's own constants
 * and from measured text, then compared with the parts that Probe exposes. A menu test populates
 * first, since that builds the rows, then taps the closed box to open the list and taps a row to
 * choose and close. The bar is also tested alone, where its value, its grip position and its
 * change signal must agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ComponentsFixtures.h"
#include "WidgetKit.h"
#include "platform/codec/Json.h"
#include "platform/display/Shape.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Ease.h"
#include "views/screens/components/SelectMenu/SelectMenu.h"
#include "views/screens/components/SelectMenu/scroll/ListScroll.h"

using namespace qv;
using namespace qv::platform;
using qv::widgetkit::StageFixture;

namespace {

// The menu with its parts in reach of the tests.
struct Probe : SelectMenu {
    using SelectMenu::background;
    using SelectMenu::backgroundBottomShadow;
    using SelectMenu::backgroundMask;
    using SelectMenu::backgroundSideShadow;
    using SelectMenu::itemContainer;
    using SelectMenu::itemsMask;
    using SelectMenu::itemScrollbar;
    using SelectMenu::menuArrow;
    using SelectMenu::menuContainer;
    using SelectMenu::menuItems;
    using SelectMenu::menuSlot;
    using SelectMenu::selectedMenuItem;
    using SelectMenu::selectionIndicator;
};

// The values are numbers, while the menu hands the chosen one back as text: row 2 gives "2". Zero
// options gives an empty array.
Json options(int n)
{
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"txt", "Option " + std::to_string(i)}, {"val", i}});
    return list;
}

Point centre(const Rect& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

constexpr double CLOSED_Y = SelectMenu::CONTAINER_VISIBLE_AREA - SelectMenu::MENU_HEIGHT; // -423
constexpr double LIST_BOTTOM = SelectMenu::MENU_HEIGHT + SelectMenu::ITEMS_MASK_Y;      // 468.775

// Panel position when open with n options. One option gives CLOSED_Y, and each further one lowers
// the panel by a row step until twelve: the eleven steps lead from -423 to -0.05, which makes a
// step 38.45. Five options therefore open to -423 + 4 * 38.45 = -269.2, and twenty open no further
// than twelve.
double openY(int n)
{
    return SelectMenu::CONTAINER_VISIBLE_AREA + (std::min(n, 12) - 1) * SelectMenu::ITEM_STEP_Y -
           SelectMenu::MENU_HEIGHT;
}

struct SelectMenuTest : StageFixture {
    std::shared_ptr<Probe> menu;
    std::vector<int> selections;

    SelectMenuTest()
    {
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded here and the set-up carries on.
        EXPECT_EQ(qv::testing::loadPackageClips("selectmenu.json"), "");
        // 20 ms frames from time 0, so the slides can be read at exact fractions.
        loop.setFrameRate(50);
        menu = std::make_shared<Probe>();
        menu->moveTo(100, 20);
        stage->addChild(menu);
        // The index is read inside the handler, so the menu has to store the new selection before
        // it sends the event.
        menu->addEventListener(SelectMenu::SELECT, [this](Event& e) {
            EXPECT_FALSE(e.bubbles());
            selections.push_back(menu->_selected_index);
        });
    }
    // A tap on the closed box.
    void tapBox() { input.tap(menu->localToGlobal({60, 30})); }
    // The row's bounds are taken at the moment of the tap and in stage coordinates, so the tap
    // follows the panel's slide and the scroll offset. The list must be open and the row within
    // the part shown.
    void tapRow(int i) { input.tap(centre(menu->menuItems()[size_t(i)]->bounds(stage.get()))); }
    // Unites the rows' bounds in the container's own coordinates, so the result does not change
    // when the container is scrolled. It is the lowest edge measured from the container's origin.
    double rowsHeight() const
    {
        Rect r;
        for (const auto& child : menu->itemContainer->children())
            r = r.united(child->boundsAfter(child->matrix()));
        return r.bottom();
    }
    // Measures with the format the menu gives its rows, so the expected widths hold whatever the
    // font's metrics are.
    static double textWidth(const std::string& text)
    {
        TextBox box;
        box.setDefaultTextFormat(SelectMenu::itemFormat());
        box.setText(text);
        return box.textWidth();
    }
};

} // namespace

TEST_F(SelectMenuTest, theLayoutFollowsTheWidestOptionAndTheNumberOfOptions)
{
    // A bar appears above twelve options, and its step is 100 divided by the options out of view:
    // 13 leaves one and gives 100, 20 leaves eight and gives 12.5.
    struct Case {
        int options;
        bool scrollBar;
        double step;
    } cases[] = {{3, false, 0}, {12, false, 0}, {13, true, 100}, {20, true, 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        menu->populate(options(c.options));
        // All rows share the width of the widest label, so the maximum has to run over the whole
        // list; with 13 options "Option 10" may be wider than "Option 9".
        double mw = 0;
        for (int i = 0; i < c.options; ++i)
            mw = std::max(mw, textWidth("Option " + std::to_string(i)) + 4);
        const double row = mw + SelectMenu::ITEM_PADDING;
        ASSERT_EQ(menu->menuItems().size(), size_t(c.options));
        for (int i = 0; i < c.options; ++i) {
            const auto& r = menu->menuItems()[size_t(i)];
            EXPECT_DOUBLE_EQ(r->y(), i * SelectMenu::ITEM_STEP_Y);
            EXPECT_DOUBLE_EQ(r->x(), SelectMenu::ITEM_X);
            EXPECT_NEAR(r->childByName(SelectMenu::ITEM_LABEL_NAME)->width(), row, 1e-9);
            EXPECT_NEAR(r->childByName(SelectMenu::ITEM_AREA_NAME)->width(), row, 1e-9);
        }
        // The parts around the rows are sized from the row width. A row of 100 would give a paper
        // of 140, a slot of 206, an arrow at 150, an indicator of 136 and a bottom shadow of 166.
        EXPECT_NEAR(menu->background->width(), row + 40, 1e-6);
        EXPECT_NEAR(menu->menuSlot->width(), row + 106, 1e-6);
        EXPECT_NEAR(menu->menuArrow->x(), row + 50, 1e-9);
        EXPECT_NEAR(menu->selectionIndicator->width(), row + 36, 1e-6);
        EXPECT_NEAR(menu->backgroundSideShadow->x(), menu->background->width(), 1e-9);
        EXPECT_NEAR(menu->backgroundBottomShadow->width(), menu->background->width() + 26, 1e-6);
        EXPECT_DOUBLE_EQ(menu->menuContainer->y(), CLOSED_Y);
        EXPECT_EQ(bool(menu->itemScrollbar), c.scrollBar);
        if (c.scrollBar) {
            EXPECT_DOUBLE_EQ(menu->itemScrollbar->stepSize(), c.step);
            EXPECT_NEAR(menu->itemScrollbar->x(), row, 1e-9);
            EXPECT_DOUBLE_EQ(menu->itemContainer->y(), 0);
        } else {
            // The rows sit at the bottom of the list area.
            EXPECT_NEAR(menu->itemContainer->y(), LIST_BOTTOM - rowsHeight(), 1e-9);
        }
        // Opening and then choosing a row returns the menu to its closed state before the next
        // case populates it. Each 200 ms wait is longer than either slide.
        tapBox();
        loop.advance(200);
        EXPECT_NEAR(menu->menuContainer->y(), openY(c.options), 1e-9);
        tapRow(0);
        loop.advance(200);
    }
    EXPECT_NEAR(openY(12), -0.05, 1e-9);
}

TEST_F(SelectMenuTest, choosingARowScrollsItIntoTheMiddleOfTheTwelveShown)
{
    // The value is (index - 6) steps, held between 0 and 100. With 20 options a step is 12.5, so
    // index 10 gives 4 * 12.5 = 50, while index 19 would give 162.5 and is held at 100. With 13
    // options, index 6 is still 0 and index 7 is already 100.
    struct Case {
        int options;
        int index;
        double value;
    } cases[] = {{13, 7, 100}, {13, 6, 0}, {13, 0, 0}, {20, 10, 50}, {20, 19, 100}, {20, 7, 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.options) + " options, index " + std::to_string(c.index));
        menu->populate(options(c.options));
        menu->selectIndex(c.index);
        ASSERT_TRUE(menu->itemScrollbar);
        EXPECT_DOUBLE_EQ(menu->itemScrollbar->currentValue(), c.value);
        // The rows follow the bar: 0 shows the first rows, 100 the last.
        EXPECT_NEAR(menu->itemContainer->y(), (LIST_BOTTOM - rowsHeight()) / 100 * c.value, 1e-9);
        // At the end of the scroll the last row's label must finish exactly on the list's bottom
        // edge, with no gap below it and nothing cut off.
        if (c.value == 100) {
            const auto& last = menu->menuItems().back();
            EXPECT_NEAR(menu->itemContainer->y() + last->y() + SelectMenu::ITEM_LABEL_HEIGHT, LIST_BOTTOM, 1e-6);
        }
    }
    menu->populate(options(12));
    EXPECT_FALSE(menu->itemScrollbar) << "twelve options need no bar";
}

TEST_F(SelectMenuTest, theListSlidesOpenWithABackEaseOutAndClosesWithABackEaseIn)
{
    menu->setAnimated(true);
    menu->populate(options(12));
    menu->selectIndex(4);
    // selectIndex has already announced 4; clearing leaves only the choice made by the tap below.
    selections.clear();
    const double target = openY(12);

    tapBox();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(menu->itemContainer->visible());
    EXPECT_FALSE(menu->menuArrow->visible());
    EXPECT_FALSE(menu->selectedMenuItem->visible());
    EXPECT_TRUE(menu->selectionIndicator->visible());
    EXPECT_FALSE(menu->background->mouseEnabled()) << "the open list takes no taps on its paper";
    // Three 20 ms frames are half of the 120 ms opening, hence the ease at 0.5.
    loop.advance(60);
    EXPECT_NEAR(menu->menuContainer->y(), CLOSED_Y + (target - CLOSED_Y) * Ease::backOut(0.5), 1e-6);
    // A larger y is lower on the stage, so "highest" is the furthest the panel has slid down. It
    // is sampled on each frame because the overshoot has vanished again by the end, and the four
    // frames run to 140 ms, past the end of the slide.
    double highest = menu->menuContainer->y();
    for (int i = 0; i < 4; ++i) {
        loop.advance(20);
        highest = std::max(highest, menu->menuContainer->y());
    }
    EXPECT_GT(highest, target) << "the back curve passes the end";
    EXPECT_DOUBLE_EQ(menu->menuContainer->y(), target);

    tapRow(2);
    EXPECT_EQ(selections, std::vector<int>{2});
    EXPECT_EQ(menu->getTxt(), "Option 2");
    EXPECT_EQ(menu->getValue(), "2");
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(menu->itemContainer->visible()) << "the rows hide at once";
    EXPECT_TRUE(menu->selectedMenuItem->visible());
    EXPECT_EQ(menu->selectedMenuItem->childAs<TextBox>(SelectMenu::ITEM_LABEL_NAME)->text(), "Option 2");
    // Closing takes 60 ms, half the opening time, so one frame is a third of the way. The 60 ms
    // further on carry the clock to 80 ms, beyond the end.
    loop.advance(20);
    EXPECT_NEAR(menu->menuContainer->y(), target + (CLOSED_Y - target) * Ease::backIn(1.0 / 3), 1e-6);
    EXPECT_GT(menu->menuContainer->y(), target) << "the back curve first draws back";
    loop.advance(60);
    EXPECT_DOUBLE_EQ(menu->menuContainer->y(), CLOSED_Y);
}

TEST_F(SelectMenuTest, theAnimatedFlagSizesThePaperAndSwitchesTheSlides)
{
    menu->populate(options(5));
    // The paper's bottom edge is 475 in both cases, as -40 + 515 and as 0 + 475. Animation only
    // adds 40 at the top, so the shadows, which hang from the bottom edge, stay where they are.
    struct Case {
        bool animated;
        double height, top;
    } cases[] = {{true, 515, -40}, {false, 475, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animated);
        menu->setAnimated(c.animated);
        EXPECT_NEAR(menu->background->height(), c.height, 1e-9);
        EXPECT_DOUBLE_EQ(menu->background->y(), c.top);
        const double bottom = c.top + c.height;
        EXPECT_NEAR(menu->backgroundSideShadow->y(), bottom - menu->backgroundSideShadow->height() - 1.3, 1e-9);
        EXPECT_NEAR(menu->backgroundBottomShadow->y(), bottom - 5, 1e-9);
        // The panel's mask covers the panel from the menu's top edge down.
        const Rect mask = menu->backgroundMask->bounds(menu.get());
        EXPECT_DOUBLE_EQ(mask.x, 17.5);
        EXPECT_DOUBLE_EQ(mask.y, 0);
        EXPECT_NEAR(mask.height, bottom - 5 + menu->backgroundBottomShadow->height() - c.top, 1e-6);
    }
    // The loop ended with animation off, so both positions below must be reached without advancing
    // the clock.
    tapBox();
    EXPECT_DOUBLE_EQ(menu->menuContainer->y(), openY(5)) << "without animation the list opens at once";
    tapRow(1);
    EXPECT_DOUBLE_EQ(menu->menuContainer->y(), CLOSED_Y);
}

TEST_F(SelectMenuTest, masksBlendsAndPartsThatTakeNoPointer)
{
    menu->populate(options(4));
    EXPECT_EQ(menu->menuContainer->mask(), menu->backgroundMask);
    EXPECT_EQ(menu->itemContainer->mask(), menu->itemsMask);
    // The mask's lower edge is -19.225 + 488 = 468.775, the same as LIST_BOTTOM, to which the rows
    // are aligned.
    const Rect rows = menu->itemsMask->bounds(menu.get());
    EXPECT_DOUBLE_EQ(rows.x, 0);
    EXPECT_DOUBLE_EQ(rows.y, -19.225);
    EXPECT_DOUBLE_EQ(rows.height, 488);
    for (const auto& part : {std::static_pointer_cast<DisplayItem>(menu->menuSlot),
                             std::static_pointer_cast<DisplayItem>(menu->backgroundSideShadow),
                             std::static_pointer_cast<DisplayItem>(menu->backgroundBottomShadow)})
        EXPECT_EQ(part->blendMode(), BlendMode::Multiply);
    // The slot, the arrow and the closed box's row lie above the panel. If they took the pointer,
    // they would catch taps meant for the paper beneath them.
    for (const auto& part : {std::static_pointer_cast<DisplayItem>(menu->menuSlot),
                             std::static_pointer_cast<DisplayItem>(menu->menuArrow),
                             std::static_pointer_cast<DisplayItem>(menu->selectionIndicator),
                             std::static_pointer_cast<DisplayItem>(menu->selectedMenuItem)})
        EXPECT_FALSE(part->mouseEnabled());
    // Bottom to top: panel mask, panel, arrow, row mask, closed box's row, slot.
    std::vector<DisplayItem*> order;
    for (const auto& child : menu->children())
        order.push_back(child.get());
    EXPECT_EQ(order, (std::vector<DisplayItem*>{menu->backgroundMask.get(), menu->menuContainer.get(),
                                                menu->menuArrow.get(), menu->itemsMask.get(),
                                                menu->selectedMenuItem.get(), menu->menuSlot.get()}));
}

TEST_F(SelectMenuTest, populateOnAnOpenListClosesItAndLeavesNothingChosen)
{
    menu->populate(options(5));
    menu->selectIndex(3);
    tapBox();
    ASSERT_TRUE(menu->isOpen());
    menu->populate(options(6));
    EXPECT_FALSE(menu->isOpen());
    // Index 0 is also what choosing the first option gives, so the index alone cannot show that
    // nothing is chosen; the empty text and value do.
    EXPECT_EQ(menu->_selected_index, 0);
    EXPECT_EQ(menu->getTxt(), "");
    EXPECT_EQ(menu->getValue(), "");
    EXPECT_FALSE(menu->selectedMenuItem->visible());
    EXPECT_EQ(menu->menuItems().size(), 6u);
}

TEST_F(SelectMenuTest, selectIndexAlwaysAnnouncesAndWaitsForTheListToCloseBeforeShowingTheBox)
{
    menu->populate(options(5));
    tapBox();
    // Choosing in code neither closes the open list nor skips a repeated index: both calls
    // announce 3, and the indicator moves to the row instead of the closed box showing it.
    menu->selectIndex(3);
    menu->selectIndex(3);
    EXPECT_EQ(selections, (std::vector<int>{3, 3}));
    EXPECT_FALSE(menu->selectedMenuItem->visible());
    EXPECT_DOUBLE_EQ(menu->selectionIndicator->y(), menu->menuItems()[3]->y() + 7);
    EXPECT_DOUBLE_EQ(menu->selectionIndicator->x(), menu->menuItems()[3]->x());
    // Tapping the row that is already chosen still closes the list, and only then do the box's row
    // and the indicator swap visibility.
    tapRow(3);
    EXPECT_TRUE(menu->selectedMenuItem->visible());
    EXPECT_FALSE(menu->selectionIndicator->visible());
    // Five options make 0 to 4 the valid indexes, so 5 is the first one that throws.
    EXPECT_THROW(menu->selectIndex(5), std::out_of_range);
}

TEST_F(SelectMenuTest, aRowGrowsAboutItsCentreUnderThePointer)
{
    menu->populate(options(3));
    tapBox();
    auto label = menu->menuItems()[1]->childAs<TextBox>(SelectMenu::ITEM_LABEL_NAME);
    const double w = label->boxWidth(), h = label->boxHeight();
    input.pointerMove(centre(menu->menuItems()[1]->bounds(stage.get())));
    EXPECT_DOUBLE_EQ(label->scaleX(), 1.1);
    // Scaling works from the label's top left corner, so the label must shift back by half its
    // growth to stay centred. A width of 100 grows by 10 and gives x = 50 - 55 = -5.
    EXPECT_DOUBLE_EQ(label->x(), w / 2 - 1.1 * w / 2);
    EXPECT_DOUBLE_EQ(label->y(), h / 2 - 1.1 * h / 2);
    input.pointerMove({5, 545});
    EXPECT_DOUBLE_EQ(label->scaleX(), 1);
    EXPECT_DOUBLE_EQ(label->x(), 0);
}

TEST_F(SelectMenuTest, leavingTheStageTakesTheMenuApart)
{
    menu->setAnimated(true);
    menu->populate(options(20));
    tapBox();
    loop.advance(20);
    // This reference keeps the panel alive after the menu drops its children, so its position can
    // still be read. One frame into the slide, any tween still running would move it.
    auto panel = menu->menuContainer;
    const double y = panel->y();
    stage->removeChild(menu.get());
    EXPECT_EQ(menu->numChildren(), 0);
    loop.advance(200);
    EXPECT_DOUBLE_EQ(panel->y(), y) << "the slide stops";
    // Returning to the stage must not revive the old wiring: a tap where the closed box was has to
    // pass without a selection.
    stage->addChild(menu);
    input.tap(menu->localToGlobal({60, 30}));
    EXPECT_TRUE(selections.empty());
}

namespace {

// A bar on its own: a 380 track and a 60 grip, so the grip travels 320.
struct ListScrollTest : StageFixture {
    std::shared_ptr<ListScroll> bar;
    int notices = 0;

    ListScrollTest()
    {
        EXPECT_EQ(qv::testing::loadPackageClips("selectmenu.json"), "");
        bar = std::make_shared<ListScroll>();
        bar->moveTo(400, 100);
        stage->addChild(bar);
        bar->positionChangedSignal().add([this] { ++notices; });
    }
    double travel() const { return bar->track()->height() - bar->grip()->height(); }
    Point gripCentre() const { return centre(bar->grip()->bounds(stage.get())); }
};

} // namespace

TEST_F(ListScrollTest, valuesMoveTheGripAndOnlyTheUsersChangesAreAnnounced)
{
    EXPECT_DOUBLE_EQ(bar->maxValue(), 100);
    EXPECT_DOUBLE_EQ(travel(), 320);
    bar->setCurrentValue(25);
    EXPECT_DOUBLE_EQ(bar->grip()->y(), 80);
    // The value stays 25 while the scale halves, so the grip goes from 25/100 of the 320 travel,
    // 80, to 25/50 of it, 160.
    bar->setMaxValue(50);
    EXPECT_DOUBLE_EQ(bar->grip()->y(), 160);
    bar->setMaxValue(100);
    EXPECT_EQ(notices, 0);
    bar->setSteps(8);
    // Steps out of range are held at the ends, so -3 gives 0 and 20 gives 100. Unlike the setters
    // above, selectStep announces its change, which accounts for the two notices.
    bar->selectStep(-3);
    EXPECT_DOUBLE_EQ(bar->currentValue(), 0);
    bar->selectStep(20);
    EXPECT_DOUBLE_EQ(bar->currentValue(), 100);
    EXPECT_EQ(notices, 2);
}

TEST_F(ListScrollTest, stepButtonsMoveOneStepAndStayQuietAtTheirEnds)
{
    bar->setSteps(4);
    // The names run against the values: plus lowers the value towards 0 and minus raises it
    // towards 100. With four steps each tap is worth 25.
    const Point plus = centre(bar->plusButton()->bounds(stage.get()));
    const Point minus = centre(bar->minusButton()->bounds(stage.get()));
    input.tap(plus);
    EXPECT_EQ(notices, 0) << "already at the start";
    input.tap(minus);
    EXPECT_DOUBLE_EQ(bar->currentValue(), 25);
    EXPECT_DOUBLE_EQ(bar->grip()->y(), 80);
    EXPECT_EQ(notices, 1);
    // From 25 the taps give 50, 75 and 100, and the fourth changes nothing. Three new notices on
    // top of the first make four.
    for (int i = 0; i < 4; ++i)
        input.tap(minus);
    EXPECT_DOUBLE_EQ(bar->currentValue(), 100);
    EXPECT_EQ(notices, 4) << "nothing past the end";
    input.tap(plus);
    EXPECT_DOUBLE_EQ(bar->currentValue(), 75);

    auto button = bar->minusButton();
    // Leaving first makes the next move a fresh roll-over. The button rests at scale 2, grows to
    // 2.2 under the pointer and returns to 2 while pressed; after a release it grows again only if
    // the pointer is still over it.
    input.pointerMove({5, 5});
    input.pointerMove(minus);
    EXPECT_DOUBLE_EQ(button->scaleX(), 2.2);
    input.pointerDown(minus);
    EXPECT_DOUBLE_EQ(button->scaleX(), 2);
    input.pointerUp(minus);
    EXPECT_DOUBLE_EQ(button->scaleX(), 2.2);
    input.pointerMove({5, 5});
    EXPECT_DOUBLE_EQ(button->scaleX(), 2);
    input.pointerDown(minus);
    input.pointerUp({5, 5});
    EXPECT_DOUBLE_EQ(button->scaleX(), 2) << "a release outside";
}

TEST_F(ListScrollTest, theGripFollowsThePointerAndHoldsAtTheTrackEnds)
{
    const Point start = gripCentre();
    input.pointerDown(start);
    // The grip moves by the pointer's distance from the press point: 80 down out of a travel of
    // 320 is a quarter, so the value is 25.
    input.pointerMove({start.x + 30, start.y + 80});
    EXPECT_DOUBLE_EQ(bar->grip()->y(), 80) << "only the vertical movement counts";
    EXPECT_DOUBLE_EQ(bar->currentValue(), 25);
    // Past the track's ends, still on the stage.
    input.pointerMove({start.x, 5});
    EXPECT_DOUBLE_EQ(bar->grip()->y(), 0);
    EXPECT_DOUBLE_EQ(bar->currentValue(), 0);
    input.pointerMove({start.x, 545});
    EXPECT_DOUBLE_EQ(bar->grip()->y(), travel());
    EXPECT_DOUBLE_EQ(bar->currentValue(), 100);
    EXPECT_EQ(notices, 3);
    input.pointerUp({start.x, 545});
}

TEST_F(ListScrollTest, everyWayThePressCanEndStopsTheDrag)
{
    struct Case {
        const char* name;
        std::function<void(InputRouter&, Point)> end;
    } cases[] = {
        {"release", [](InputRouter& in, Point p) { in.pointerUp(p); }},
        {"release off the stage", [](InputRouter& in, Point) { in.pointerUp({2000, 2000}); }},
        {"middle button down", [](InputRouter& in, Point p) { in.pointerDown(p, PointerButton::Middle); }},
        {"middle button up", [](InputRouter& in, Point p) { in.pointerUp(p, PointerButton::Middle); }},
        {"right button down", [](InputRouter& in, Point p) { in.pointerDown(p, PointerButton::Right); }},
        {"right button up", [](InputRouter& in, Point p) { in.pointerUp(p, PointerButton::Right); }},
        {"leaving the stage", [](InputRouter& in, Point) { in.pointerLeave(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one bar, and the previous one left it at 12.5. Resetting puts the grip
        // at the top again, so the same 40 of movement gives 40/320 = 12.5% each time.
        bar->setCurrentValue(0);
        const Point start = gripCentre();
        input.pointerDown(start);
        EXPECT_TRUE(bar->isDragging());
        const Point moved{start.x, start.y + 40};
        input.pointerMove(moved);
        EXPECT_DOUBLE_EQ(bar->currentValue(), 12.5);
        c.end(input, moved);
        EXPECT_FALSE(bar->isDragging());
        const int before = notices;
        // A drag that was still running would bring the value to 50 here and send a notice.
        input.pointerMove({start.x, start.y + 160});
        EXPECT_DOUBLE_EQ(bar->currentValue(), 12.5);
        EXPECT_EQ(notices, before);
        // Several cases end the drag with the left button still down. Releasing it gives the next
        // case a fresh press, and the stage must by then have no move listener left over.
        input.pointerUp({start.x, start.y + 160});
        EXPECT_FALSE(stage->hasEventListener(InputEvents::POINTER_MOVE));
    }
}

TEST_F(ListScrollTest, switchingDragOffEndsADragAndIgnoresPresses)
{
    const Point start = gripCentre();
    input.pointerDown(start);
    bar->enableDrag(false);
    EXPECT_FALSE(bar->isDragging());
    input.pointerMove({start.x, start.y + 80});
    EXPECT_DOUBLE_EQ(bar->currentValue(), 0);
    // The held button is released first, so the following press is a new one that the switched-off
    // bar has to ignore.
    input.pointerUp({start.x, start.y + 80});
    input.pointerDown(start);
    EXPECT_FALSE(bar->isDragging());
    input.pointerUp(start);
    bar->enableDrag(true);
    input.pointerDown(start);
    EXPECT_TRUE(bar->isDragging());
    input.pointerUp(start);

    bar->dispose();
    EXPECT_EQ(bar->numChildren(), 0);
    EXPECT_EQ(bar->positionChangedSignal().numListeners(), 0u);
}
