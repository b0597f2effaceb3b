#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/ProjectedBitmap.h"
#include "platform/display/Projection.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

using namespace qv::platform;

namespace {

std::string hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// The eye of a 200-point-wide stage with a 45 degree field of view.
const double FOCAL = 100 / std::tan(22.5 * 3.14159265358979 / 180);

// A plane turned about the line x = axis, worked out in space: the point at
// e from the line goes to depth e sin(a) and is seen from FOCAL in front of
// the centre.
Point turnedInSpace(Point p, double axis, double degrees, Point centre)
{
    const double a = degrees * 3.14159265358979 / 180, e = p.x - axis;
    const double x = axis + e * std::cos(a), z = e * std::sin(a);
    const double k = FOCAL / (FOCAL + z);
    return {centre.x + (x - centre.x) * k, centre.y + (p.y - centre.y) * k};
}

TEST(ProjectionTest, aTurnAboutAVerticalLineIsThePlaneTurnedInSpaceAndSeenFromTheEye)
{
    const Point centre{100, 60};
    for (double axis : {100.0, 40.0}) {
        for (double degrees : {0.0, 30.0, 45.0, -45.0, 80.0, 90.0}) {
            SCOPED_TRACE(std::to_string(axis) + " at " + std::to_string(degrees));
            const Projection p = Projection::turnedAboutVertical(axis, degrees, centre, FOCAL);
            for (Point q : {Point{axis, 0}, Point{axis, 120}, Point{axis + 80, 10}, Point{axis - 80, 110},
                            Point{axis + 30, 60}}) {
                const Point want = turnedInSpace(q, axis, degrees, centre);
                const auto got = p.apply(q);
                ASSERT_TRUE(got);
                EXPECT_NEAR(got->x, want.x, 1e-9);
                EXPECT_NEAR(got->y, want.y, 1e-9);
                const auto back = p.inverted();
                if (degrees != 90) {
                    ASSERT_TRUE(back);
                    const auto again = back->apply(*got);
                    ASSERT_TRUE(again);
                    EXPECT_NEAR(again->x, q.x, 1e-6);
                    EXPECT_NEAR(again->y, q.y, 1e-6);
                }
            }
        }
    }
    // A side turned behind the eye is not seen.
    EXPECT_FALSE(Projection::turnedAboutVertical(100, -90, centre, FOCAL).apply({100 + 2 * FOCAL, 0}));
    EXPECT_NEAR(Projection::focalLength(45, 200), FOCAL, 1e-9);
    EXPECT_NEAR(Projection::focalLength(90, 200), 100, 1e-9);
}

// A 100 by 80 picture of ten stripes 10 pixels wide, red and blue, at
// (50, 20) on a 200 by 120 stage on green, drawn through each projection.
struct ProjectedBitmapTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 120);
    std::shared_ptr<PixelBuffer> stripes = PixelBuffer::create(100, 80, true, 0);
    std::shared_ptr<ProjectedBitmap> picture = std::make_shared<ProjectedBitmap>(stripes, true);

    ProjectedBitmapTest()
    {
        stage->setBackgroundColor(0xFF00FF00);
        for (int i = 0; i < 10; ++i)
            stripes->fillRect({double(10 * i), 0, 10, 80}, i % 2 ? 0xFF0000FF : 0xFFFF0000);
        picture->moveTo(50, 20);
        stage->addChild(picture);
    }
    std::shared_ptr<PixelBuffer> render()
    {
        auto target = PixelBuffer::create(200, 120, false);
        Renderer().render(*stage, *target, {});
        return target;
    }
    static uint32_t stripeAt(double u) { return int(u / 10) % 2 ? 0x0000FF : 0xFF0000; }
};

// Every point of the picture shows where its projection puts it, in the
// colour of its own stripe, and the stage shows just outside the outline.
TEST_F(ProjectedBitmapTest, eachPixelLandsWhereTheProjectionPutsIt)
{
    struct Case {
        const char* what;
        Projection projection;
    };
    // Turned about the picture's left edge (x = 0 in its space, stage x 50)
    // with the stage's eye, which stands at (100, 60) of the stage.
    auto turned = [](double degrees) {
        const Projection toStage{{{1, 0, 50}, {0, 1, 20}, {0, 0, 1}}};
        const Projection toLocal{{{1, 0, -50}, {0, 1, -20}, {0, 0, 1}}};
        return toLocal * Projection::turnedAboutVertical(50, degrees, {100, 60}, FOCAL) * toStage;
    };
    // Tipped back about the picture's top edge (stage y 20): the same turn
    // with x and y swapped.
    auto tipped = [](double degrees) {
        const Projection toStage{{{1, 0, 50}, {0, 1, 20}, {0, 0, 1}}};
        const Projection toLocal{{{1, 0, -50}, {0, 1, -20}, {0, 0, 1}}};
        const Projection swap{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
        return toLocal * swap * Projection::turnedAboutVertical(20, degrees, {60, 100}, FOCAL) * swap * toStage;
    };
    const std::vector<Case> cases{
        {"flat", Projection{}},
        {"stretched and moved", Projection{{{1.3, 0, 5}, {0, 0.8, 10}, {0, 0, 1}}}},
        {"a quarter turn", Projection{{{0, -0.9, 72}, {0.9, 0, 0}, {0, 0, 1}}}},
        {"turned 45 degrees", turned(45)},
        {"turned 70 degrees", turned(70)},
        {"turned -40 degrees, toward the eye", turned(-40)},
        {"tipped back 50 degrees", tipped(50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picture->setProjection(c.projection);
        auto shot = render();
        auto onStage = [&](double u, double v) {
            auto p = c.projection.apply({u, v});
            return Point{p->x + 50, p->y + 20};
        };
        // The middle of each stripe, top to bottom.
        for (int i = 0; i < 10; ++i)
            for (double v : {3.0, 40.0, 77.0}) {
                const Point at = onStage(10 * i + 5, v);
                EXPECT_EQ(hex(shot->getPixel(int(at.x), int(at.y))), hex(stripeAt(10 * i + 5)))
                    << "stripe " << i << " at v " << v;
            }
        // Two pixels and a half past each edge of the outline the stage shows.
        for (double t : {0.1, 0.5, 0.9}) {
            struct Edge {
                Point inside, outward;
            };
            for (const Edge& e : {Edge{{100 * t, 0}, {0, -1}}, Edge{{100 * t, 80}, {0, 1}},
                                  Edge{{0, 80 * t}, {-1, 0}}, Edge{{100, 80 * t}, {1, 0}}}) {
                const Point at = onStage(e.inside.x, e.inside.y);
                const Point out = onStage(e.inside.x + e.outward.x, e.inside.y + e.outward.y);
                const double length = std::hypot(out.x - at.x, out.y - at.y);
                const int x = int(std::floor(at.x + 2.5 * (out.x - at.x) / length));
                const int y = int(std::floor(at.y + 2.5 * (out.y - at.y) / length));
                EXPECT_EQ(hex(shot->getPixel(x, y)), "0000FF00") << "past " << at.x << "," << at.y;
            }
        }
        // Its bounds are the outline's, and it takes hits inside the outline only.
        const Rect b = picture->bounds(stage.get());
        double left = 1e9, right = -1e9;
        for (Point corner : {onStage(0, 0), onStage(100, 0), onStage(0, 80), onStage(100, 80)})
            left = std::min(left, corner.x), right = std::max(right, corner.x);
        EXPECT_NEAR(b.x, left, 1e-6);
        EXPECT_NEAR(b.right(), right, 1e-6);
        const Point tl = onStage(0, 0), tr = onStage(100, 0);
        EXPECT_TRUE(picture->hitTestPoint(onStage(50, 40), true));
        const Point beyond = onStage(50, -6);
        EXPECT_FALSE(picture->hitTestPoint(beyond, true)) << "just beyond the top edge, between " << tl.x << " and " << tr.x;
    }
}

// A turn drawn again over the last frame gives the same pixels as a whole
// render: the parts it left are drawn over, with its alpha and colour.
TEST_F(ProjectedBitmapTest, aFrameDrawnInPartsMatchesTheWholeRender)
{
    const Projection toStage{{{1, 0, 50}, {0, 1, 20}, {0, 0, 1}}};
    const Projection toLocal{{{1, 0, -50}, {0, 1, -20}, {0, 0, 1}}};
    auto target = PixelBuffer::create(200, 120, false);
    Renderer renderer;
    picture->setAlpha(0.6);
    ColorTransform darker;
    darker.redMultiplier = darker.greenMultiplier = darker.blueMultiplier = 0.5;
    for (double degrees : {10.0, 85.0, 20.0, 50.0}) {
        SCOPED_TRACE(degrees);
        picture->setProjection(toLocal * Projection::turnedAboutVertical(50, degrees, {100, 60}, FOCAL) * toStage);
        picture->setColorTransform(degrees > 40 ? darker : ColorTransform{});
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, {}));
        auto whole = render();
        int differ = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                if (target->getPixel32(x, y) != whole->getPixel32(x, y) && differ++ < 5)
                    ADD_FAILURE() << x << "," << y << " " << hex(target->getPixel32(x, y)) << " "
                                  << hex(whole->getPixel32(x, y));
        EXPECT_EQ(differ, 0);
    }
}

// The picture's colour transform and alpha come out as a plain bitmap's
// (which the renderer transforms offscreen): brightness down and up, and a
// tint that also moves alpha, on opaque and half-transparent pixels.
TEST_F(ProjectedBitmapTest, itsColourTransformIsAPlainBitmapsColourTransform)
{
    auto pixels = PixelBuffer::create(40, 20, true, 0);
    pixels->fillRect({0, 0, 20, 20}, 0xFFC08040);
    pixels->fillRect({20, 0, 20, 20}, 0x80C08040);
    auto projected = std::make_shared<ProjectedBitmap>(pixels, false);
    auto plain = std::make_shared<Bitmap>(pixels, false);
    struct Case {
        const char* what;
        ColorTransform t;
        double alpha;
    };
    ColorTransform darker, lighter, tint;
    darker.redMultiplier = darker.greenMultiplier = darker.blueMultiplier = 0.4;
    lighter.redMultiplier = lighter.greenMultiplier = lighter.blueMultiplier = 0.6;
    lighter.redOffset = lighter.greenOffset = lighter.blueOffset = 102;
    tint.redMultiplier = 0.2, tint.greenOffset = 90, tint.alphaMultiplier = 0.9, tint.alphaOffset = -40;
    for (const Case& c : {Case{"darker", darker, 1}, Case{"lighter at alpha 0.7", lighter, 0.7},
                          Case{"a tint that moves alpha", tint, 1}}) {
        SCOPED_TRACE(c.what);
        stage->removeChild(picture.get());
        for (const auto& item : {std::static_pointer_cast<DisplayItem>(projected),
                                 std::static_pointer_cast<DisplayItem>(plain)}) {
            item->moveTo(30, 30);
            item->setColorTransform(c.t);
            item->setAlpha(c.alpha);
        }
        stage->addChild(projected);
        auto mine = render();
        stage->removeChild(projected.get());
        stage->addChild(plain);
        auto theirs = render();
        stage->removeChild(plain.get());
        for (int x : {35, 55})
            for (int shift : {0, 8, 16, 24}) {
                const int got = int(mine->getPixel32(x, 40) >> shift & 0xFF);
                const int want = int(theirs->getPixel32(x, 40) >> shift & 0xFF);
                EXPECT_NEAR(got, want, 2) << "x " << x << " bits " << shift << ": " << hex(mine->getPixel32(x, 40))
                                          << " " << hex(theirs->getPixel32(x, 40));
            }
    }
}

// A picture with a corner behind the eye draws nothing and covers nothing.
TEST_F(ProjectedBitmapTest, aPictureReachingBehindTheEyeShowsNothing)
{
    picture->setProjection(Projection::turnedAboutVertical(50, -90, {100, 60}, 40));
    EXPECT_FALSE(picture->corners());
    EXPECT_TRUE(picture->bounds(stage.get()).isEmpty());
    auto shot = render();
    for (int y = 0; y < 120; y += 7)
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(hex(shot->getPixel(x, y)), "0000FF00") << x << "," << y;
}

} // namespace
