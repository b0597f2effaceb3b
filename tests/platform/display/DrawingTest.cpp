/*
 * Checks the bounds a drawing reports for its commands, that clearing it leaves nothing to measure
 * or hit, and that bad triangle indices do no harm. The drawing is used on its own, except where a
 * shape owns it and must show the same emptiness.
 */
#include <gtest/gtest.h>

#include "platform/display/Drawing.h"
#include "platform/display/Shape.h"

using namespace qv::platform;

namespace {

void expectRect(const Rect& actual, const Rect& expected, double tol = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.width, expected.width, tol);
    EXPECT_NEAR(actual.height, expected.height, tol);
}

TEST(Drawing, boundsFollowTheDrawnShapes)
{
    // The line's stroke of 4 adds 2 on every side, ends included, so 10..30 at y 10 becomes {8, 8,
    // 24, 4}. The cubic peaks at three quarters of its control height, 40 * 0.75 = 30. A lone
    // moveTo draws nothing and leaves an empty rectangle at the origin, not at (3, 3).
    struct Case {
        const char* what;
        std::function<void(Drawing&)> draw;
        Rect expected;
    } cases[] = {
        {"rect", [](Drawing& d) { d.beginFill(0); d.drawRect(-5, 2, 10, 20); }, {-5, 2, 10, 20}},
        {"circle", [](Drawing& d) { d.beginFill(0); d.drawCircle(10, 10, 5); }, {5, 5, 10, 10}},
        {"ellipse", [](Drawing& d) { d.beginFill(0); d.drawEllipse(0, 0, 30, 10); }, {0, 0, 30, 10}},
        {"round rect", [](Drawing& d) { d.beginFill(0); d.drawRoundRect(0, 0, 40, 20, 10); }, {0, 0, 40, 20}},
        // A curve reaches half way to its control point, not the point itself.
        {"quadratic", [](Drawing& d) { d.beginFill(0); d.moveTo(0, 0); d.curveTo(50, 100, 100, 0); },
         {0, 0, 100, 50}},
        {"cubic", [](Drawing& d) { d.beginFill(0); d.moveTo(0, 0); d.cubicTo(0, 40, 100, 40, 100, 0); },
         {0, 0, 100, 30}},
        {"line", [](Drawing& d) { d.lineStyle(4); d.moveTo(10, 10); d.lineTo(30, 10); }, {8, 8, 24, 4}},
        {"triangles", [](Drawing& d) { d.beginFill(0); d.drawTriangles({0, 0, 10, 5, 3, 8}); }, {0, 0, 10, 8}},
        {"nothing", [](Drawing& d) { d.beginFill(0); d.moveTo(3, 3); }, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        c.draw(d);
        expectRect(d.bounds(), c.expected);
    }
}

TEST(Drawing, clearForgetsEverythingAndNotifiesTheShape)
{
    Shape shape;
    int changes = 0;
    shape.drawing().setChangeHandler([&] { ++changes; });
    shape.drawing().beginFill(0xFF0000);
    shape.drawing().drawRect(0, 0, 10, 10);
    // Asks only that some change was reported, leaving open how many calls each command makes.
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(shape.drawing().isEmpty());
    shape.drawing().clear();
    EXPECT_TRUE(shape.drawing().isEmpty());
    EXPECT_EQ(shape.contentBounds(), Rect{});
    EXPECT_FALSE(shape.hitContent({5, 5}));
}

TEST(Drawing, trianglesIgnoreIndicesPastTheVertices)
{
    Drawing d;
    d.beginFill(0);
    // Six coordinates make three vertices, so index 7 points past them. Its triangle is dropped,
    // while the valid 0, 1, 2 after it is still drawn and contains (2, 2).
    d.drawTriangles({0, 0, 10, 0, 0, 10}, {0, 1, 7, 0, 1, 2});
    EXPECT_TRUE(d.hitTest({2, 2}));
    expectRect(d.bounds(), {0, 0, 10, 10});
}

} // namespace
