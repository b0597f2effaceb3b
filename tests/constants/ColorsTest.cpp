/*
 * The shared colour constants and button tints are pinned to fixed values, and the filters made
 * from tints are checked both as matrices and on real pixels. The tables carry a name for each
 * row, so a failed comparison tells which constant moved. An intended change to a constant
 * therefore has to be made in its table here as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "constants/ColorData.h"
#include "constants/Colors.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/PixelBuffer.h"

using qv::ColorData;
using qv::Colors;
using qv::platform::ColorMatrixFilter;
using qv::platform::PixelBuffer;

TEST(Colors, screenColours)
{
    struct Case {
        uint32_t value, expected;
        const char* name;
    };
    // Some constants share a value, such as BUTTON_GREEN and TITLE_PAGE_TEXT_GREEN, both 0x61AF45.
    // Each has its own row, so changing one does not silently pass for the other.
    const Case cases[] = {
        {Colors::BUTTON_GREEN, 0x61AF45, "BUTTON_GREEN"},
        {Colors::BUTTON_YELLOW, 0xFAC336, "BUTTON_YELLOW"},
        {Colors::TITLE_PAGE_PARENT_PURPLE, 0x5F4793, "TITLE_PAGE_PARENT_PURPLE"},
        {Colors::TITLE_PAGE_STUDENT_BLUE, 0x375982, "TITLE_PAGE_STUDENT_BLUE"},
        {Colors::TITLE_PAGE_TEXT_GREEN, 0x61AF45, "TITLE_PAGE_TEXT_GREEN"},
        {Colors::TITLE_BUTTON_TEXT_WHITE, 0x030303, "TITLE_BUTTON_TEXT_WHITE"},
        {Colors::STUDENT_PAPER_BACKGROUND, 0x375982, "STUDENT_PAPER_BACKGROUND"},
        {Colors::PARENT_PAPER_BACKGROUND, 0x5F4793, "PARENT_PAPER_BACKGROUND"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(Colors, buttonTints)
{
    struct Case {
        // A reference, so the row reads the shared constant itself and not a copy of it.
        const ColorData& tint;
        int hue, brightness, contrast, saturation;
        const char* name;
    };
    const Case cases[] = {
        {Colors::COLORDATA_LIGHT_GREEN, 66, 75, 0, 0, "LIGHT_GREEN"},
        {Colors::COLORDATA_STUDENT_BUTTON, 215, 30, 0, 0, "STUDENT_BUTTON"},
        {Colors::COLORDATA_PARENT_BUTTON, 255, 0, 0, 0, "PARENT_BUTTON"},
        {Colors::COLORDATA_STUDENT_HEADER_BUTTON, 15, 30, 0, 0, "STUDENT_HEADER_BUTTON"},
        {Colors::COLORDATA_LESSONVIEW_HOME, 226, 40, 0, 6, "LESSONVIEW_HOME"},
        {Colors::COLORDATA_YELLOW_BUTTON, 62, 65, 44, 72, "YELLOW_BUTTON"},
        {Colors::COLORDATA_LIGHT_GREEN_BUTTON, 72, 65, 24, 22, "LIGHT_GREEN_BUTTON"},
        {Colors::COLORDATA_RED_BUTTON, 350, 12, 10, 60, "RED_BUTTON"},
        {Colors::COLORDATA_LIGHT_PURPLE_BUTTON, 255, 60, 0, 0, "LIGHT_PURPLE_BUTTON"},
        {Colors::COLORDATA_GREY_BUTTON, 0, 65, 10, -100, "GREY_BUTTON"},
        {Colors::COLORDATA_ORANGE_BUTTON, 15, 30, 0, 0, "ORANGE_BUTTON"},
    };
    for (const auto& c : cases) {
        // The four parts are compared one by one, so a failure shows which setting differs, not
        // just that the tint does.
        EXPECT_EQ(c.tint.hue(), c.hue) << c.name;
        EXPECT_EQ(c.tint.brightness(), c.brightness) << c.name;
        EXPECT_EQ(c.tint.contrast(), c.contrast) << c.name;
        EXPECT_EQ(c.tint.saturation(), c.saturation) << c.name;
    }
    EXPECT_EQ(Colors::COLORDATA_ORANGE_BUTTON, Colors::COLORDATA_STUDENT_HEADER_BUTTON);
    // Equal in value but separate objects: neither name may become a reference to the other.
    EXPECT_NE(&Colors::COLORDATA_ORANGE_BUTTON, &Colors::COLORDATA_STUDENT_HEADER_BUTTON);
}

TEST(ColorData, filterTurnsHuesAbove180TheOtherWay)
{
    struct Case {
        int hue, adjusted;
    };
    // Hues up to 180 stay as they are and larger ones lose 360, so 350 becomes -10 and 360 becomes
    // 0.
    const Case cases[] = {{0, 0}, {180, 180}, {181, -179}, {350, -10}, {359, -1}, {360, 0}, {-30, -30}};
    // ColorData takes the hue first, while adjustment() takes it last, after brightness, contrast
    // and saturation. The matrices are compared exactly, without a tolerance.
    for (const auto& c : cases)
        EXPECT_EQ(ColorData(c.hue, 12, 10, 60).getFilterData()->matrix(),
                  ColorMatrixFilter::adjustment(12, 10, 60, c.adjusted))
            << c.hue;
    EXPECT_EQ(ColorData().getFilterData()->matrix(), ColorMatrixFilter::identity());
}

TEST(ColorData, theGreyTintGreysFullyAndAnAllZeroTintLeavesColoursAlone)
{
    auto pixels = PixelBuffer::create(2, 1, true, 0);
    // Pixels are written as alpha, red, green, blue: 0xFF3080D0 is opaque with red 0x30, green
    // 0x80 and blue 0xD0. The second pixel is mostly red, so the greying is tried on two very
    // different colours.
    pixels->setPixel32(0, 0, 0xFF3080D0);
    pixels->setPixel32(1, 0, 0xFFD02010);
    Colors::COLORDATA_GREY_BUTTON.getFilterData()->apply(*pixels, 1);
    for (int x = 0; x < 2; ++x) {
        uint32_t p = pixels->getPixel32(x, 0);
        // Red equal to green and green equal to blue make all three equal. This holds for the
        // stored bytes, after the filter's rounding, and the opaque alpha must survive as well.
        EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF) << x;
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << x;
        EXPECT_EQ(p >> 24, 0xFFu);
    }

    auto plain = PixelBuffer::create(1, 1, true, 0);
    plain->setPixel32(0, 0, 0xFF3080D0);
    // The filter works on the buffer in place, so the same pixel is read back and must match to
    // the bit.
    ColorData().getFilterData()->apply(*plain, 1);
    EXPECT_EQ(plain->getPixel32(0, 0), 0xFF3080D0u);
}
