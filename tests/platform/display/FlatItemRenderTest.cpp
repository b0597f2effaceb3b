#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayTestUtil.h"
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

// A progress bar whose played part is cut by a mask, with a panel in a
// layer above it. At the start the bar squeezes its progress to nothing (as
// the playback bar at 0 does). A flat item covers nothing; it must not take
// the layers drawn after it with it.
TEST(FlatItemRenderTest, anItemSqueezedToNothingLeavesTheLayersAboveItDrawn)
{
    struct Case {
        const char* what;
        std::function<void(Container& bar, Shape& played, Shape& mask)> squeeze;
        bool playedShows; // the masked played part is left as it was
    };
    std::shared_ptr<Shape> progress;
    const std::vector<Case> cases{
        {"a plain progress strip at width 0", [&](Container& bar, Shape&, Shape&) {
             progress = rectShape("progress", 0, 80, 30, 10, 0x00FF00);
             bar.addChild(progress);
             progress->setWidth(0);
         }, true},
        {"the progress mask at width 0", [](Container&, Shape&, Shape& mask) { mask.setWidth(0); }, false},
        {"the masked progress at scale 0", [](Container&, Shape& played, Shape&) { played.setScaleX(0); }, false},
        {"the whole bar at height 0", [](Container& bar, Shape&, Shape&) { bar.setScaleY(0); }, false},
        {"the progress scaled 0 both ways", [](Container&, Shape& played, Shape&) { played.setScale(0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto stage = std::make_shared<Stage>(100, 100);
        stage->setBackgroundColor(0x00000000);
        auto bar = named<Container>("bar");
        auto played = rectShape("played", 0, 80, 100, 10, 0x00FF00);
        auto mask = rectShape("mask", 0, 80, 40, 10);
        bar->addChild(played);
        bar->addChild(mask);
        played->setMask(mask);
        auto grid = named<Container>("grid");
        grid->addChild(rectShape("panel", 10, 10, 80, 60, 0x0000FF));
        stage->addChild(bar);
        stage->addChild(grid);

        auto target = PixelBuffer::create(100, 100);
        Renderer renderer;
        renderer.render(*stage, *target, Matrix{});
        ASSERT_EQ(hex(target->getPixel32(20, 85)), "FF00FF00") << "the played part shows inside the mask";

        c.squeeze(*bar, *played, *mask);
        renderer.render(*stage, *target, Matrix{});
        EXPECT_EQ(hex(target->getPixel32(50, 40)), "FF0000FF") << "the panel above the bar";
        EXPECT_EQ(hex(target->getPixel32(20, 85)), c.playedShows ? "FF00FF00" : "00000000") << "the played part";

        // The same through the renderer's partial frames: the panel moves.
        grid->setX(2);
        renderer.renderIfNeeded(*stage, *target, Matrix{});
        EXPECT_EQ(hex(target->getPixel32(50, 40)), "FF0000FF") << "the panel after it moved";
    }
}

// A snapshot of a flat item is empty, and one of the stage around it still
// holds what lies above it.
TEST(FlatItemRenderTest, aSnapshotThroughAFlatItemKeepsTheRest)
{
    auto stage = std::make_shared<Stage>(100, 100);
    auto flat = rectShape("flat", 0, 0, 50, 50, 0xFF0000);
    flat->setScaleY(0);
    stage->addChild(flat);
    stage->addChild(rectShape("above", 60, 60, 20, 20, 0x0000FF));
    auto target = PixelBuffer::create(100, 100, true, 0);
    Renderer renderer;
    renderer.drawSnapshot(*stage, *target, Matrix{}, ColorTransform{});
    EXPECT_EQ(hex(target->getPixel32(70, 70)), "FF0000FF");
    EXPECT_EQ(hex(target->getPixel32(10, 0)), "00000000");
}

} // namespace
