#include <gtest/gtest.h>

#include "display/DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Stage.h"
#include "platform/display/StateButton.h"

#include <functional>
#include <string>
#include <vector>

using namespace qv::platform;
using qv::platform::testing::named;
using qv::platform::testing::rectShape;

namespace {

std::shared_ptr<Shape> circle(const std::string& name, double cx, double cy, double r, double alpha = 1)
{
    auto s = named<Shape>(name);
    s->drawing().beginFill(0x00FF00, alpha);
    s->drawing().drawCircle(cx, cy, r);
    s->drawing().endFill();
    return s;
}

TEST(HitTest, exactShapeMissesTheBoundingBoxCorner)
{
    auto stage = std::make_shared<Stage>();
    auto holder = named("holder");
    holder->moveTo(100, 100);
    holder->setScale(2);
    stage->addChild(holder);
    auto disc = circle("disc", 0, 0, 10);
    holder->addChild(disc);

    // The corner of the bounds (-20..20 on the stage around 100, 100).
    Point corner{100 - 18, 100 - 18};
    EXPECT_TRUE(disc->hitTestPoint(corner, false));
    EXPECT_FALSE(disc->hitTestPoint(corner, true));
    EXPECT_TRUE(disc->hitTestPoint({100, 100}, true));
    EXPECT_TRUE(disc->hitTestPoint({119, 100}, true));
    EXPECT_FALSE(disc->hitTestPoint({121, 100}, true));
    EXPECT_TRUE(holder->hitTestPoint({100, 100}, true));
}

TEST(HitTest, shapeOfAlphaZeroStillHits)
{
    auto stage = std::make_shared<Stage>();
    auto button = named("button");
    stage->addChild(button);
    button->addChild(rectShape("hitRect", 0, 0, 50, 20, 0xFFFFFF, 0));
    EXPECT_TRUE(button->hitTestPoint({25, 10}, true));
    EXPECT_EQ(stage->itemAt({25, 10}), button.get());
    // A shape whose item alpha is 0 too.
    auto ghost = named("ghost");
    ghost->setAlpha(0);
    ghost->moveTo(200, 0);
    ghost->addChild(rectShape("r", 0, 0, 10, 10));
    stage->addChild(ghost);
    EXPECT_EQ(stage->itemAt({205, 5}), ghost.get());
}

TEST(HitTest, pathWithAHoleAndLines)
{
    auto ring = named<Shape>("ring");
    auto& d = ring->drawing();
    d.beginFill(0);
    d.drawRect(0, 0, 100, 100);
    d.drawRect(25, 25, 50, 50); // even-odd: a hole
    d.endFill();
    d.lineStyle(4, 0xFF0000);
    d.moveTo(200, 0);
    d.lineTo(300, 0);
    EXPECT_TRUE(ring->hitShape({10, 10}));
    EXPECT_FALSE(ring->hitShape({50, 50}));
    EXPECT_TRUE(ring->hitShape({250, 1.5}));
    EXPECT_FALSE(ring->hitShape({250, 3}));
    // Lines reach half their thickness out of the path.
    EXPECT_DOUBLE_EQ(ring->bounds(nullptr).height, 102);
}

struct PointerTargets : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Container> panel = named("panel");
    std::shared_ptr<Container> button = named("button");
    std::shared_ptr<Container> label = named("label");

    void SetUp() override
    {
        stage->addChild(panel);
        panel->addChild(rectShape("back", 0, 0, 200, 200));
        panel->addChild(button);
        button->moveTo(50, 50);
        button->addChild(rectShape("face", 0, 0, 40, 40));
        button->addChild(label);
        label->addChild(rectShape("text", 5, 5, 20, 10));
    }
};

TEST_F(PointerTargets, frontMostInteractiveItemTakesThePointer)
{
    EXPECT_EQ(stage->itemAt({60, 60}), label.get());
    EXPECT_EQ(stage->itemAt({85, 85}), button.get()); // on the face: a shape passes to its container
    EXPECT_EQ(stage->itemAt({10, 10}), panel.get());
    EXPECT_EQ(stage->itemAt({500, 500}), stage.get()); // nothing there: the stage
}

TEST_F(PointerTargets, mouseEnabledAndMouseChildrenChooseTheTarget)
{
    label->setMouseEnabled(false);
    EXPECT_EQ(stage->itemAt({60, 60}), button.get());

    label->setMouseEnabled(true);
    button->setMouseChildren(false);
    EXPECT_EQ(stage->itemAt({60, 60}), button.get());

    // An overlay that takes no pointer lets the items below take it.
    auto overlay = named("overlay");
    overlay->addChild(rectShape("sheet", 0, 0, 200, 200));
    overlay->setMouseEnabled(false);
    overlay->setMouseChildren(false);
    panel->addChild(overlay);
    EXPECT_EQ(stage->itemAt({60, 60}), button.get());
    EXPECT_EQ(stage->itemAt({10, 10}), panel.get());
    // Enabled, it blocks them.
    overlay->setMouseEnabled(true);
    EXPECT_EQ(stage->itemAt({60, 60}), overlay.get());

    // A disabled container with nothing enabled under the point: its parent.
    overlay->setMouseEnabled(false);
    panel->setMouseEnabled(false);
    EXPECT_EQ(stage->itemAt({10, 10}), stage.get());
}

TEST_F(PointerTargets, invisibleItemsAndMasksTakeNoPointer)
{
    button->setVisible(false);
    EXPECT_EQ(stage->itemAt({60, 60}), panel.get());
    button->setVisible(true);

    // A mask hides the part of the button outside it from the pointer.
    auto window = rectShape("window", 0, 0, 60, 60);
    stage->addChild(window);
    button->setMask(window);
    EXPECT_EQ(stage->itemAt({55, 55}), label.get());
    EXPECT_EQ(stage->itemAt({85, 85}), panel.get());
    EXPECT_NE(stage->itemAt({5, 5}), window.get()); // the mask itself is no target
}

TEST(HitTest, bitmapHitsItsRectangleAndPassesToItsContainer)
{
    auto stage = std::make_shared<Stage>();
    auto holder = named("holder");
    auto pic = std::make_shared<Bitmap>(PixelBuffer::create(16, 8, true, 0));
    holder->addChild(pic);
    holder->moveTo(10, 10);
    stage->addChild(holder);
    EXPECT_EQ(stage->itemAt({12, 12}), holder.get());
    EXPECT_EQ(stage->itemAt({27, 12}), stage.get());
    EXPECT_TRUE(pic->hitTestPoint({25, 17}, true));
}

} // namespace

namespace {

// A long list's rows are passed by their kept bounds when a point is tested:
// the row under the point still takes it, after the list moved and after a
// row changed, and a button whose hit area lies beyond its picture still
// takes the points of that area.
TEST(HitTest, aLongListFindsTheRowUnderThePointWhateverChanged)
{
    auto stage = std::make_shared<Stage>();
    auto list = named("list");
    stage->addChild(list);
    std::vector<std::shared_ptr<Container>> rows;
    for (int i = 0; i < 60; ++i) {
        rows.push_back(named("row" + std::to_string(i)));
        rows.back()->addChild(rectShape("face", 0, 0, 100, 9));
        rows.back()->moveTo(0, i * 10.0);
        list->addChild(rows.back());
    }
    EXPECT_EQ(stage->itemAt({50, 205}), rows[20].get());
    list->setY(-100);
    EXPECT_EQ(stage->itemAt({50, 205}), rows[30].get());
    rows[31]->setX(200); // out of the way: the point falls between rows
    EXPECT_EQ(stage->itemAt({50, 215}), stage.get());
    EXPECT_EQ(stage->itemAt({250, 215}), rows[31].get());

    auto hitArea = rectShape("hitArea", 0, 0, 300, 30);
    auto button = std::make_shared<StateButton>(rectShape("up", 0, 0, 10, 10), nullptr, nullptr, hitArea);
    button->moveTo(0, 700);
    list->addChild(button);
    EXPECT_EQ(stage->itemAt({250, 615}), button.get()) << "in the hit area, far from the button's picture";
}

// A row of a long list that changes is measured again on its own: the list,
// the container holding it and the point test all see the row as it is now,
// whether it grew, shrank or moved, and when a second row changed with it.
TEST(HitTest, aLongListSeesEachChangeOfItsRows)
{
    auto stage = std::make_shared<Stage>();
    auto holder = named("holder");
    auto list = named("list");
    holder->addChild(list);
    holder->moveTo(5, 5);
    stage->addChild(holder);
    std::vector<std::shared_ptr<Shape>> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(rectShape("row", 0, i * 10.0, 100, 9));
        list->addChild(rows.back());
    }
    auto redraw = [&](int i, double x, double y, double w, double h) {
        auto& d = rows[size_t(i)]->drawing();
        d.clear();
        d.beginFill(0xFF0000);
        d.drawRect(x, y, w, h);
        d.endFill();
    };
    EXPECT_EQ(holder->bounds(stage.get()), (Rect{5, 5, 100, 399}));
    struct Step {
        const char* change;
        std::function<void()> make;
        Rect bounds;  // the holder's, on the stage
        Point at;     // a point on the stage
        bool onList;  // whether a row lies under it
    };
    const std::vector<Step> steps{
        {"the last row grows down", [&] { redraw(39, 0, 390, 100, 60); }, {5, 5, 100, 450}, {55, 445}, true},
        {"it grows right", [&] { redraw(39, 0, 390, 150, 60); }, {5, 5, 150, 450}, {145, 425}, true},
        {"it shrinks back", [&] { redraw(39, 0, 390, 100, 9); }, {5, 5, 100, 399}, {145, 425}, false},
        {"the first row moves left", [&] { rows[0]->setX(-50); }, {-45, 5, 150, 399}, {-40, 8}, true},
        {"it moves back", [&] { rows[0]->setX(0); }, {5, 5, 100, 399}, {-40, 8}, false},
        {"two rows change at once",
         [&] {
             redraw(1, 0, 10, 300, 9);
             redraw(2, 0, 20, 10, 9);
         },
         {5, 5, 300, 399}, {255, 20}, true},
        {"the narrowed row lets the point pass", [] {}, {5, 5, 300, 399}, {55, 30}, false},
        {"the wide row is taken out", [&] { list->removeChild(rows[1].get()); }, {5, 5, 100, 399}, {255, 20}, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        EXPECT_EQ(holder->bounds(stage.get()), step.bounds);
        EXPECT_EQ(stage->itemAt(step.at), step.onList ? static_cast<DisplayItem*>(list.get()) : stage.get());
    }
}

} // namespace
