#include <gtest/gtest.h>

#include <memory>

#include "ScreenKit.h"
#include "platform/display/PixelBuffer.h"
#include "platform/display/Renderer.h"
#include "skins/AlwaysVisibleHScrollBar.h"
#include "skins/AlwaysVisibleVScrollBar.h"
#include "skins/AlwaysVisibleScrollerSkin.h"

using namespace qv;
using namespace qv::platform;

namespace {

uint32_t pixelAfterDrawing(AlwaysVisibleScrollerSkin& skin, int x, int y)
{
    auto out = PixelBuffer::create(400, 300, true, 0);
    Renderer::drawSnapshot(skin, *out, {}, {});
    return out->getPixel32(x, y);
}

} // namespace

TEST(AlwaysVisibleScrollerSkin, holdsTheTwoBarsInOrder)
{
    AlwaysVisibleScrollerSkin skin(300, 200);
    ASSERT_EQ(skin.numChildren(), 2);
    EXPECT_EQ(skin.childAt(0).get(), &skin.verticalScrollBar());
    EXPECT_EQ(skin.childAt(0)->name(), "verticalScrollBar");
    EXPECT_EQ(skin.childAt(1).get(), &skin.horizontalScrollBar());
    EXPECT_EQ(skin.childAt(1)->name(), "horizontalScrollBar");
    EXPECT_EQ(skin.verticalScrollBar().direction(), AlwaysVisibleScrollBar::Direction::Vertical);
    EXPECT_EQ(skin.horizontalScrollBar().direction(), AlwaysVisibleScrollBar::Direction::Horizontal);
}

TEST(AlwaysVisibleScrollerSkin, isOneSolidRectangleOnlyWhileCapturedForTheFocusHighlight)
{
    AlwaysVisibleScrollerSkin skin(300, 200);
    EXPECT_TRUE(skin.graphics().isEmpty());
    EXPECT_EQ(pixelAfterDrawing(skin, 150, 100) >> 24, 0u);

    EXPECT_FALSE(skin.beginHighlightBitmapCapture()); // the base skin's answer
    EXPECT_EQ(skin.graphics().bounds(), (Rect{0, 0, 300, 200}));
    EXPECT_EQ(pixelAfterDrawing(skin, 150, 100), 0xFF000000u);
    EXPECT_EQ(pixelAfterDrawing(skin, 299, 199), 0xFF000000u);
    EXPECT_EQ(pixelAfterDrawing(skin, 301, 100) >> 24, 0u);

    EXPECT_FALSE(skin.endHighlightBitmapCapture());
    EXPECT_TRUE(skin.graphics().isEmpty());
    EXPECT_EQ(pixelAfterDrawing(skin, 150, 100) >> 24, 0u);

    // A second capture after a resize covers the new size, once.
    skin.setSkinSize(100, 50);
    skin.beginHighlightBitmapCapture();
    EXPECT_EQ(skin.graphics().bounds(), (Rect{0, 0, 100, 50}));
    skin.endHighlightBitmapCapture();
    EXPECT_TRUE(skin.graphics().isEmpty());
}

TEST(AlwaysVisibleScrollerSkin, theBarsIgnoreRequestsToFadeHideScaleOrLeaveTheLayout)
{
    AlwaysVisibleScrollerSkin skin(300, 200);
    for (AlwaysVisibleScrollBar* bar :
         {static_cast<AlwaysVisibleScrollBar*>(&skin.verticalScrollBar()),
          static_cast<AlwaysVisibleScrollBar*>(&skin.horizontalScrollBar())}) {
        bar->requestAlpha(0);
        bar->requestVisible(false);
        bar->requestIncludeInLayout(false);
        bar->requestScaleX(0.2);
        bar->requestScaleY(0);
        EXPECT_DOUBLE_EQ(bar->alpha(), 1);
        EXPECT_TRUE(bar->visible());
        EXPECT_TRUE(bar->includeInLayout());
        EXPECT_DOUBLE_EQ(bar->scaleX(), 1);
        EXPECT_DOUBLE_EQ(bar->scaleY(), 1);
    }
}

TEST(AlwaysVisibleScrollerSkin, everyBarPartIsOptional)
{
    AlwaysVisibleVScrollBar bar;
    for (const char* name : {"decrementButton", "incrementButton", "track", "thumb"})
        EXPECT_EQ(bar.part(name), nullptr) << name;
    EXPECT_TRUE(bar.setPart("thumb", screenkit::box(10, 40)));
    ASSERT_TRUE(bar.part("thumb"));
    EXPECT_TRUE(bar.setPart("thumb", screenkit::box(10, 60)));
    EXPECT_EQ(bar.numChildren(), 1);
    EXPECT_TRUE(bar.setPart("thumb", nullptr));
    EXPECT_EQ(bar.part("thumb"), nullptr);
    EXPECT_FALSE(bar.setPart("knob", screenkit::box(5, 5)));
    EXPECT_EQ(bar.numChildren(), 0);
}
