#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayTestUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BlurFilter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

using namespace qv::platform;
using qv::platform::testing::named;
using qv::platform::testing::rectShape;

namespace {

// A translucent box with a tilted bar across it, whose edges fall between
// pixels where it stands; it counts how often it is drawn.
class Probe : public DisplayItem {
public:
    mutable int draws = 0;
    Rect contentBounds() const override { return {0, 0, 60, 50}; }
    void drawContent(RenderContext& ctx) const override
    {
        ++draws;
        cairo_t* cr = ctx.cairo();
        cairo_rectangle(cr, 0, 0, 60, 50);
        ctx.setSourceColor(0xCC3311, 0.7);
        cairo_fill(cr);
        cairo_move_to(cr, 3, 47);
        cairo_line_to(cr, 57, 4);
        cairo_set_line_width(cr, 3);
        ctx.setSourceColor(0x113388, 0.9);
        cairo_stroke(cr);
    }
};

int differingPixels(PixelBuffer& a, PixelBuffer& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.getPixel32(x, y) != b.getPixel32(x, y);
    return differing;
}

// The scene a case covers: on a ground over the stage's top, the probe at
// (12.25, 14.5), its reach (two pixels round it) on pixels 10..75 x 12..67;
// the case's cover over it (or under it); a translucent bar over all.
struct CoveredScene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();

    CoveredScene(const std::function<void(Stage&)>& cover, bool beneath)
    {
        stage->setBackgroundColor(0x80F0E8D0);
        stage->addChild(rectShape("ground", 0, 0, 100, 60.5, 0x223344));
        if (beneath)
            cover(*stage);
        probe->moveTo(12.25, 14.5);
        stage->addChild(probe);
        if (!beneath)
            cover(*stage);
        stage->addChild(rectShape("over", 30, 30.5, 60, 10, 0x55AA22, 0.5));
    }
};

std::function<void(Stage&)> plain(double x, double y, double w, double h,
                                  const std::function<void(Shape&)>& tweak = {})
{
    return [=](Stage& stage) {
        auto cover = rectShape("cover", x, y, w, h, 0xEEDDCC);
        if (tweak)
            tweak(*cover);
        stage.addChild(cover);
    };
}

} // namespace

// Items under an opaque upright rectangle drawn straight onto the target are
// left out there, to the pixels of drawing everything: the probe is skipped
// only where the cover's whole pixels hide all it may reach. A rectangle whose
// edges lie between pixels does not cover its edge pixels, a rounded one
// covers the band between its straight sides (an outline bowed inwards none),
// and whatever lets
// lower pixels show through (alpha, a turn, a filter, a mask of another shape,
// a blend, a colour transform) keeps it from covering anything.
TEST(CulledRender, whatOpaqueRectanglesCoverIsLeftOutToThePixelsOfDrawingEverything)
{
    struct Case {
        const char* what;
        std::function<void(Stage&)> cover;
        bool hidden;
        Matrix stageToPixels = {};
        bool beneath = false;
    };
    const auto circleMask = [](Shape& cover) {
        auto mask = named<Shape>("mask");
        mask->drawing().beginFill(0);
        mask->drawing().drawCircle(45, 40, 45);
        mask->setVisible(false);
        cover.parent()->addChild(mask);
        cover.setMask(mask);
    };
    const auto rectMask = [](Shape& cover) {
        auto mask = rectShape("mask", 9.5, 11.5, 67, 57, 0);
        mask->setVisible(false);
        cover.parent()->addChild(mask);
        cover.setMask(mask);
    };
    const Case cases[] = {
        {"an opaque rectangle on whole pixels", plain(4, 6, 80, 70), true},
        {"its edges between pixels, the whole pixels inside still over the reach", plain(9.5, 11.5, 67, 57), true},
        {"its edges between pixels, a pixel short of the reach", plain(10.5, 12.5, 65, 55), false},
        {"nearly opaque", [](Stage& s) { s.addChild(rectShape("cover", 4, 6, 80, 70, 0xEEDDCC, 0.99)); }, false},
        {"in a half transparent container",
         [](Stage& s) {
             auto box = named("box");
             box->addChild(rectShape("cover", 4, 6, 80, 70, 0xEEDDCC));
             box->setAlpha(0.5);
             s.addChild(box);
         },
         false},
        {"turned a little", plain(0, 0, 100, 100, [](Shape& c) { c.moveTo(3, -4), c.setRotation(3); }), false},
        {"turned a quarter onto the same place", plain(0, 0, 100, 100, [](Shape& c) { c.moveTo(100, 0), c.setRotation(90); }),
         false},
        {"blurred", plain(4, 6, 80, 70, [](Shape& c) { c.setFilters({std::make_shared<BlurFilter>(2, 2)}); }), false},
        {"recoloured by a filter",
         plain(4, 6, 80, 70,
               [](Shape& c) {
                   ColorMatrixFilter::Matrix m = ColorMatrixFilter::identity();
                   m[18] = 0.5; // alpha halved
                   c.setFilters({std::make_shared<ColorMatrixFilter>(m)});
               }),
         false},
        {"recoloured by a colour transform",
         plain(4, 6, 80, 70,
               [](Shape& c) {
                   ColorTransform t;
                   t.redMultiplier = 0.5;
                   c.setColorTransform(t);
               }),
         false},
        {"multiplied onto what lies below", plain(4, 6, 80, 70, [](Shape& c) { c.setBlendMode(BlendMode::Multiply); }),
         false},
        {"cached as a picture", plain(4, 6, 80, 70, [](Shape& c) { c.setCacheAsBitmap(true); }), false},
        {"masked by a circle", [&](Stage& s) { plain(0, 0, 100, 100)(s), circleMask(*std::dynamic_pointer_cast<Shape>(s.children().back())); },
         false},
        {"masked by a rectangle between pixels",
         [&](Stage& s) { plain(0, 0, 100, 100)(s), rectMask(*std::dynamic_pointer_cast<Shape>(s.children().back())); },
         true},
        {"hidden", plain(4, 6, 80, 70, [](Shape& c) { c.setVisible(false); }), false},
        {"a rounded rectangle", [](Stage& s) {
             auto cover = named<Shape>("cover");
             cover->drawing().beginFill(0xEEDDCC);
             cover->drawing().drawRoundRect(4, 6, 80, 70, 6);
             s.addChild(cover);
         },
         true},
        {"a rounded rectangle whose corners reach in over the probe", [](Stage& s) {
             auto cover = named<Shape>("cover");
             cover->drawing().beginFill(0xEEDDCC);
             cover->drawing().drawRoundRect(4, 6, 80, 70, 40);
             s.addChild(cover);
         },
         false},
        {"straight sides round a curve bowed inwards", [](Stage& s) {
             auto cover = named<Shape>("cover");
             auto& d = cover->drawing();
             d.beginFill(0xEEDDCC);
             d.moveTo(4, 6), d.lineTo(84, 6), d.lineTo(84, 76), d.curveTo(44, 40, 4, 76), d.lineTo(4, 6);
             d.endFill();
             s.addChild(cover);
         },
         false},
        {"a panel whose ground has a frame and a band drawn over it",
         [](Stage& s) {
             auto cover = named<Shape>("cover");
             auto& d = cover->drawing();
             d.beginFill(0xEEDDCC), d.drawRect(4, 6, 80, 70);
             d.beginFill(0x3355AA, 0.4), d.drawRect(4, 20.5, 80, 7.3);
             d.lineStyle(1.5, 0x111111, 0.8), d.drawRect(6.5, 8.5, 75, 65);
             s.addChild(cover);
         },
         true},
        {"over half of it, cut between pixels", plain(40.3, 0, 60, 100), false},
        {"two halves side by side", [](Stage& s) { plain(0, 0, 42, 100)(s), plain(42, 0, 58, 100)(s); }, true},
        {"a larger one under it", plain(0, 0, 100, 100), false, {}, true},
        {"on a stage drawn at one and a half times from a fraction", plain(4, 6, 80, 70), true,
         {1.5, 0, 0, 1.5, 0.25, 0.5}},
        {"on a stage drawn at half size, a pixel short", plain(10.5, 12.5, 65, 55), false, {0.5, 0, 0, 0.5, 10.25, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoveredScene culled(c.cover, c.beneath), plainly(c.cover, c.beneath);
        auto culledPixels = PixelBuffer::create(150, 150), plainPixels = PixelBuffer::create(150, 150);
        Renderer culling, drawingAll;
        drawingAll.setCulling(false);
        culling.render(*culled.stage, *culledPixels, c.stageToPixels);
        drawingAll.render(*plainly.stage, *plainPixels, c.stageToPixels);
        EXPECT_EQ(differingPixels(*culledPixels, *plainPixels), 0);
        EXPECT_EQ(culled.probe->draws == 0, c.hidden);
        EXPECT_GT(plainly.probe->draws, 0);
    }
}

// Frame after frame a cover slides over the probe by fractions of a pixel,
// then away; each frame redraws only where things changed, over the last
// frame's pixels (under a cover they are not cleared), and must come out as
// the same frames drawn without leaving anything out.
TEST(CulledRender, framesUnderAMovingCoverLeaveThePixelsOfDrawingEverything)
{
    std::shared_ptr<Shape> covers[2];
    CoveredScene culled([&](Stage& s) { s.addChild(covers[0] = rectShape("cover", 0, 0, 80, 80, 0xEEDDCC)); }, false);
    CoveredScene plainly([&](Stage& s) { s.addChild(covers[1] = rectShape("cover", 0, 0, 80, 80, 0xEEDDCC)); }, false);
    auto pixels = PixelBuffer::create(100, 100), plainPixels = PixelBuffer::create(100, 100);
    Renderer culling, drawingAll;
    drawingAll.setCulling(false);
    const Matrix stageToPixels{1, 0, 0, 1, 0.5, 0.25};
    for (auto& cover : covers)
        cover->moveTo(-85, 3.3);
    culling.render(*culled.stage, *pixels, stageToPixels);
    drawingAll.render(*plainly.stage, *plainPixels, stageToPixels);
    int partial = 0, hidden = 0;
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (auto& cover : covers)
            cover->moveTo(cover->x() + (frame < 40 ? 2.7 : -4.1), cover->y() + 0.05);
        const int draws = culled.probe->draws, plainDraws = plainly.probe->draws;
        ASSERT_TRUE(culling.renderIfNeeded(*culled.stage, *pixels, stageToPixels));
        ASSERT_TRUE(drawingAll.renderIfNeeded(*plainly.stage, *plainPixels, stageToPixels));
        partial += !culling.lastDrawnArea().empty();
        hidden += culled.probe->draws == draws && plainly.probe->draws > plainDraws;
        ASSERT_EQ(culling.lastDrawnArea(), drawingAll.lastDrawnArea());
        ASSERT_EQ(differingPixels(*pixels, *plainPixels), 0);
    }
    EXPECT_GT(partial, 30);
    EXPECT_GT(hidden, 0);
}

// A picture that changed under a cover is still taken as drawn: otherwise
// the stage would ask for a frame after every frame.
TEST(CulledRender, aPictureChangedUnderACoverAsksForNoMoreFrames)
{
    auto picture = PixelBuffer::create(40, 30, true, 0xFF3366CC);
    auto bitmap = std::make_shared<Bitmap>(picture);
    bitmap->moveTo(20, 20);
    auto cover = rectShape("cover", 10, 10, 80, 80, 0xEEDDCC);
    auto stage = std::make_shared<Stage>(100, 100);
    stage->addChild(bitmap);
    stage->addChild(cover);
    auto pixels = PixelBuffer::create(100, 100);
    Renderer renderer;
    renderer.render(*stage, *pixels, Matrix{});

    picture->fillRect({0, 0, 20, 30}, 0xFFCC3311);
    picture->markChanged();
    EXPECT_TRUE(stage->needsRender());
    renderer.renderIfNeeded(*stage, *pixels, Matrix{});
    EXPECT_FALSE(stage->needsRender());
    EXPECT_FALSE(renderer.renderIfNeeded(*stage, *pixels, Matrix{}));

    // Uncovered, it shows its new pixels.
    cover->setVisible(false);
    renderer.renderIfNeeded(*stage, *pixels, Matrix{});
    EXPECT_EQ(pixels->getPixel32(25, 25), 0xFFCC3311u);
    EXPECT_EQ(pixels->getPixel32(45, 25), 0xFF3366CCu);
}

// A solid rounded panel cut round what covers it is drawn through the pieces
// left open; a piece wholly inside the panel's fill comes out in its colour.
// Squeezed with a 9-slice grid, the panel keeps its corners' size, so a
// piece inside its drawing's straight band still meets a corner's curve.
TEST(CulledRender, aPanelCutRoundItsCoversKeepsItsOwnShapeInEachPiece)
{
    const auto scene = [](bool sliced) {
        auto stage = std::make_shared<Stage>(100, 100);
        stage->setBackgroundColor(0xFFF0E8D0);
        auto panel = named<Shape>("panel");
        panel->drawing().beginFill(0x3355AA);
        panel->drawing().drawRoundRect(0, 0, 80, 160, 40);
        panel->moveTo(10, 10);
        if (sliced)
            panel->setScale9Grid(Rect{20, 20, 40, 120});
        panel->setScaleY(0.5);
        stage->addChild(panel);
        // Covers all round a band across the panel's upper corners.
        stage->addChild(rectShape("left", 0, 0, 10, 100, 0xEEDDCC));
        stage->addChild(rectShape("right", 90, 0, 10, 100, 0xEEDDCC));
        stage->addChild(rectShape("top", 10, 0, 80, 20, 0xEEDDCC));
        stage->addChild(rectShape("bottom", 10, 30, 80, 70, 0xEEDDCC));
        return stage;
    };
    for (bool sliced : {false, true}) {
        SCOPED_TRACE(sliced ? "9-sliced" : "scaled");
        auto stage = scene(sliced);
        auto culledPixels = PixelBuffer::create(100, 100), plainPixels = PixelBuffer::create(100, 100);
        Renderer culling, drawingAll;
        drawingAll.setCulling(false);
        culling.render(*stage, *culledPixels, Matrix{});
        drawingAll.render(*stage, *plainPixels, Matrix{});
        EXPECT_EQ(differingPixels(*culledPixels, *plainPixels), 0);
    }
}
