#include <gtest/gtest.h>

#include "ViewsKit.h"
#include "ebook/ui/HoledBack.h"
#include "platform/display/Bitmap.h"
#include "platform/display/PixelBuffer.h"

using namespace qv;
using namespace qv::ebook;

namespace {

struct HoledBackTest : viewskit::StageFixture {};

// The layer drawn over a colour (white by default) at its own place, in a picture of the size.
std::shared_ptr<platform::PixelBuffer> overWhite(HoledBack& back, int width, int height,
                                                 uint32_t under = 0xFFFFFFFFu)
{
    auto picture = platform::PixelBuffer::create(width, height, false, under);
    picture->draw(back);
    return picture;
}

size_t picturePixels(const HoledBack& back)
{
    size_t n = 0;
    for (const auto& picture : back.holePictures())
        n += size_t(picture->pixels()->width()) * size_t(picture->pixels()->height());
    return n;
}

bool holdsABitmap(const platform::DisplayItem& item)
{
    if (dynamic_cast<const platform::Bitmap*>(&item))
        return true;
    if (auto* box = dynamic_cast<const platform::Container*>(&item))
        for (int i = 0; i < box->numChildren(); ++i)
            if (holdsABitmap(*box->childAt(i)))
                return true;
    return false;
}

TEST_F(HoledBackTest, coversTheStageWhereverItsParentStands)
{
    HoledBack unsized(0, 0, 0x7E000000);
    EXPECT_EQ(unsized.backWidth(), 960);
    EXPECT_EQ(unsized.backHeight(), 550);
    EXPECT_EQ(unsized.bounds(&unsized), (platform::Rect{0, 0, 960, 550}));

    HoledBack back(960, 550, 0x7E000000);
    back.resize(100, 50, 960, 550, 0.5);
    EXPECT_EQ(back.x(), -200);
    EXPECT_EQ(back.y(), -100);
    back.moveTo(0, 0);
    EXPECT_EQ(back.bounds(&back), (platform::Rect{0, 0, 1920, 1100}));
    // One even dimming: white under black at 126 of 255.
    const auto picture = overWhite(back, 1920, 1100);
    const uint32_t dimmed = picture->getPixel32(0, 0);
    EXPECT_EQ(dimmed & 0xFFu, 255u - 126u) << std::hex << dimmed;
    for (auto [x, y] : {std::pair{1919, 1099}, {960, 550}, {1919, 0}})
        EXPECT_EQ(picture->getPixel32(x, y), dimmed) << x << "," << y;
}

// The search and tutorial backdrops cover the whole stage: a stage-sized
// bitmap of one colour for each would hold megabytes for nothing.
TEST_F(HoledBackTest, aLayerWithoutHolesHoldsNoPixelsAndLooksAsTheBitmapWould)
{
    HoledBack back(400, 300, 0x7E000000);
    back.resize(0, 0, 400, 300, 1);
    EXPECT_FALSE(holdsABitmap(back));
    platform::Bitmap plain(platform::PixelBuffer::create(400, 300, true, 0x7E000000));
    auto reference = platform::PixelBuffer::create(400, 300, false, 0xFFFFFFFFu);
    reference->draw(plain);
    const auto picture = overWhite(back, 400, 300);
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 400; x += 7)
            ASSERT_EQ(picture->getPixel32(x, y), reference->getPixel32(x, y)) << x << "," << y;
}

// Over grey: the clip's white in the hole, the dimming around it, and no
// picture larger than the holes, however large the layer.
TEST_F(HoledBackTest, aHoleShowsTheClipInsteadOfTheDimming)
{
    constexpr uint32_t GREY = 0xFF808080u;
    auto hole = viewskit::page(40, 20);
    hole->moveTo(300, 200);
    HoledBack back(960, 550, 0x7E000000, {hole});
    const uint32_t dimmed = overWhite(back, 960, 550, GREY)->getPixel32(0, 0);
    EXPECT_LT(dimmed & 0xFFu, 0x80u);
    auto picture = overWhite(back, 960, 550, GREY);
    EXPECT_EQ(picture->getPixel32(310, 205), 0xFFFFFFFFu) << "the clip's white, not black over it";
    EXPECT_EQ(picture->getPixel32(339, 219), 0xFFFFFFFFu);
    for (auto [x, y] : {std::pair{299, 205}, {340, 205}, {310, 199}, {310, 220}})
        EXPECT_EQ(picture->getPixel32(x, y), dimmed) << x << "," << y;
    EXPECT_EQ(picturePixels(back), 40u * 20u);
    // The hole keeps its place in the parent when the layer moves; at the
    // reader's scale the layer is four stages large, its pictures are not.
    back.resize(100, 50, 960, 550, 0.5);
    back.moveTo(0, 0);
    picture = overWhite(back, 1920, 1100, GREY);
    EXPECT_EQ(picture->getPixel32(310 + 200, 205 + 100), 0xFFFFFFFFu);
    EXPECT_EQ(picture->getPixel32(299 + 200, 205 + 100), dimmed);
    EXPECT_EQ(picture->getPixel32(1919, 1099), dimmed);
    EXPECT_EQ(picturePixels(back), 40u * 20u);
}

// Where two holes overlap the even-odd fill must not dim again; a hole
// partly off the layer is cut to it.
TEST_F(HoledBackTest, overlappingHolesAndAHoleAtTheEdgeStayClear)
{
    constexpr uint32_t GREY = 0xFF808080u;
    auto first = viewskit::page(40, 20);
    first->moveTo(300, 200);
    auto second = viewskit::page(40, 20);
    second->moveTo(320, 210);
    auto edge = viewskit::page(40, 20);
    edge->moveTo(940, 540);
    HoledBack back(960, 550, 0x7E000000, {first, second, edge});
    const auto picture = overWhite(back, 960, 550, GREY);
    const uint32_t dimmed = picture->getPixel32(0, 0);
    for (auto [x, y] : {std::pair{330, 215}, {305, 205}, {355, 225}, {950, 545}, {959, 549}})
        EXPECT_EQ(picture->getPixel32(x, y), 0xFFFFFFFFu) << x << "," << y;
    for (auto [x, y] : {std::pair{305, 225}, {355, 205}, {939, 545}})
        EXPECT_EQ(picture->getPixel32(x, y), dimmed) << x << "," << y;
    EXPECT_EQ(picturePixels(back), 2u * 40u * 20u + 20u * 10u);
}

// A tutorial not shown keeps no stage-sized picture, from its making on when
// made let go of; shown again, it looks as a layer drawn at once would at the
// same size and place.
TEST_F(HoledBackTest, aLayerLetGoOfHoldsNoPictureAndHeldAgainDrawsItAsOfNow)
{
    for (bool madeLetGo : {false, true}) {
        SCOPED_TRACE(madeLetGo ? "made let go of" : "let go of after its making");
        auto hole = viewskit::page(40, 20);
        hole->moveTo(300, 200);
        HoledBack back(960, 550, 0x7E000000, {hole}, !madeLetGo);
        EXPECT_EQ(holdsABitmap(back), !madeLetGo);
        back.hold(false);
        EXPECT_FALSE(holdsABitmap(back));
        back.resize(100, 50, 960, 550, 1);
        EXPECT_FALSE(holdsABitmap(back)) << "a resize while let go draws nothing";
        back.hold(true);
        ASSERT_EQ(back.holePictures().size(), 1u);

        // A layer moves its hole clips as it draws: the other layer has its own.
        auto same = viewskit::page(40, 20);
        same->moveTo(300, 200);
        HoledBack eager(960, 550, 0x7E000000, {same});
        eager.resize(100, 50, 960, 550, 1);
        back.moveTo(0, 0);
        eager.moveTo(0, 0);
        const auto held = overWhite(back, 960, 550, 0xFF808080u);
        const auto drawn = overWhite(eager, 960, 550, 0xFF808080u);
        EXPECT_EQ(drawn->getPixel32(410, 255), 0xFFFFFFFFu);
        for (int y = 0; y < drawn->height(); y += 5)
            for (int x = 0; x < drawn->width(); x += 5)
                ASSERT_EQ(held->getPixel32(x, y), drawn->getPixel32(x, y)) << x << "," << y;
    }
}

} // namespace
