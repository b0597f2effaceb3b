/*
 * Checks how display items answer questions about geometry, change tracking, tweening and masks.
 * Tests build small trees of named containers and filled rectangles, set position, scale and
 * rotation, then compare converted points or bounds with values worked out by hand. Bounds depend
 * on the space asked for, so the same box gives different rectangles seen from itself, its parent
 * or the stage. Other tests rely on a setter leaving state alone when nothing changes, and on a
 * mask cutting the bounds of the item it belongs to and of the containers above.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/DisplayTestUtil.h"
#include "platform/display/Stage.h"

using namespace qv::platform;
using qv::platform::testing::named;
using qv::platform::testing::rectShape;

namespace {

// The tolerance absorbs rounding: the cosine of 90 degrees does not come out as exactly 0 in
// floating point, so rotated points miss whole numbers by a tiny amount.
void expectPoint(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

void expectRect(const Rect& actual, const Rect& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(DisplayItemGeometry, childOfRotatedScaledParentLandsWhereExpected)
{
    auto stage = std::make_shared<Stage>();
    auto parent = named("parent");
    auto child = named("child");
    parent->setRotation(90);
    parent->setScale(2);
    stage->addChild(parent);
    parent->addChild(child);
    child->moveTo(10, 0);

    // The child's origin (10, 0) is doubled to (20, 0) by the parent, then turned 90 degrees
    // clockwise to (0, 20).
    expectPoint(child->localToGlobal({0, 0}), {0, 20});
    expectPoint(child->globalToLocal({0, 20}), {0, 0});
    expectPoint(parent->localToGlobal({10, 0}), {0, 20});
    // Into a sibling's space.
    auto other = named("other");
    other->moveTo(100, 50);
    stage->addChild(other);
    // Both items share the stage as ancestor: the point is (0, 20) there, and taking away the
    // other item's position (100, 50) leaves (-100, -30).
    expectPoint(child->localTo(other.get(), {0, 0}), {-100, -30});
}

TEST(DisplayItemGeometry, boundsInAnyItemsSpace)
{
    auto stage = std::make_shared<Stage>();
    auto outer = named("outer");
    auto inner = named("inner");
    auto box = rectShape("box", 0, 0, 10, 20);
    outer->moveTo(100, 100);
    outer->setScale(2);
    inner->moveTo(5, 5);
    inner->setRotation(90);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(box);

    expectRect(box->bounds(box.get()), {0, 0, 10, 20});
    // Rotated 90 degrees clockwise: x runs down, y runs left.
    expectRect(box->bounds(inner.get()), {0, 0, 10, 20});
    // A quarter turn sends (x, y) to (-y, x), so the 10 by 20 box spans -20..0 by 0..10. Adding
    // inner's position (5, 5) gives -15..5 by 5..15, with width and height swapped.
    expectRect(inner->bounds(outer.get()), {-15, 5, 20, 10});
    // Outer doubles {-15, 5, 20, 10} to {-30, 10, 40, 20} and then shifts it by (100, 100).
    expectRect(box->bounds(stage.get()), {70, 110, 40, 20});
    expectRect(outer->bounds(stage.get()), {70, 110, 40, 20});
    // Into a space below: the stage's origin seen from the box.
    expectRect(outer->bounds(box.get()), {0, 0, 10, 20});
    // Width and height are measured in the parent's space, so they match the stage bounds above
    // and include outer's own scale.
    EXPECT_NEAR(outer->width(), 40, 1e-9);
    EXPECT_NEAR(outer->height(), 20, 1e-9);
}

TEST(DisplayItemGeometry, rotatedChildBoundsAreTight)
{
    // A 45-degree square's corners, not the rotated bounding box of a box.
    auto holder = named("holder");
    auto square = rectShape("square", -5, -5, 10, 10);
    square->setRotation(45);
    holder->addChild(square);
    // Half the diagonal of a square with side 10, which is how far its corners reach from the
    // centre once turned by 45 degrees.
    double half = 5 * std::sqrt(2.0);
    expectRect(holder->bounds(holder.get()), {-half, -half, 2 * half, 2 * half});
}

TEST(DisplayItemGeometry, widthAndHeightSettersStretchKeepingMirroring)
{
    auto box = rectShape("box", 0, 0, 50, 20);
    box->setWidth(100);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2);
    EXPECT_DOUBLE_EQ(box->width(), 100);

    box->setScaleY(-1); // mirrored
    EXPECT_DOUBLE_EQ(box->height(), 20);
    // The unscaled height is 20, so 60 needs a factor of 3. The sign of the old scale is kept,
    // giving -3 and leaving the item mirrored.
    box->setHeight(60);
    EXPECT_DOUBLE_EQ(box->scaleY(), -3);
    EXPECT_DOUBLE_EQ(box->height(), 60);
    expectRect(box->bounds(nullptr), {0, 0, 50, 20});

    // Rotated: the parent-space width still comes out as asked.
    auto turned = rectShape("turned", 0, 0, 40, 10);
    turned->setRotation(30);
    // The turned width also contains a share of the height: 40 * scaleX * cos 30 + 10 * sin 30.
    // Simply doubling scaleX would give about 74.3, not 80.
    turned->setWidth(80);
    EXPECT_NEAR(turned->width(), 80, 1e-9);

    // Nothing to stretch.
    auto empty = named("empty");
    // An item without content has width 0, and no factor can stretch that to 10, so the scale has
    // to stay at 1.
    empty->setWidth(10);
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST(DisplayItemGeometry, matrixRoundTripsThroughTheProperties)
{
    struct Case {
        double x, y, sx, sy, rot;
    } cases[] = {{3, 4, 1, 1, 0}, {-7, 2, 2, 0.5, 30}, {0, 0, 1, -1, 0}, {10, 10, 1.5, -2, -120}, {1, 1, 3, 3, 180}};
    // Matrices are compared, not scale and rotation, because different properties can describe one
    // matrix: scale (1, -1) without rotation equals scale (-1, 1) turned by 180 degrees.
    for (const auto& c : cases) {
        auto item = named("item");
        item->moveTo(c.x, c.y);
        item->setScaleX(c.sx);
        item->setScaleY(c.sy);
        item->setRotation(c.rot);
        Matrix m = item->matrix();
        auto copy = named("copy");
        copy->setMatrix(m);
        Matrix back = copy->matrix();
        EXPECT_NEAR(back.a, m.a, 1e-9) << c.rot;
        EXPECT_NEAR(back.b, m.b, 1e-9) << c.rot;
        EXPECT_NEAR(back.c, m.c, 1e-9) << c.rot;
        EXPECT_NEAR(back.d, m.d, 1e-9) << c.rot;
        // The position must come back exactly; the tolerance is meant for the scale and rotation
        // part alone.
        EXPECT_EQ(back.tx, m.tx);
        EXPECT_EQ(back.ty, m.ty);
    }
}

TEST(DisplayItemGeometry, rotationIsKeptBetweenMinus180And180)
{
    auto item = named("item");
    // Angles wrap by full turns: 270 - 360 = -90, and below, -190 + 360 = 170.
    item->setRotation(270);
    EXPECT_DOUBLE_EQ(item->rotation(), -90);
    item->setRotation(-190);
    EXPECT_DOUBLE_EQ(item->rotation(), 170);
    // Not-a-number is ignored, so the angle set before it stays.
    item->setRotation(std::nan(""));
    EXPECT_DOUBLE_EQ(item->rotation(), 170);
}

// Every row first sets the value the item already has, then a different one. The item is shared by
// the rows, so sameValue must match its default, and no earlier row may touch that property. A
// rotation of 360 counts as unchanged because it wraps to 0.
TEST(DisplayItemSetters, markTheStageDirtyOnlyOnRealChange)
{
    auto stage = std::make_shared<Stage>();
    auto item = named("item");
    stage->addChild(item);

    struct Case {
        const char* what;
        std::function<void(DisplayItem&)> sameValue;
        std::function<void(DisplayItem&)> newValue;
    } cases[] = {
        {"x", [](auto& i) { i.setX(0); }, [](auto& i) { i.setX(1); }},
        {"y", [](auto& i) { i.setY(0); }, [](auto& i) { i.setY(1); }},
        {"scaleX", [](auto& i) { i.setScaleX(1); }, [](auto& i) { i.setScaleX(2); }},
        {"rotation", [](auto& i) { i.setRotation(360); }, [](auto& i) { i.setRotation(10); }},
        {"alpha", [](auto& i) { i.setAlpha(1); }, [](auto& i) { i.setAlpha(0.5); }},
        {"visible", [](auto& i) { i.setVisible(true); }, [](auto& i) { i.setVisible(false); }},
        {"colorTransform", [](auto& i) { i.setColorTransform({}); },
         [](auto& i) { i.setColorTransform(ColorTransform::solid(0x0000FF)); }},
        {"blendMode", [](auto& i) { i.setBlendMode(BlendMode::Normal); },
         [](auto& i) { i.setBlendMode(BlendMode::Multiply); }},
        {"scale9Grid", [](auto& i) { i.setScale9Grid(std::nullopt); },
         [](auto& i) { i.setScale9Grid(Rect{1, 1, 2, 2}); }},
    };
    for (const auto& c : cases) {
        // Clears the mark left by addChild or by the previous row; otherwise the first expectation
        // would fail.
        stage->markRendered();
        c.sameValue(*item);
        EXPECT_FALSE(stage->needsRender()) << c.what;
        c.newValue(*item);
        EXPECT_TRUE(stage->needsRender()) << c.what;
    }
}

TEST(DisplayItemTween, propertiesAreReachableByName)
{
    auto box = rectShape("box", 0, 0, 10, 10);
    EXPECT_TRUE(box->setTweenProperty("x", 5));
    EXPECT_TRUE(box->setTweenProperty("width", 30));
    EXPECT_TRUE(box->setTweenProperty("alpha", 0.25));
    EXPECT_FALSE(box->setTweenProperty("colour", 1));
    EXPECT_EQ(box->x(), 5);
    // The tweened width goes through the same stretching as setWidth: 30 over a drawn width of 10
    // makes the scale 3.
    EXPECT_DOUBLE_EQ(box->scaleX(), 3);
    EXPECT_EQ(box->tweenProperty("alpha"), 0.25);
    EXPECT_DOUBLE_EQ(*box->tweenProperty("width"), 30);
    EXPECT_FALSE(box->tweenProperty("nothing").has_value());
}

TEST(DisplayItemMask, maskedItemBoundsAreCutToTheMask)
{
    auto stage = std::make_shared<Stage>();
    auto content = rectShape("content", 0, 0, 100, 100);
    auto window = rectShape("window", 0, 0, 30, 40);
    window->moveTo(10, 20);
    stage->addChild(content);
    stage->addChild(window);
    content->setMask(window);
    EXPECT_TRUE(window->isMask());
    // The window's 30 by 40 rectangle, moved to (10, 20), lies wholly inside the 100 by 100
    // content, so the overlap is the window itself.
    expectRect(content->bounds(stage.get()), {10, 20, 30, 40});
    // The stage's bounds: the masked content, the mask adds nothing itself.
    expectRect(stage->bounds(stage.get()), {10, 20, 30, 40});

    // One mask for one item: giving it to another takes it from the first.
    auto other = rectShape("other", 0, 0, 5, 5);
    stage->addChild(other);
    other->setMask(window);
    EXPECT_EQ(content->mask(), nullptr);
    EXPECT_EQ(window->maskedItem(), other.get());
    other->setMask(nullptr);
    EXPECT_FALSE(window->isMask());
}

// A holder's bounds follow its masked child's mask wherever the mask stands:
// beside the child, inside it, or outside the holder, after the mask moves
// and after the holder moves (a mask outside does not move with it).
TEST(DisplayItemMask, holderBoundsFollowTheMaskWhereverItStands)
{
    enum class At { BesideTheItem, InsideTheItem, OutsideTheHolder };
    for (At at : {At::BesideTheItem, At::InsideTheItem, At::OutsideTheHolder}) {
        SCOPED_TRACE(int(at));
        auto stage = std::make_shared<Stage>();
        auto wrapper = std::make_shared<Container>();
        auto holder = std::make_shared<Container>();
        auto content = std::make_shared<Container>();
        content->addChild(rectShape("paper", 0, 0, 100, 100));
        auto window = rectShape("window", 0, 0, 30, 40);
        window->moveTo(10, 20);
        stage->addChild(wrapper);
        wrapper->addChild(holder);
        holder->addChild(content);
        (at == At::BesideTheItem ? holder : at == At::InsideTheItem ? content : wrapper)->addChild(window);
        content->setMask(window);
        // Bounds are asked for before and after each move, so a result kept from the previous
        // question would show up as a wrong rectangle.
        expectRect(holder->bounds(wrapper.get()), {10, 20, 30, 40});
        window->moveTo(50, 20);
        expectRect(holder->bounds(wrapper.get()), {50, 20, 30, 40});
        holder->moveTo(-40, 0);
        if (at == At::OutsideTheHolder) {
            // The window stays at 50..80 while the content now covers -40..60, so only 50..60 is
            // left, a width of 10. In the other two placements the window travels with the holder,
            // from 50 to 10, and keeps its full width.
            expectRect(holder->bounds(wrapper.get()), {50, 20, 10, 40});
        } else {
            expectRect(holder->bounds(wrapper.get()), {10, 20, 30, 40});
        }
    }
}

// The grid does not alter the measured size, which is the content's size times the scale: 40 * 3 =
// 120 and 12 * 2 = 24. Setting the width to 60 therefore gives 60 / 40 = 1.5.
TEST(DisplayItemScale9, boundsAreThePlainScaledBounds)
{
    auto panel = named<Clip>("panel");
    auto inner = named("inner");
    inner->addChild(rectShape("back", -20, -3, 40, 12));
    panel->addChild(inner);
    panel->setScale9Grid(Rect{-10, -1, 20, 8});
    panel->setScaleX(3);
    panel->setScaleY(2);
    expectRect(panel->bounds(nullptr), {-20, -3, 40, 12});
    EXPECT_DOUBLE_EQ(panel->width(), 120);
    EXPECT_DOUBLE_EQ(panel->height(), 24);
    panel->setWidth(60);
    EXPECT_DOUBLE_EQ(panel->scaleX(), 1.5);
}

} // namespace
