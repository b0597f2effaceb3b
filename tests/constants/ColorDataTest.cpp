/*
 * Colour settings are turned into filter matrices, which are compared with reference matrices or
 * applied to sample colours by hand. The helpers keep the arithmetic in floating point and
 * unclamped, so small errors are not hidden by rounding to bytes. Together the tests pin down the
 * neutral settings, full greying, the wrapping of hues and the difference between the shared
 * button tints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "constants/ColorData.h"
#include "constants/Colors.h"
#include "platform/display/ColorMatrixFilter.h"

using qv::ColorData;
using qv::Colors;
using Matrix = qv::platform::ColorMatrixFilter::Matrix;
using qv::platform::ColorMatrixFilter;

namespace {

Matrix matrixOf(const ColorData& c)
{
    return c.getFilterData()->matrix();
}

void expectNear(const Matrix& a, const Matrix& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-9) << "entry " << i;
}

// One colour through a matrix, as the filter does it (0..255, unclamped).
std::array<double, 3> through(const Matrix& m, double r, double g, double b)
{
    std::array<double, 3> out{};
    // Each row holds five entries: factors for red, green, blue and alpha, then an offset. Alpha
    // is taken as fully opaque, hence the constant 255.
    for (int row = 0; row < 3; ++row)
        out[row] = m[row * 5] * r + m[row * 5 + 1] * g + m[row * 5 + 2] * b + m[row * 5 + 3] * 255 + m[row * 5 + 4];
    return out;
}

} // namespace

TEST(ColorData, allZeroIsTheIdentity)
{
    expectNear(matrixOf(ColorData()), ColorMatrixFilter::identity());
    expectNear(matrixOf(ColorData(360, 0, 0, 0)), ColorMatrixFilter::identity());
}

TEST(ColorData, saturationMinus100LeavesOnlyGrey)
{
    // The other two settings add brightness, contrast or hue, none of which may bring colour back
    // once saturation is gone.
    for (const ColorData& c : {ColorData(0, 0, 0, -100), Colors::COLORDATA_GREY_BUTTON, ColorData(215, 30, 0, -100)}) {
        Matrix m = matrixOf(c);
        for (auto [r, g, b] : {std::array<double, 3>{255, 0, 0}, {10, 200, 90}, {0, 0, 255}}) {
            auto out = through(m, r, g, b);
            EXPECT_NEAR(out[0], out[1], 1e-9);
            EXPECT_NEAR(out[1], out[2], 1e-9);
        }
        // Entry 18 is 3 * 5 + 3, the share of alpha in the alpha row.
        EXPECT_NEAR(m[18], 1, 1e-12) << "alpha is kept";
    }
    // The grey of a pure red is its luminance share.
    auto red = through(matrixOf(ColorData(0, 0, 0, -100)), 255, 0, 0);
    // With green and blue at 0, only the red weight remains: 255 * 0.3086 is about 78.69.
    EXPECT_NEAR(red[0], 255 * 0.3086, 1e-9);
}

TEST(ColorData, hueAbove180TurnsTheOtherWay)
{
    struct Case {
        int hue;
        double adjustmentHue;
    };
    // Above 180, a full turn of 360 is taken off: 200 becomes -160 and 181 becomes -179. 180
    // itself and negative hues pass unchanged.
    const Case cases[] = {{200, -160}, {180, 180}, {181, -179}, {359, -1}, {360, 0}, {-30, -30}, {15, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hue);
        expectNear(matrixOf(ColorData(c.hue, 30, 0, 0)), ColorMatrixFilter::adjustment(30, 0, 0, c.adjustmentHue));
    }
    // Not a clamp: 200 and 180 differ.
    EXPECT_NE(matrixOf(ColorData(200)), matrixOf(ColorData(180)));
}

TEST(ColorData, theSharedButtonTintsAreDistinct)
{
    const std::vector<ColorData> tints = {
        Colors::COLORDATA_STUDENT_BUTTON,    Colors::COLORDATA_PARENT_BUTTON,  Colors::COLORDATA_STUDENT_HEADER_BUTTON,
        Colors::COLORDATA_RED_BUTTON,        Colors::COLORDATA_LIGHT_GREEN_BUTTON, Colors::COLORDATA_GREY_BUTTON,
        Colors::COLORDATA_LIGHT_PURPLE_BUTTON, Colors::COLORDATA_YELLOW_BUTTON, Colors::COLORDATA_LESSONVIEW_HOME};
    // The designed body colour, dyed by each tint.
    std::set<std::array<long, 3>> seen;
    for (const auto& t : tints) {
        auto out = through(matrixOf(t), 0x33, 0x66, 0xCC);
        std::array<long, 3> rgb{};
        // Clamping and rounding give the bytes a screen would show, so tints that differ only
        // outside that range count as equal.
        for (int i = 0; i < 3; ++i)
            rgb[i] = std::lround(std::clamp(out[i], 0.0, 255.0));
        seen.insert(rgb);
    }
    // A set drops duplicates, so two tints with the same visible result would make it smaller than
    // the list.
    EXPECT_EQ(seen.size(), tints.size());
}
