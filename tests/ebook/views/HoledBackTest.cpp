#include <gtest/gtest.h>

#include "ViewsKit.h"
#include "ebook/ui/HoledBack.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct HoledBackTest : viewskit::StageFixture {};

TEST_F(HoledBackTest, coversTheStageWhereverItsParentStands)
{
    HoledBack unsized(0, 0, 0x7E000000);
    EXPECT_EQ(unsized.bitmap()->pixels()->width(), 960);
    EXPECT_EQ(unsized.bitmap()->pixels()->height(), 550);

    HoledBack back(960, 550, 0x7E000000);
    back.resize(100, 50, 960, 550, 0.5);
    EXPECT_EQ(back.x(), -200);
    EXPECT_EQ(back.y(), -100);
    EXPECT_EQ(back.bitmap()->pixels()->width(), 1920);
    EXPECT_EQ(back.bitmap()->pixels()->height(), 1100);
    const auto& pixels = *back.bitmap()->pixels();
    for (auto [x, y] : {std::pair{0, 0}, {1919, 1099}, {960, 550}})
        EXPECT_EQ(pixels.getPixel32(x, y) >> 24, 0x7Eu) << x << "," << y;
}

TEST_F(HoledBackTest, aHoleShowsTheClipInsteadOfTheDimming)
{
    auto hole = viewskit::page(40, 20);
    hole->moveTo(300, 200);
    HoledBack back(960, 550, 0x7E000000, {hole});
    const auto& pixels = *back.bitmap()->pixels();
    EXPECT_EQ(pixels.getPixel32(310, 205), 0xFFFFFFFFu) << "the clip's white, not black over it";
    EXPECT_EQ(pixels.getPixel32(299, 205) >> 24, 0x7Eu);
    // The hole keeps its place in the parent when the layer moves.
    back.resize(100, 50, 960, 550, 1);
    const auto& moved = *back.bitmap()->pixels();
    EXPECT_EQ(moved.getPixel32(310 + 100, 205 + 50), 0xFFFFFFFFu);
}

} // namespace
