#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"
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

struct RenderTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<PixelBuffer> target = PixelBuffer::create(100, 100);
    Renderer renderer;

    void SetUp() override { stage->setBackgroundColor(0x00000000); }

    uint32_t pixel(int x, int y)
    {
        renderer.render(*stage, *target, Matrix{});
        return target->getPixel32(x, y);
    }

    static std::shared_ptr<Bitmap> redBitmap(int w, int h)
    {
        return std::make_shared<Bitmap>(PixelBuffer::create(w, h, true, 0xFFFF0000));
    }
};

TEST_F(RenderTest, colourTransformTurnsARedSquareBlue)
{
    // Directly on a shape, on a bitmap (transformed offscreen) and from a
    // parent through the tree.
    auto onShape = rectShape("shape", 0, 0, 20, 20);
    onShape->setColorTransform(ColorTransform::solid(0x0000FF));
    stage->addChild(onShape);

    auto onBitmap = redBitmap(20, 20);
    onBitmap->moveTo(30, 0);
    onBitmap->setColorTransform(ColorTransform::solid(0x0000FF));
    stage->addChild(onBitmap);

    auto parent = named("parent");
    parent->moveTo(60, 0);
    parent->setColorTransform(ColorTransform::solid(0x0000FF));
    parent->addChild(rectShape("kid", 0, 0, 20, 20));
    stage->addChild(parent);

    EXPECT_EQ(hex(pixel(10, 10)), "FF0000FF");
    EXPECT_EQ(hex(pixel(40, 10)), "FF0000FF");
    EXPECT_EQ(hex(pixel(70, 10)), "FF0000FF");
    EXPECT_EQ(hex(pixel(10, 50)), "00000000");
}

TEST_F(RenderTest, colourTransformsConcatenateThroughTheTree)
{
    auto parent = named("parent");
    ColorTransform half;
    half.redMultiplier = 0.5;
    half.blueOffset = 100;
    parent->setColorTransform(half);
    auto kid = rectShape("kid", 0, 0, 20, 20, 0x000000);
    ColorTransform red;
    red.redOffset = 200;
    kid->setColorTransform(red);
    parent->addChild(kid);
    stage->addChild(parent);
    // The child's red 200 halved by the parent, and the parent's blue added.
    EXPECT_EQ(hex(pixel(10, 10)), "FF640064");
}

TEST_F(RenderTest, saturationMinus100GreysARedSquareOut)
{
    auto square = rectShape("square", 0, 0, 20, 20, 0xFF0000);
    square->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(0, 0, -100, 0))});
    stage->addChild(square);
    uint32_t p = pixel(10, 10);
    uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    EXPECT_GT(r, 40u); // a grey, not black
    EXPECT_LT(r, 120u);

    // Setting the list replaces it: the all-zero adjustment shows red again.
    square->setFilters({std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(0, 0, 0, 0))});
    EXPECT_EQ(hex(pixel(10, 10)), "FFFF0000");
}

TEST_F(RenderTest, maskClipsToItsFilledArea)
{
    auto content = rectShape("content", 0, 0, 50, 50);
    auto window = rectShape("window", 10, 10, 10, 10, 0xFFFFFF, 0); // alpha 0 still masks
    stage->addChild(content);
    stage->addChild(window);
    content->setMask(window);
    EXPECT_EQ(hex(pixel(15, 15)), "FFFF0000");
    EXPECT_EQ(hex(pixel(30, 30)), "00000000");
    EXPECT_EQ(hex(pixel(5, 15)), "00000000");

    // The mask moves with its own transform.
    window->moveTo(20, 20);
    EXPECT_EQ(hex(pixel(15, 15)), "00000000");
    EXPECT_EQ(hex(pixel(35, 35)), "FFFF0000");
}

TEST_F(RenderTest, dropShadowLandsBelowRight)
{
    stage->setBackgroundColor(0xFFFFFFFF);
    auto square = rectShape("square", 20, 20, 20, 20, 0xFF0000);
    ShadowOptions o;
    o.distance = 4;
    o.angle = 45;
    o.blurX = o.blurY = 2;
    square->setFilters({std::make_shared<DropShadowFilter>(o)});
    stage->addChild(square);
    renderer.render(*stage, *target, Matrix{});

    auto brightness = [&](int x, int y) {
        uint32_t p = target->getPixel32(x, y);
        return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    };
    EXPECT_EQ(hex(target->getPixel32(30, 30)), "FFFF0000"); // the shape stays on top
    EXPECT_LT(brightness(41, 41), 100u);                    // below right: shadow
    EXPECT_LT(brightness(30, 41), 100u);
    EXPECT_LT(brightness(41, 30), 100u);
    EXPECT_EQ(brightness(17, 17), 765u); // above left: untouched
    EXPECT_EQ(brightness(30, 17), 765u);
    EXPECT_EQ(brightness(17, 30), 765u);
}

TEST_F(RenderTest, glowAndBlurSpreadAroundTheShape)
{
    auto glowing = rectShape("glowing", 20, 20, 10, 10, 0x0000FF);
    glowing->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 6, 6, 2)});
    stage->addChild(glowing);
    auto blurred = rectShape("blurred", 60, 20, 10, 10, 0x0000FF);
    blurred->setFilters({std::make_shared<BlurFilter>(6, 6, 2)});
    stage->addChild(blurred);
    renderer.render(*stage, *target, Matrix{});
    uint32_t glow = target->getPixel32(18, 25);
    EXPECT_GT(glow >> 24, 0u);
    EXPECT_GT((glow >> 16) & 0xff, 200u); // red around the blue square
    EXPECT_EQ(hex(target->getPixel32(25, 25)), "FF0000FF");
    EXPECT_GT(target->getPixel32(58, 25) >> 24, 0u); // blurred beyond its edge
    EXPECT_LT(target->getPixel32(60, 25) >> 24, 255u);
    EXPECT_EQ(target->getPixel32(45, 25), 0u);
}

TEST_F(RenderTest, multiplyBlendDarkensWhatLiesBelow)
{
    stage->setBackgroundColor(0xFFFFFFFF);
    stage->addChild(rectShape("below", 0, 0, 40, 40, 0xFF8000));
    auto shadow = rectShape("shadow", 20, 20, 40, 40, 0x808080);
    shadow->setBlendMode(BlendMode::Multiply);
    stage->addChild(shadow);
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(hex(target->getPixel32(30, 30)), "FF804000"); // orange times grey
    EXPECT_EQ(hex(target->getPixel32(50, 50)), "FF808080"); // white times grey
    EXPECT_EQ(hex(target->getPixel32(10, 10)), "FFFF8000");
}

TEST_F(RenderTest, invertBlendTurnsWhatLiesBelowToItsOppositeWhateverTheItemsColour)
{
    stage->setBackgroundColor(0xFFFFFFFF);
    stage->addChild(rectShape("below", 0, 0, 40, 40, 0xFF8000));
    auto mark = rectShape("mark", 20, 20, 40, 40, 0xFF0000);
    mark->setBlendMode(BlendMode::Invert);
    stage->addChild(mark);
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(hex(target->getPixel32(30, 30)), "FF007FFF"); // orange turned
    EXPECT_EQ(hex(target->getPixel32(50, 50)), "FF000000"); // white turned
    EXPECT_EQ(hex(target->getPixel32(10, 10)), "FFFF8000"); // outside the mark
}

TEST_F(RenderTest, nineSliceKeepsCornersAndStretchesTheRest)
{
    // A 30x30 blue panel with a red top-left and a green top-right corner, in
    // a nested clip, sliced at (10, 10, 10, 10) and stretched three times wide.
    auto panel = named<Clip>("panel");
    auto inner = named("inner");
    inner->addChild(rectShape("back", 0, 0, 30, 30, 0x0000FF));
    inner->addChild(rectShape("tl", 0, 0, 10, 10, 0xFF0000));
    inner->addChild(rectShape("tr", 20, 0, 10, 10, 0x00FF00));
    panel->addChild(inner);
    panel->setScale9Grid(Rect{10, 10, 10, 10});
    panel->setScaleX(3);
    panel->setScaleY(2);
    stage->addChild(panel);
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(hex(target->getPixel32(5, 5)), "FFFF0000");
    EXPECT_EQ(hex(target->getPixel32(15, 5)), "FF0000FF"); // plain scaling would show red here
    EXPECT_EQ(hex(target->getPixel32(85, 5)), "FF00FF00");
    EXPECT_EQ(hex(target->getPixel32(75, 5)), "FF0000FF");
    EXPECT_EQ(hex(target->getPixel32(85, 15)), "FF0000FF");  // the corners keep their height too
    EXPECT_EQ(hex(target->getPixel32(45, 55)), "FF0000FF");  // the stretched bottom edge
    EXPECT_EQ(hex(target->getPixel32(45, 61)), "00000000");  // 2 x 30 high
    EXPECT_EQ(hex(target->getPixel32(91, 5)), "00000000");   // 3 x 30 wide
}

TEST_F(RenderTest, nineSliceWithANegativeGridOrigin)
{
    auto bar = named("bar");
    bar->addChild(rectShape("body", -20, -3, 40, 12, 0x0000FF));
    bar->addChild(rectShape("cap", -20, -3, 5, 12, 0xFF0000));
    bar->setScale9Grid(Rect{-10, -1, 20, 8});
    bar->moveTo(50, 50);
    bar->setScaleX(2);
    stage->addChild(bar);
    renderer.render(*stage, *target, Matrix{});
    // The body spans 10..90; the left cap keeps its 5 pixels.
    EXPECT_EQ(hex(target->getPixel32(12, 52)), "FFFF0000");
    EXPECT_EQ(hex(target->getPixel32(17, 52)), "FF0000FF");
    EXPECT_EQ(hex(target->getPixel32(89, 52)), "FF0000FF");
    EXPECT_EQ(hex(target->getPixel32(91, 52)), "00000000");
}

TEST_F(RenderTest, invisibleAndTransparentItemsAreSkippedAlphaBlends)
{
    stage->setBackgroundColor(0xFFFFFFFF);
    auto hidden = rectShape("hidden", 0, 0, 10, 10);
    hidden->setVisible(false);
    auto clear = rectShape("clear", 20, 0, 10, 10);
    clear->setAlpha(0);
    auto half = named("half");
    half->setAlpha(0.5);
    half->addChild(rectShape("kid", 40, 0, 10, 10, 0x000000));
    stage->addChild(hidden);
    stage->addChild(clear);
    stage->addChild(half);
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(hex(target->getPixel32(5, 5)), "FFFFFFFF");
    EXPECT_EQ(hex(target->getPixel32(25, 5)), "FFFFFFFF");
    uint32_t grey = target->getPixel32(45, 5) & 0xff;
    EXPECT_NEAR(double(grey), 127.5, 1.5);
}

TEST_F(RenderTest, bitmapFilledTrianglesFollowTheirUvs)
{
    auto tex = PixelBuffer::create(2, 2);
    tex->setPixel32(0, 0, 0xFFFF0000);
    tex->setPixel32(1, 0, 0xFF00FF00);
    tex->setPixel32(0, 1, 0xFF0000FF);
    tex->setPixel32(1, 1, 0xFFFFFFFF);
    auto quad = named<Shape>("quad");
    auto& d = quad->drawing();
    d.beginBitmapFill(tex, {}, false, false);
    // A 40x40 square from two triangles, the texture turned upside down.
    d.drawTriangles({0, 0, 40, 0, 40, 40, 0, 40}, {0, 1, 2, 0, 2, 3}, {0, 1, 1, 1, 1, 0, 0, 0});
    d.endFill();
    stage->addChild(quad);
    renderer.render(*stage, *target, Matrix{});
    // Away from the shared diagonal, whose pixels both triangles cover in part.
    EXPECT_EQ(hex(target->getPixel32(8, 14)), "FF0000FF");
    EXPECT_EQ(hex(target->getPixel32(30, 10)), "FFFFFFFF");
    EXPECT_EQ(hex(target->getPixel32(10, 30)), "FFFF0000");
    EXPECT_EQ(hex(target->getPixel32(26, 34)), "FF00FF00");
    EXPECT_EQ(hex(target->getPixel32(45, 10)), "00000000");
}

TEST_F(RenderTest, gradientFillRunsAcrossItsBox)
{
    auto bar = named<Shape>("bar");
    bar->drawing().beginGradientFill(GradientType::Linear, {0xFF0000, 0x0000FF}, {1, 1}, {0, 255},
                                     Drawing::gradientBox(100, 10));
    bar->drawing().drawRect(0, 0, 100, 10);
    stage->addChild(bar);
    renderer.render(*stage, *target, Matrix{});
    uint32_t left = target->getPixel32(2, 5), right = target->getPixel32(97, 5), mid = target->getPixel32(50, 5);
    EXPECT_GT((left >> 16) & 0xff, 240u);
    EXPECT_LT(left & 0xff, 15u);
    EXPECT_GT(right & 0xff, 240u);
    EXPECT_NEAR(double((mid >> 16) & 0xff), 127, 6);
}

TEST_F(RenderTest, stageIsDrawnAtTheGivenMatrixOnlyWhenSomethingChanged)
{
    stage->setBackgroundColor(0xFF00FF00);
    auto box = rectShape("box", 10, 10, 10, 10);
    stage->addChild(box);
    Matrix fit{0.5, 0, 0, 0.5, 25, 0}; // the stage at half size, centred across
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, fit));
    EXPECT_EQ(hex(target->getPixel32(32, 7)), "FFFF0000");
    EXPECT_EQ(hex(target->getPixel32(10, 10)), "00000000"); // outside the stage: cleared
    EXPECT_EQ(hex(target->getPixel32(60, 40)), "FF00FF00"); // the stage's background
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, fit));

    box->setX(11);
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, fit));
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{fit}));
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{})); // a new matrix

    // New pixels in a shown bitmap count as a change.
    auto pixels = PixelBuffer::create(4, 4);
    stage->addChild(std::make_shared<Bitmap>(pixels));
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    pixels->setPixel32(0, 0, 0xFF000000);
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
}

} // namespace

namespace {

// Counts how often its content is drawn.
class CountingBox : public Container {
public:
    mutable int draws = 0;
    Rect contentBounds() const override { return {0, 0, 10, 10}; }
    void drawContent(RenderContext&) const override { ++draws; }
};

// A frame that redraws only where items changed must leave the same pixels
// as drawing everything: each change below is made, drawn by the renderer
// that knows the last frame, and compared with a fresh whole render. The
// stage is drawn at a scale with a sub-pixel offset, so the changed areas
// fall across pixels.
TEST_F(RenderTest, aFrameThatRedrawsOnlyTheChangedAreaLeavesThePixelsOfAWholeRender)
{
    auto wide = PixelBuffer::create(160, 120);
    const Matrix fit{1.5, 0, 0, 1.5, 3.25, 0.5};
    stage->setBackgroundColor(0xFFFFFFEE);
    stage->addChild(rectShape("ground", 0, 60, 100, 40, 0x33AA33));
    auto cloud = named("cloud");
    cloud->addChild(rectShape("puff", 0, 0, 18, 9, 0x8888FF));
    cloud->moveTo(5, 5);
    stage->addChild(cloud);
    auto tilted = rectShape("tilted", 0, 0, 12, 6, 0xAA0000);
    tilted->moveTo(50, 30);
    tilted->setRotation(30);
    stage->addChild(tilted);
    auto glowing = named("glowing");
    glowing->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 6, 6, 2)});
    auto spark = rectShape("spark", 0, 0, 6, 6, 0x0000FF);
    glowing->addChild(spark);
    glowing->moveTo(70, 10);
    stage->addChild(glowing);
    auto masked = rectShape("masked", 20, 70, 30, 20, 0x444444);
    auto window = rectShape("window", 25, 72, 10, 10);
    stage->addChild(masked);
    stage->addChild(window);
    masked->setMask(window);
    auto faded = rectShape("faded", 80, 70, 10, 10, 0x000000);
    stage->addChild(faded);
    // A list in a masked pane, as a scroll pane holds it, and a group drawn
    // offscreen for its blend.
    auto list = named("list");
    std::vector<std::shared_ptr<Shape>> rows;
    for (int i = 0; i < 6; ++i) {
        rows.push_back(rectShape("row", 0, i * 8.0, 20, 7, i % 2 ? 0x3366CC : 0xCC6633));
        list->addChild(rows.back());
    }
    list->moveTo(60, 40);
    auto paneArea = rectShape("paneArea", 60, 45, 20, 24);
    stage->addChild(list);
    stage->addChild(paneArea);
    list->setMask(paneArea);
    auto blended = named("blended");
    blended->addChild(rectShape("under", 0, 0, 10, 10, 0x888888));
    blended->setBlendMode(BlendMode::Multiply);
    blended->moveTo(88, 62);
    stage->addChild(blended);
    // A long list (its rows' bounds kept) out of a masked pane, a tinted
    // group drawn offscreen for its colour and a cached one.
    auto longList = named("longList");
    for (int i = 0; i < 40; ++i)
        longList->addChild(rectShape("line", 0, i * 3.0, 8, 2, i % 2 ? 0x00AA00 : 0xAA00AA));
    longList->moveTo(94, 0);
    stage->addChild(longList);
    auto tinted = named("tinted");
    auto tintedDot = rectShape("dot", 0, 0, 6, 6, 0x888888);
    tinted->addChild(tintedDot);
    tinted->setColorTransform(ColorTransform{0.5, 1, 1, 1, 40, 0, 0, 0});
    tinted->moveTo(38, 48);
    stage->addChild(tinted);
    auto cached = named("cached");
    auto cachedDot = rectShape("dot", 0, 0, 6, 6, 0x2222AA);
    cached->addChild(cachedDot);
    cached->setCacheAsBitmap(true);
    cached->moveTo(28, 48);
    stage->addChild(cached);
    // A sheet of pencil strokes in a holder, as the scratchpad keeps them
    // (each finished one cached, the one being drawn live): a stroke that
    // gets a point more is measured again on its own.
    auto sheet = named("sheet");
    std::vector<std::shared_ptr<Shape>> strokes;
    for (int i = 0; i < 40; ++i) {
        strokes.push_back(std::make_shared<Shape>());
        strokes.back()->drawing().lineStyle(2, 0x222222);
        strokes.back()->drawing().moveTo((i % 8) * 5.0, (i / 8) * 4.0);
        strokes.back()->drawing().lineTo((i % 8) * 5.0 + 3, (i / 8) * 4.0 + 1);
        strokes.back()->setCacheAsBitmap(i < 39);
        sheet->addChild(strokes.back());
    }
    auto sheetHolder = named("sheetHolder");
    sheetHolder->addChild(sheet);
    sheetHolder->moveTo(4, 52.5);
    stage->addChild(sheetHolder);
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *wide, fit));

    struct Step {
        const char* change;
        std::function<void()> make;
        bool partly; // whether the frame is expected to redraw only a part
    };
    std::shared_ptr<Shape> added;
    const std::vector<Step> steps{
        {"a container moves by a fraction", [&] { cloud->moveTo(7.3, 5.6); }, true},
        {"a child inside it moves", [&] { cloud->childAt(0)->setX(4.4); }, true},
        {"a rotated item turns and moves", [&] { tilted->setRotation(47), tilted->setX(48.6); }, true},
        {"a child of a glowing container moves", [&] { spark->moveTo(3, 2); }, true},
        {"an item moves into a glow", [&] { faded->moveTo(-14, -60); }, true},
        {"an item fades", [&] { faded->setAlpha(0.35); }, true},
        {"an item hides", [&] { faded->setVisible(false); }, true},
        {"it shows again elsewhere", [&] { faded->moveTo(-20, 0), faded->setVisible(true); }, true},
        {"an item is added to a container", [&] { added = rectShape("new", 10, 0, 5, 5, 0x000000); cloud->addChild(added); }, true},
        {"it is removed again", [&] { cloud->removeChild(added.get()); }, true},
        {"the mask moves", [&] { window->moveTo(32, 75); }, false},
        {"the background changes", [&] { stage->setBackgroundColor(0xFFEEEEFF); }, false},
        {"two items move at once", [&] { cloud->setY(20), glowing->setX(66.5); }, true},
        {"the masked list scrolls by a fraction", [&] { list->setY(33.7); }, true},
        {"it scrolls again", [&] { list->setY(29.2); }, true},
        {"a row inside it moves", [&] { rows[2]->setX(4.5); }, true},
        {"a row is added to it", [&] { list->addChild(rectShape("row", 0, 48, 20, 7, 0x000000)); }, true},
        {"its pane moves", [&] { paneArea->moveTo(2, 3); }, false},
        {"a group drawn offscreen moves", [&] { blended->moveTo(84.4, 64.6); }, true},
        {"a child inside it changes", [&] { blended->childAt(0)->setAlpha(0.5); }, true},
        {"a long list scrolls by a fraction", [&] { longList->setY(-17.4); }, true},
        {"a line of it moves", [&] { longList->childAt(20)->setX(2.5); }, true},
        {"a child of a tinted group moves", [&] { tintedDot->moveTo(2.2, 1); }, true},
        {"a child of a cached group moves", [&] { cachedDot->moveTo(1.6, 2); }, true},
        {"a line is taken out of the long list", [&] { longList->removeChildAt(25); }, true},
        {"a line is put under the others", [&] { longList->setChildIndex(longList->childAt(30).get(), 0); }, true},
        {"a child of a cached group is removed", [&] { cached->removeChild(cachedDot.get()); }, true},
        {"a removed child dies before the frame", [&] { longList->removeChildAt(3); }, true},
        {"a stroke gets a point past the sheet", [&] { strokes[39]->drawing().lineTo(50.3, 30.6); }, true},
        {"and another", [&] { strokes[39]->drawing().lineTo(12.7, 33.1); }, true},
        {"a stroke is begun over the others", [&] {
             strokes.push_back(std::make_shared<Shape>());
             strokes.back()->drawing().lineStyle(3, 0x0000CC);
             strokes.back()->drawing().moveTo(-3.2, 8.4);
             sheet->addChild(strokes.back());
             strokes.back()->drawing().lineTo(1.5, 9.1);
         }, true},
        {"it is drawn on", [&] { strokes.back()->drawing().lineTo(20.5, -6.3); }, true},
        {"two strokes change at once", [&] {
             strokes[40]->setCacheAsBitmap(true);
             strokes[5]->drawing().lineTo(30, 12);
             strokes[6]->drawing().clear();
         }, true},
        {"a stroke is erased", [&] { sheet->removeChild(strokes[39].get()); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *wide, fit));
        EXPECT_EQ(!renderer.lastDrawnArea().empty(), step.partly);
        auto whole = PixelBuffer::create(160, 120);
        Renderer fresh;
        fresh.render(*stage, *whole, fit);
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                differing += wide->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A long list whose rows stand one under the other is drawn from the rows
// its order puts in view, to the pixels of a walk over every row (which an
// empty row at the end of a twin list forces), frame after frame: also where
// a tall row near the top reaches down into view, inside a masked pane, and
// after a row left its place.
TEST_F(RenderTest, aLongListInOrderShowsTheRowsOfAWalkOverEveryRow)
{
    static const auto grow = [](Shape& row, double x, double y, double w, double h) {
        row.drawing().beginFill(0x118811);
        row.drawing().drawRect(x, y, w, h);
        row.drawing().endFill();
    };
    struct Scene {
        std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
        std::shared_ptr<Container> list = named("list");
        std::shared_ptr<Container> pane = named("pane");
        std::shared_ptr<Shape> paneArea = rectShape("paneArea", 40, 10, 40, 60);
        std::vector<std::shared_ptr<Shape>> rows;
        explicit Scene(bool walked)
        {
            for (int i = 0; i < 60; ++i) {
                rows.push_back(rectShape("row", i % 3, i * 6.0, 30, 5, i % 2 ? 0x3366CC : 0xCC6633));
                list->addChild(rows.back());
            }
            grow(*rows[3], 20, 23, 6, 200); // down past thirty rows below it
            if (walked)
                list->addChild(std::make_shared<Container>());
            pane->addChild(list);
            stage->addChild(pane);
            stage->addChild(paneArea);
        }
    };
    Scene ordered(false), walked(true);
    const Matrix fit{1.5, 0, 0, 1.5, 3.25, 0.5};
    auto byOrder = PixelBuffer::create(160, 120);
    auto everyRow = PixelBuffer::create(160, 120);
    Renderer renderer, walker;
    struct Case {
        const char* what;
        std::function<void(Scene&)> make;
    };
    const Case cases[] = {
        {"at the top", [](Scene& s) { s.list->moveTo(2, 0); }},
        {"scrolled by a fraction", [](Scene& s) { s.list->setY(-40.3); }},
        {"the tall row's head above the view", [](Scene& s) { s.list->setY(-150.6); }},
        {"all above the view", [](Scene& s) { s.list->setY(-600); }},
        {"in a masked pane", [](Scene& s) { s.pane->setMask(s.paneArea), s.list->moveTo(45.2, -95.4); }},
        {"a row moves up out of its place", [](Scene& s) { s.rows[40]->setY(-120); }},
        {"it moves back", [](Scene& s) { s.rows[40]->setY(0); }},
        {"a row near the top grows into view", [](Scene& s) { grow(*s.rows[2], 0, 12, 5, 110); }},
        {"a row is taken out", [](Scene& s) { s.list->removeChild(s.rows[3].get()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(ordered);
        c.make(walked);
        renderer.renderIfNeeded(*ordered.stage, *byOrder, fit);
        walker.render(*walked.stage, *everyRow, fit);
        int differing = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x)
                differing += byOrder->getPixel32(x, y) != everyRow->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A strip scrolled in a pane masked by a rectangle whose edges fall between
// pixels: a frame that moves the strip redraws no pixel outside the mask's,
// whatever the strip draws past its bounds (a glow, text overhangs), and the
// picture is the one a whole render gives.
TEST_F(RenderTest, aMaskedStripRedrawsOnlyThePixelsOfItsMask)
{
    stage->addChild(rectShape("ground", 0, 0, 100, 100, 0x335577));
    auto strip = named("strip");
    for (int i = 0; i < 8; ++i)
        strip->addChild(rectShape("page", 0, i * 22.0, 50, 20, i % 2 ? 0xFFFFFF : 0xEEDDCC));
    strip->moveTo(20.5, 10.25);
    auto pane = rectShape("pane", 20.5, 15.5, 50, 60);
    stage->addChild(strip);
    stage->addChild(pane);
    strip->setMask(pane);
    const Rect maskPixels{20, 15, 51, 61};
    struct Step {
        const char* change;
        std::function<void()> make;
        bool withinMask; // the strip itself changed
    };
    const std::vector<Step> steps{
        {"the strip scrolls by a fraction", [&] { strip->setY(3.7); }, true},
        {"and by whole pixels", [&] { strip->setY(-2.3); }, true},
        {"a page inside it moves", [&] { strip->childAt(1)->setX(4.5); }, false},
        {"the strip glows past its bounds", [&] {
             strip->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 8, 8, 2)});
             strip->setY(-6.1);
         }, true},
        {"it scrolls glowing", [&] { strip->setY(-11.4); }, true},
        {"its pane is taken off", [&] { strip->setMask(nullptr); }, false},
        {"it scrolls unmasked", [&] { strip->setY(-15.2); }, false},
    };
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
        if (step.withinMask) {
            ASSERT_FALSE(renderer.lastDrawnArea().empty());
            for (const Rect& r : renderer.lastDrawnArea())
                EXPECT_EQ(r.intersected(maskPixels), r);
        }
        auto whole = PixelBuffer::create(100, 100);
        Renderer fresh;
        fresh.render(*stage, *whole, Matrix{});
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += target->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A group with a glowing item inside moves on a screen under a colour filter (which
// reaches no further than its pixels): its redrawn part holds the glow's
// old and new places, to the pixels of a whole render.
TEST_F(RenderTest, aGlowInsideAColourFilteredScreenIsRedrawnWhereItReaches)
{
    const std::shared_ptr<const Filter> screenFilters[] = {
        nullptr,
        std::make_shared<ColorMatrixFilter>(),
        std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(0, 0, -100, 0)),
    };
    for (const auto& filter : screenFilters) {
        SCOPED_TRACE(filter ? (filter->changesNothing() ? "identity" : "grey") : "no filter");
        auto screen = named("screen");
        screen->addChild(rectShape("ground", 0, 0, 100, 100, 0x335577));
        auto group = named("group");
        auto dot = rectShape("dot", 0, 0, 6, 6, 0xFFFF00);
        dot->setFilters({std::make_shared<GlowFilter>(0xFF0000, 1, 16, 16, 4)});
        auto holder = named("holder");
        holder->addChild(dot);
        group->addChild(holder);
        group->moveTo(20.5, 30.25);
        screen->addChild(group);
        if (filter)
            screen->setFilters({filter});
        stage->addChild(screen);
        Renderer frames;
        ASSERT_TRUE(frames.renderIfNeeded(*stage, *target, Matrix{}));
        for (double x : {27.3, 41.6, 60.0}) {
            group->moveTo(x, 30.25 + x / 7);
            ASSERT_TRUE(frames.renderIfNeeded(*stage, *target, Matrix{}));
            EXPECT_FALSE(frames.lastDrawnArea().empty()) << x;
            auto whole = PixelBuffer::create(100, 100);
            Renderer fresh;
            fresh.render(*stage, *whole, Matrix{});
            int differing = 0;
            for (int y = 0; y < 100; ++y)
                for (int px = 0; px < 100; ++px)
                    differing += target->getPixel32(px, y) != whole->getPixel32(px, y);
            EXPECT_EQ(differing, 0) << x;
        }
        stage->removeChild(screen.get());
    }
}

// A pane scrolled beside its scroll bar, as the reader's strip is dragged:
// the thumb overlaps the pane's edge and reaches past it, so the box of both
// holds the whole of the bar's 9-sliced track. The frame draws the pane and
// what of the thumb lies outside it, not the track's far rows, to the pixels
// of a whole render; and the pane's mask, kept drawn at its half-pixel edges,
// is drawn again when its rectangle or place changes.
TEST_F(RenderTest, aPaneScrolledBesideItsBarDrawsThePaneAndTheThumbAlone)
{
    stage->setBackgroundColor(0xFFFFFFEE);
    // The reader's rounded ground: what the pages leave of it round the
    // pane's edges and between them is drawn again each frame.
    auto ground = named<Shape>("ground");
    ground->drawing().beginFill(0x335577);
    ground->drawing().drawRoundRect(2, 1, 96, 97, 12);
    stage->addChild(ground);
    auto strip = named("strip");
    for (int i = 0; i < 8; ++i)
        strip->addChild(rectShape("page", 0, i * 22.0, 60, 20, i % 2 ? 0xFFFFFF : 0xEEDDCC));
    strip->moveTo(10.5, 5.5);
    auto pane = rectShape("pane", 10.5, 5.5, 60, 80);
    stage->addChild(strip);
    stage->addChild(pane);
    strip->setMask(pane);
    auto track = named<Clip>("track");
    auto groove = std::make_shared<Shape>();
    groove->drawing().beginFill(0x99AABB);
    groove->drawing().lineStyle(1.5, 0x223344);
    groove->drawing().drawRoundRect(0, 0, 6, 20, 4, 4);
    groove->drawing().endFill();
    track->addChild(groove);
    track->setScale9Grid(Rect{1, 3, 4, 14});
    track->moveTo(80.5, 5.5);
    track->setScaleY(4);
    stage->addChild(track);
    auto thumb = named("thumb");
    thumb->addChild(rectShape("grip", 0, 0, 20, 12, 0xCC3322));
    thumb->moveTo(66.25, 8.5);
    stage->addChild(thumb);
    // Drawn large, as on a phone's screen, with the pane's edges on half pixels.
    auto screen = PixelBuffer::create(400, 400);
    const Matrix fit{4, 0, 0, 4, 0.5, 0.5};
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *screen, fit));

    const Rect trackFoot{316, 160, 84, 240}; // the track below where the thumb goes
    struct Step {
        const char* change;
        std::function<void()> make;
        bool paneAndThumb; // drawn as the pane and the thumb's part outside it
    };
    const std::vector<Step> steps{
        {"the strip scrolls and the thumb follows", [&] { strip->setY(1.7), thumb->setY(9.1); }, true},
        {"and again", [&] { strip->setY(-3.4), thumb->setY(10.35); }, true},
        {"the pane's rectangle grows", [&] {
             pane->drawing().clear();
             pane->drawing().beginFill(0xFFFFFF);
             pane->drawing().drawRect(10.5, 5.5, 62, 82);
             pane->drawing().endFill();
             strip->setY(-6.1);
         }, false},
        {"the strip scrolls in it", [&] { strip->setY(-9.6), thumb->setY(11.6); }, true},
        {"the pane moves by a fraction", [&] { pane->moveTo(0.25, -0.5), strip->setY(-12.2); }, false},
        {"the strip scrolls there", [&] { strip->setY(-15.7), thumb->setY(12.85); }, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *screen, fit));
        if (step.paneAndThumb) {
            EXPECT_GT(renderer.lastDrawnArea().size(), 1u);
            for (const Rect& r : renderer.lastDrawnArea())
                EXPECT_TRUE(r.intersected(trackFoot).isEmpty());
        }
        auto whole = PixelBuffer::create(400, 400);
        Renderer fresh;
        fresh.setCulling(false);
        fresh.render(*stage, *whole, fit);
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                differing += screen->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// Counts how often the stale-content walk asks it.
class AskedItem : public DisplayItem {
public:
    mutable int asked = 0;
    bool contentStale() const override { return ++asked, false; }
};

// The frame's own buffers (the target, a masked group's offscreen buffer)
// change every frame; a still frame after a drawn one must not take that for
// a changed picture and ask every item, while a shown bitmap fill's new
// pixels are still drawn.
TEST_F(RenderTest, aStillFrameAfterADrawnOneAsksNoItemWhetherItsPictureChanged)
{
    auto asked = std::make_shared<AskedItem>();
    stage->addChild(asked);
    auto masked = rectShape("masked", 0, 0, 20, 20, 0x0000FF);
    auto window = rectShape("window", 0, 0, 10, 10);
    stage->addChild(masked);
    stage->addChild(window);
    masked->setMask(window);
    auto texture = PixelBuffer::create(2, 2, false, 0xFF00FF00);
    auto filled = named<Shape>("filled");
    filled->drawing().beginBitmapFill(texture);
    filled->drawing().drawRect(50, 50, 20, 20);
    filled->drawing().endFill();
    stage->addChild(filled);
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    for (double x : {1.0, 2.0}) {
        masked->setX(x);
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
        asked->asked = 0;
        EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
        EXPECT_EQ(asked->asked, 0);
    }
    texture->fill(0xFFFF0000);
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    EXPECT_EQ(hex(target->getPixel32(60, 60)), "FFFF0000");
}

TEST_F(RenderTest, aChangeToAnItemThatIsNotShownDrawsNothing)
{
    auto hidden = rectShape("hidden", 10, 10, 10, 10);
    hidden->setVisible(false);
    auto holder = named("holder");
    holder->setVisible(false);
    auto inside = rectShape("inside", 40, 40, 10, 10);
    holder->addChild(inside);
    stage->addChild(hidden);
    stage->addChild(holder);
    stage->addChild(rectShape("shown", 70, 70, 10, 10));
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    // Off the stage's area, or under a hidden parent: nothing to draw again.
    inside->moveTo(45, 45);
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{})) << "inside a hidden holder";
    hidden->moveTo(200, 200);
    hidden->setVisible(true);
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *target, Matrix{})) << "shown, but off the target";
    EXPECT_FALSE(stage->needsRender());
    hidden->moveTo(0, 0);
    EXPECT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    EXPECT_EQ(hex(target->getPixel32(15, 15)), "FFFF0000");
}

// A box that notes the surface it was drawn on: the target's, or a buffer
// of its own when an item above it is drawn offscreen.
class SurfaceProbe : public DisplayItem {
public:
    mutable cairo_surface_t* drawnOn = nullptr;
    Rect contentBounds() const override { return {0, 0, 30, 20}; }
    void drawContent(RenderContext& ctx) const override
    {
        drawnOn = cairo_get_target(ctx.cairo());
        cairo_rectangle(ctx.cairo(), 0, 0, 30, 20);
        ctx.setSourceColor(0x3366CC, 0.6);
        cairo_fill(ctx.cairo());
    }
};

// A filter that leaves every pixel as it is costs no offscreen pass, alone or
// beside others that do nothing either, and the pixels are those of no filter.
TEST_F(RenderTest, aFilterThatChangesNothingIsDrawnAsNone)
{
    using Filters = std::vector<std::shared_ptr<const Filter>>;
    auto identity = std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(0, 0, 0, 0));
    struct Case {
        const char* what;
        Filters filters;
        bool offscreen;
    };
    const Case cases[] = {
        {"no filter", {}, false},
        {"the identity matrix", {identity}, false},
        {"the identity matrix twice", {identity, identity}, false},
        {"a grey matrix", {std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(0, 0, -100, 0))}, true},
        {"the identity beside a glow", {identity, std::make_shared<GlowFilter>()}, true},
    };
    // Overlapping translucent shapes and a tilted edge: the pixels a second
    // compositing pass would round otherwise.
    auto part = named("part");
    part->addChild(rectShape("under", 5, 5, 50, 40, 0xAA3300, 0.7));
    auto tilted = rectShape("tilted", 0, 0, 30, 12, 0x22AA55, 0.45);
    tilted->moveTo(20, 18.3);
    tilted->setRotation(17);
    part->addChild(tilted);
    auto probe = std::make_shared<SurfaceProbe>();
    probe->moveTo(12.5, 40.25);
    part->addChild(probe);
    stage->setBackgroundColor(0xFFF0E8D0);
    stage->addChild(part);
    renderer.render(*stage, *target, Matrix{});
    auto plain = target->clone();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        part->setFilters(c.filters);
        renderer.render(*stage, *target, Matrix{});
        EXPECT_EQ(probe->drawnOn != target->cairoSurface(), c.offscreen);
        if (c.offscreen)
            continue;
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += target->getPixel32(x, y) != plain->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// A box that notes every surface it was drawn on.
class SurfacesProbe : public DisplayItem {
public:
    mutable std::vector<cairo_surface_t*> drawnOn;
    Rect contentBounds() const override { return {0, 0, 70, 60}; }
    void drawContent(RenderContext& ctx) const override
    {
        drawnOn.push_back(cairo_get_target(ctx.cairo()));
        cairo_rectangle(ctx.cairo(), 0, 0, 70, 60);
        ctx.setSourceColor(0x3366CC, 0.6);
        cairo_fill(ctx.cairo());
    }
};

// A mask that is one opaque upright rectangle is drawn straight onto the
// target; any other mask still goes through a buffer (so does a rectangle in
// a container, the reference here). Over an opaque ground, as a page is, the
// pixels are those of the buffer. Translucent parts on nothing composite
// once instead of twice there, a level apart: each pixel is then the
// buffer's, or where the mask covers it whole, the item's unmasked.
TEST_F(RenderTest, aRectangularMaskCutsAsTheSameMaskDrawnThroughABuffer)
{
    using Draw = std::function<void(Drawing&)>;
    using Place = std::function<void(DisplayItem&)>;
    const Draw rect = [](Drawing& d) { d.beginFill(0x00FF00), d.drawRect(12, 9, 50, 44), d.endFill(); };
    const Place stay = [](DisplayItem&) {};
    struct Case {
        const char* what;
        Draw draw;
        Place place;
        Matrix stageToPixels;
        double contentAlpha;
        bool straight;
    };
    const Case cases[] = {
        {"on whole pixels", rect, stay, {}, 1, true},
        {"drawn from its far corner",
         [](Drawing& d) {
             d.beginFill(0x00FF00), d.moveTo(62, 53), d.lineTo(12, 53), d.lineTo(12, 9), d.lineTo(62, 9),
                 d.lineTo(62, 53), d.endFill();
         },
         stay, {}, 1, true},
        {"moved and scaled onto whole pixels", rect, [](DisplayItem& m) { m.moveTo(-6, 3), m.setScaleX(1.5); },
         {}, 1, true},
        {"at fractional places", [](Drawing& d) { d.beginFill(0x00FF00, 0.3), d.drawRect(12.3, 9.6, 49.45, 43.7); },
         stay, {}, 1, true},
        {"on a stage drawn at half size from half a pixel", rect, [](DisplayItem& m) { m.moveTo(0.5, 0.25); },
         {0.5, 0, 0, 0.5, 20.5, 17.5}, 1, true},
        {"thinner than a pixel", [](Drawing& d) { d.beginFill(0x00FF00), d.drawRect(20.2, 9, 0.6, 44); }, stay,
         {}, 1, false},
        {"rotated", rect, [](DisplayItem& m) { m.setRotation(7); }, {}, 1, false},
        {"a circle", [](Drawing& d) { d.beginFill(0x00FF00), d.drawCircle(40, 30, 25); }, stay, {}, 1, false},
        {"two rectangles",
         [](Drawing& d) { d.beginFill(0x00FF00), d.drawRect(12, 9, 20, 20), d.drawRect(40, 30, 20, 20); }, stay,
         {}, 1, false},
        {"a rectangle with a line round it",
         [](Drawing& d) { d.lineStyle(2, 0), d.beginFill(0x00FF00), d.drawRect(12, 9, 50, 44); }, stay, {}, 1,
         false},
        {"over a translucent item", rect, stay, {}, 0.5, false},
    };
    for (const auto& c : cases)
        for (const bool onPaper : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (onPaper ? ", on paper" : ", translucent"));
            auto scene = std::make_shared<Stage>(100, 100);
            scene->setBackgroundColor(0xFFF0E8D0);
            // Overlapping translucent parts and a tilted edge inside the masked item.
            auto content = named("content");
            if (onPaper)
                content->addChild(rectShape("paper", 0, 0, 90, 80, 0xFFFFFF));
            content->addChild(rectShape("under", 5, 5, 50, 40, 0xAA3300, 0.7));
            auto tilted = rectShape("tilted", 0, 0, 30, 12, 0x22AA55, 0.45);
            tilted->moveTo(20, 18.3);
            tilted->setRotation(17);
            content->addChild(tilted);
            auto probe = std::make_shared<SurfacesProbe>();
            probe->moveTo(8.5, 10.25);
            content->addChild(probe);
            content->moveTo(3.25, 2.5);
            content->setAlpha(c.contentAlpha);
            scene->addChild(content);

            auto mask = named<Shape>("mask");
            c.draw(mask->drawing());
            c.place(*mask);
            auto boxed = named("boxed");
            auto inside = named<Shape>("inside");
            c.draw(inside->drawing());
            boxed->addChild(inside);
            c.place(*boxed);
            // Hidden, as a scroll pane's mask is: only the masked item shows.
            mask->setVisible(false);
            boxed->setVisible(false);
            scene->addChild(mask);
            scene->addChild(boxed);

            Renderer fresh;
            fresh.render(*scene, *target, c.stageToPixels);
            auto unmasked = target->clone();
            probe->drawnOn.clear();
            content->setMask(boxed);
            fresh.render(*scene, *target, c.stageToPixels);
            EXPECT_EQ(std::count(probe->drawnOn.begin(), probe->drawnOn.end(), target->cairoSurface()), 0);
            auto throughBuffer = target->clone();

            probe->drawnOn.clear();
            content->setMask(mask);
            fresh.render(*scene, *target, c.stageToPixels);
            EXPECT_EQ(std::count(probe->drawnOn.begin(), probe->drawnOn.end(), target->cairoSurface()) > 0,
                      c.straight);
            int differing = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    const uint32_t p = target->getPixel32(x, y), want = throughBuffer->getPixel32(x, y);
                    if (p == want)
                        continue;
                    bool levelApart = true;
                    for (int shift = 0; shift < 32; shift += 8) {
                        const int a = int((p >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
                        levelApart = levelApart && std::abs(a - b) <= 1;
                    }
                    const bool asUnmasked = p == unmasked->getPixel32(x, y) && levelApart;
                    differing += onPaper || !c.straight || !asUnmasked;
                }
            EXPECT_EQ(differing, 0);
        }
}

// A change inside an item whose filter works pixel by pixel redraws only the
// changed part, to the pixels of a whole render; a filter that spreads still
// redraws the whole item.
TEST_F(RenderTest, aChangeInsideAColourFilteredItemRedrawsOnlyItsPart)
{
    struct Case {
        const char* what;
        std::shared_ptr<const Filter> filter;
        bool partly; // only about the line, not the whole book
    };
    const Case cases[] = {
        {"no filter", nullptr, true},
        {"the identity matrix", std::make_shared<ColorMatrixFilter>(), true},
        {"a grey matrix", std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(0, 0, -100, 0)), true},
        {"a tinting matrix", std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(20, 10, 0, 40)), true},
        {"a blur", std::make_shared<BlurFilter>(4, 4, 1), false},
    };
    const Matrix fit{1.5, 0, 0, 1.5, 3.25, 0.5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto wide = PixelBuffer::create(160, 120);
        Renderer frames;
        // A page over most of the stage, as a book covers its screen.
        auto book = named("book");
        book->addChild(rectShape("paper", 0, 0, 100, 100, 0xFFFFFF));
        auto line = rectShape("line", 0, 0, 40, 3, 0xCC2211, 0.8);
        line->moveTo(10, 10);
        book->addChild(line);
        book->addChild(rectShape("picture", 50, 50, 30, 30, 0x2255CC));
        if (c.filter)
            book->setFilters({c.filter});
        stage->addChild(book);
        ASSERT_TRUE(frames.renderIfNeeded(*stage, *wide, fit));
        for (double x : {12.3, 30.0, 47.6}) {
            line->moveTo(x, 20);
            ASSERT_TRUE(frames.renderIfNeeded(*stage, *wide, fit));
            // The line's old and new places, or all of the book.
            double drawn = frames.lastDrawnArea().empty() ? 160 * 120 : 0;
            for (const Rect& r : frames.lastDrawnArea())
                drawn += r.width * r.height;
            EXPECT_EQ(drawn < 0.25 * 160 * 120, c.partly) << x << ": " << drawn;
            auto whole = PixelBuffer::create(160, 120);
            Renderer fresh;
            fresh.render(*stage, *whole, fit);
            int differing = 0;
            for (int y = 0; y < 120; ++y)
                for (int px = 0; px < 160; ++px)
                    differing += wide->getPixel32(px, y) != whole->getPixel32(px, y);
            EXPECT_EQ(differing, 0) << x;
        }
        stage->removeChild(book.get());
    }
}

// A change over most of the target in one part (a page strip that scrolls)
// draws that part alone, to the pixels of a whole render; changes in several
// parts that together cover most of it draw it all.
TEST_F(RenderTest, aChangeOverMostOfTheTargetInOnePartDrawsThatPartAlone)
{
    stage->setBackgroundColor(0xFFFFFFEE);
    auto page = named("page");
    page->addChild(rectShape("paper", 0, 0, 80, 90, 0xF8F8F8));
    page->addChild(rectShape("line", 5, 10, 60, 4, 0x222266));
    page->moveTo(2, 3);
    stage->addChild(page);
    auto left = rectShape("left", 0, 0, 38, 100, 0x884422);
    auto right = rectShape("right", 0, 0, 38, 100, 0x228844);
    left->setVisible(false);
    right->setVisible(false);
    right->setX(62);
    stage->addChild(left);
    stage->addChild(right);
    ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
    struct Step {
        const char* change;
        std::function<void()> make;
        bool partly;
    };
    const std::vector<Step> steps{
        {"the page scrolls", [&] { page->setY(-4.5); }, true},
        {"and again", [&] { page->setY(-11.25); }, true},
        {"two tall items far apart show", [&] { left->setVisible(true), right->setVisible(true); }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        ASSERT_TRUE(renderer.renderIfNeeded(*stage, *target, Matrix{}));
        EXPECT_EQ(!renderer.lastDrawnArea().empty(), step.partly);
        auto whole = PixelBuffer::create(100, 100);
        Renderer fresh;
        fresh.render(*stage, *whole, Matrix{});
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += target->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

// An item drawn offscreen leaves its buffer with the renderer for the next
// frame; a frame that no longer asks for it (the item is gone) lets it go,
// rather than holding a transition's window-sized pictures for good.
TEST(RendererBuffers, anOffscreenBufferIsKeptWhileAskedForAndGoesAfter)
{
    auto stage = std::make_shared<Stage>(1000, 1000);
    auto target = PixelBuffer::create(1000, 1000);
    Renderer renderer;
    auto tinted = std::make_shared<Container>();
    tinted->addChild(rectShape("r", 0, 0, 1000, 1000));
    tinted->setColorTransform(ColorTransform::solid(0x0000FF));
    stage->addChild(tinted);
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(hex(target->getPixel32(500, 500)), "FF0000FF");
    const size_t shown = renderer.keptBufferBytes();
    EXPECT_GE(shown, size_t(4000000)) << "the tinted item's buffer is kept for the next frame";
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(renderer.keptBufferBytes(), shown) << "the same buffer again, not a second one";
    stage->removeChild(tinted.get());
    tinted.reset();
    renderer.render(*stage, *target, Matrix{});
    EXPECT_EQ(renderer.keptBufferBytes(), 0u) << "the 4 MB buffer of the item gone is let go";
}

// A page strip over most of a larger target that scrolls while its scroll
// bar's thumb moves beside it draws the two parts alone, not all the screen
// round them, to the pixels of a whole render.
TEST_F(RenderTest, aStripOverMostOfTheTargetAndItsThumbDrawTheirPartsAlone)
{
    stage->setBackgroundColor(0xFFFFFFEE);
    auto wide = PixelBuffer::create(400, 300);
    stage->addChild(rectShape("panel", 10, 250, 380, 40, 0x336699));
    auto strip = named("strip");
    strip->addChild(rectShape("paper", 0, 0, 300, 600, 0xF8F8F8));
    for (int i = 0; i < 12; ++i)
        strip->addChild(rectShape("line", 10, 12 + 45 * i, 250, 5, 0x222266, 0.7));
    strip->moveTo(20.5, 8.25);
    auto pane = named("pane");
    pane->addChild(strip);
    auto window = rectShape("window", 20.5, 8.25, 300, 236, 0x000000);
    pane->addChild(window);
    strip->setMask(window);
    stage->addChild(pane);
    auto thumb = rectShape("thumb", 0, 0, 8, 30, 0x555555);
    thumb->moveTo(340, 10);
    stage->addChild(thumb);
    Renderer frames;
    ASSERT_TRUE(frames.renderIfNeeded(*stage, *wide, Matrix{}));
    for (int frame = 1; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        strip->setY(8.25 - 6.5 * frame);
        thumb->setY(10 + 2.6 * frame);
        ASSERT_TRUE(frames.renderIfNeeded(*stage, *wide, Matrix{}));
        EXPECT_EQ(frames.lastDrawnArea().size(), 2u);
        double drawn = 0;
        for (const Rect& r : frames.lastDrawnArea())
            drawn += r.width * r.height;
        EXPECT_GT(drawn, 0.6 * 400 * 300); // more than the most a frame of several parts once drew
        EXPECT_LT(drawn, 0.8 * 400 * 300);
        auto whole = PixelBuffer::create(400, 300);
        Renderer fresh;
        fresh.render(*stage, *whole, Matrix{});
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                differing += wide->getPixel32(x, y) != whole->getPixel32(x, y);
        EXPECT_EQ(differing, 0);
    }
}

} // namespace

// Items wholly outside the target are not drawn at all; one that reaches it,
// or whose shadow does, is.
TEST_F(RenderTest, itemsOutsideTheTargetAreNotDrawn)
{
    struct Case {
        const char* what;
        double x, y;
        bool shadowed;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", 40, 40, false, true},
        {"across the right edge", 95, 40, false, true},
        {"wholly to the right", 120, 40, false, false},
        {"wholly above", 40, -30, false, false},
        {"wholly below", 40, 500, false, false},
        {"out by less than its shadow's reach", -14, 40, true, true},
        {"out by more than its shadow's reach", -40, 40, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto box = std::make_shared<CountingBox>();
        box->moveTo(c.x, c.y);
        if (c.shadowed)
            box->setFilters({std::make_shared<DropShadowFilter>(ShadowOptions{})});
        auto holder = std::make_shared<Container>();
        holder->addChild(box);
        stage->addChild(holder);
        renderer.render(*stage, *target, Matrix{});
        EXPECT_EQ(box->draws, c.drawn ? 1 : 0);
        stage->removeChild(holder.get());
    }
}
