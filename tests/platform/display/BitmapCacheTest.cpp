/*
 * Checks when an item with cacheAsBitmap is drawn anew and when its stored picture is reused. A
 * counting shape inside the cached group records its draws, and frame() gives the number caused by
 * one render: 1 means the picture was built or the content drawn live, 0 that the picture was
 * reused. Pixels read from the target confirm that the result is also right. The tests change the
 * content, the group's own transform and alpha, masks and filters, the cache switch and the size.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "display/DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapCache.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

using namespace qv::platform;
using qv::platform::testing::named;
using qv::platform::testing::rectShape;

namespace {

std::string hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

// A filled rectangle that counts how often it is drawn.
struct CountingShape : Shape {
    // Mutable because drawContent is const.
    mutable int draws = 0;
    CountingShape(double w, double h, uint32_t rgb)
    {
        drawing().beginFill(rgb);
        drawing().drawRect(0, 0, w, h);
        drawing().endFill();
    }
    void drawContent(RenderContext& ctx) const override
    {
        ++draws;
        Shape::drawContent(ctx);
    }
};

// A cached group at (10, 10) holding a red 20x20 counting square.
struct BitmapCacheTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<PixelBuffer> target = PixelBuffer::create(100, 100);
    Renderer renderer;
    std::shared_ptr<Container> group = named("group");
    std::shared_ptr<CountingShape> box = std::make_shared<CountingShape>(20, 20, 0xFF0000);

    void SetUp() override
    {
        // A fully transparent background makes every uncovered pixel read 00000000.
        stage->setBackgroundColor(0x00000000);
        group->moveTo(10, 10);
        group->addChild(box);
        group->setCacheAsBitmap(true);
        stage->addChild(group);
    }

    // Renders once and gives how often the box was drawn for it.
    int frame(const Matrix& stageToPixels = {})
    {
        // The counter is never reset, so the difference gives the draws of this render alone.
        int before = box->draws;
        renderer.render(*stage, *target, stageToPixels);
        return box->draws - before;
    }

    uint32_t at(int x, int y) const { return target->getPixel32(x, y); }
};

TEST_F(BitmapCacheTest, drawnOnceThenReusedWhileNothingChanges)
{
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(hex(at(15, 15)), "FFFF0000");
    // The square covers 10 to 29 in both directions, so this is its last pixel, and x = 31 is
    // outside.
    EXPECT_EQ(hex(at(29, 29)), "FFFF0000");
    EXPECT_EQ(hex(at(31, 15)), "00000000");
    ASSERT_NE(group->bitmapCache(), nullptr);
    EXPECT_NE(group->bitmapCache()->picture, nullptr);

    // Something else on the stage changing leaves the picture as it is.
    stage->addChild(rectShape("other", 60, 60, 10, 10, 0x0000FF));
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(hex(at(65, 65)), "FF0000FF");
}

TEST_F(BitmapCacheTest, eachChangeInsideRedrawsOnce)
{
    auto pixels = PixelBuffer::create(4, 4, true, 0xFF00FF00);
    auto bitmap = std::make_shared<Bitmap>(pixels);
    // Positions inside the group are 10 less than on the stage: the bitmap starts at pixel (50,
    // 10), and deep, within inner, at (10, 50).
    bitmap->moveTo(40, 0);
    auto inner = named("inner");
    auto deep = rectShape("deep", 0, 0, 4, 4, 0x00FF00);
    inner->addChild(deep);
    inner->moveTo(0, 40);
    group->addChild(bitmap);
    group->addChild(inner);

    struct Case {
        const char* what;
        std::function<void()> change;
        int x, y; // a pixel that shows the change
        const char* expected;
    };
    // Filled by the case that adds a child and used by the one that removes it. The cases build on
    // each other and must run in this order.
    std::shared_ptr<DisplayItem> added;
    const Case cases[] = {
        {"a child moves", [&] { box->setX(5); }, 12, 15, "00000000"},
        {"a child's drawing changes",
         [&] {
             box->drawing().clear();
             box->drawing().beginFill(0x0000FF);
             box->drawing().drawRect(0, 0, 20, 20);
             box->drawing().endFill();
         },
         20, 15, "FF0000FF"},
        {"a grandchild fades", [&] { deep->setAlpha(0); }, 11, 51, "00000000"},
        {"a child is added", [&] { added = group->addChild(rectShape("new", 0, 30, 5, 5, 0xFFFF00))->sharedSelf(); },
         12, 42, "FFFFFF00"},
        {"a child is removed", [&] { group->removeChild(added.get()); }, 12, 42, "00000000"},
        {"a bitmap's pixels change", [&] { pixels->setPixel32(0, 0, 0xFFFFFFFF); }, 50, 10, "FFFFFFFF"},
        {"a child gets a filter",
         [&] { box->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, 4, 4, 2)}); }, 36, 20, ""},
        {"a child hides", [&] { bitmap->setVisible(false); }, 50, 10, "00000000"},
    };
    EXPECT_EQ(frame(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t before = at(c.x, c.y);
        c.change();
        renderer.render(*stage, *target, Matrix{});
        // An empty expectation means that the exact colour isn't stated, only that it differs from
        // the one before the change.
        if (*c.expected)
            EXPECT_EQ(hex(at(c.x, c.y)), c.expected);
        else
            EXPECT_NE(at(c.x, c.y), before);
        // The picture made for the change has to serve the next frame.
        EXPECT_EQ(frame(), 0) << "drawn again without a change";
    }
}

TEST_F(BitmapCacheTest, aPlayingClipInsideRedrawsOnItsNewFrame)
{
    auto timeline = std::make_shared<Timeline>(2);
    // The first shape is there on frame 1 only and the second on frame 2 only. On the stage they
    // cover x from 10 and from 30, so pixels 15 and 35 tell them apart.
    timeline->addInstance("first", 0, 1, 1, [] { return rectShape("first", 0, 0, 10, 10, 0x00FF00); });
    timeline->addInstance("second", 0, 2, 2, [] { return rectShape("second", 20, 0, 10, 10, 0x0000FF); });
    auto clip = std::make_shared<Clip>(timeline);
    clip->moveTo(0, 50);
    group->addChild(clip);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(hex(at(15, 65)), "FF00FF00");
    stage->tick(); // the first tick shows frame 1
    // A tick that leaves the same frame showing must not cost a redraw.
    EXPECT_EQ(frame(), 0);
    stage->tick();
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(hex(at(15, 65)), "00000000");
    EXPECT_EQ(hex(at(35, 65)), "FF0000FF");

    clip->stop();
    EXPECT_EQ(frame(), 0);
    stage->tick();
    EXPECT_EQ(frame(), 0); // a stopped clip changes nothing
}

TEST_F(BitmapCacheTest, ownScaleRotationAndStageScaleRedrawOnce)
{
    EXPECT_EQ(frame(), 1);
    // The square now spans 10 to 50, so pixel 45 is covered, which it was not at the old scale.
    group->setScale(2);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(hex(at(45, 45)), "FFFF0000");

    group->setRotation(90); // the square now spans x -30..10
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(hex(at(5, 45)), "FFFF0000");
    EXPECT_EQ(hex(at(15, 45)), "00000000");

    // The stage scale counts as well, since the picture is made for the pixels it lands on.
    // Halved, the square spans x -15 to 5 and y 5 to 25, which holds pixel (2, 22).
    Matrix half{0.5, 0, 0, 0.5, 0, 0};
    EXPECT_EQ(frame(half), 1);
    EXPECT_EQ(frame(half), 0);
    EXPECT_EQ(hex(at(2, 22)), "FFFF0000");
}

TEST_F(BitmapCacheTest, movingOrFadingTheItemOnlyPlacesThePictureAnew)
{
    auto top = std::make_shared<CountingShape>(20, 20, 0x0000FF);
    top->moveTo(10, 0);
    group->addChild(top);
    EXPECT_EQ(frame(), 1);

    // The lower square now covers x 40 to 60 and the upper one 50 to 70, so (55, 55) lies in the
    // overlap.
    group->moveTo(40, 50);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(hex(at(45, 55)), "FFFF0000");
    EXPECT_EQ(hex(at(15, 15)), "00000000");

    // The alpha applies to the picture as a whole: where the squares overlap
    // only the top one shows, half transparent.
    group->setAlpha(0.5);
    EXPECT_EQ(frame(), 0);
    uint32_t overlap = at(55, 55);
    EXPECT_NEAR(double(overlap >> 24), 128, 2);
    // Pure blue: fading each square on its own would let red from the lower one show through.
    EXPECT_EQ(overlap & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(top->draws, 1);
}

TEST_F(BitmapCacheTest, masksAndFiltersInsideLookAsWhenDrawnLive)
{
    auto glowing = rectShape("glowing", 40, 40, 10, 10, 0x00FF00);
    glowing->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, 6, 6, 2)});
    auto window = rectShape("window", 5, 5, 10, 10, 0xFFFFFF, 0);
    group->addChild(glowing);
    group->addChild(window);
    // The mask lies at 15 to 25 on the stage, so pixel 20 of the square stays and pixel 12 goes.
    box->setMask(window);

    group->setCacheAsBitmap(false);
    renderer.render(*stage, *target, Matrix{});
    // Copied because the following frames draw into the same target.
    auto live = target->clone();
    group->setCacheAsBitmap(true);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(hex(at(20, 20)), "FFFF0000");
    EXPECT_EQ(hex(at(12, 12)), "00000000"); // masked away
    // The assertion ends the test at the first pixel that differs, where an expectation could
    // report up to 10,000.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(hex(at(x, y)), hex(live->getPixel32(x, y))) << x << "," << y;

    // The mask moving changes the picture.
    window->moveTo(-5, -5);
    // The square itself hasn't changed; its mask is part of what the picture depends on.
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(hex(at(12, 12)), "FFFF0000");
}

TEST_F(BitmapCacheTest, switchingTheCacheOffDrawsLiveAgain)
{
    EXPECT_EQ(frame(), 1);
    group->setCacheAsBitmap(false);
    // Switching off drops the cache object as a whole, and from then on every frame draws the
    // square again.
    EXPECT_EQ(group->bitmapCache(), nullptr);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(hex(at(15, 15)), "FFFF0000");
}

TEST_F(BitmapCacheTest, oversizedItemsAreDrawnLiveWithoutAPicture)
{
    struct Size {
        double w, h;
    };
    // Over 4096 on one side, then over 8 M pixels in all.
    for (Size s : {Size{5000, 10}, Size{10, 5000}, Size{3000, 3000}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        box->drawing().clear();
        box->drawing().beginFill(0xFF0000);
        // 3000 x 3000 keeps each side below 4096 but makes nine million pixels. The size of the
        // item counts, not the part that fits on the 100 x 100 target.
        box->drawing().drawRect(0, 0, s.w, s.h);
        box->drawing().endFill();
        EXPECT_EQ(frame(), 1);
        EXPECT_EQ(frame(), 1);
        // The cache object still exists for an oversized item and only its picture is missing,
        // unlike after switching the cache off.
        EXPECT_EQ(group->bitmapCache()->picture, nullptr);
        EXPECT_EQ(hex(at(15, 15)), "FFFF0000");
    }
    // Back within the limits it is cached again.
    box->drawing().clear();
    box->drawing().beginFill(0xFF0000);
    // Eight million pixels with the longer side at 4000, so both limits are kept.
    box->drawing().drawRect(0, 0, 4000, 2000);
    box->drawing().endFill();
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
}

} // namespace
