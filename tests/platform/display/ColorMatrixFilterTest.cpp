/*
 * Checks the colour matrices made by adjustment and concat by sending sample colours through them
 * and comparing the resulting channels, mostly by relation and not by exact value.
 */
#include <gtest/gtest.h>

#include "platform/display/ColorMatrixFilter.h"

using namespace qv::platform;

namespace {

// The colour a matrix gives for an opaque colour, channels 0..255.
std::array<double, 3> through(const ColorMatrixFilter::Matrix& m, double r, double g, double b)
{
    // Rows are five entries long: factors for red, green, blue and alpha, then an offset in
    // channel units. Alpha counts as 255, and results are not clamped, so they may leave 0..255.
    std::array<double, 3> out;
    for (int row = 0; row < 3; ++row)
        out[row] = m[row * 5] * r + m[row * 5 + 1] * g + m[row * 5 + 2] * b + m[row * 5 + 3] * 255 + m[row * 5 + 4];
    return out;
}

TEST(ColorAdjustment, allZeroIsTheIdentity)
{
    EXPECT_EQ(ColorMatrixFilter::adjustment(0, 0, 0, 0), ColorMatrixFilter::identity());
}

TEST(ColorAdjustment, eachValueMovesColoursTheWayItSays)
{
    // With no saturation left the three channels must agree, whatever grey they settle on.
    auto grey = through(ColorMatrixFilter::adjustment(0, 0, -100, 0), 200, 30, 90);
    EXPECT_NEAR(grey[0], grey[1], 1e-9);
    EXPECT_NEAR(grey[1], grey[2], 1e-9);

    auto brighter = through(ColorMatrixFilter::adjustment(50, 0, 0, 0), 100, 100, 100);
    EXPECT_GT(brighter[0], 100);

    auto flat = through(ColorMatrixFilter::adjustment(0, -100, 0, 0), 250, 10, 128);
    EXPECT_NEAR(flat[0], flat[1], 1e-9); // no contrast left

    // The channels start 100 apart, so a wider gap means more saturation.
    auto vivid = through(ColorMatrixFilter::adjustment(0, 0, 100, 0), 200, 100, 100);
    EXPECT_GT(vivid[0] - vivid[1], 100);

    // A third of a turn takes red most of the way to green.
    auto turned = through(ColorMatrixFilter::adjustment(0, 0, 0, 120), 255, 0, 0);
    EXPECT_GT(turned[1], turned[0]);
    EXPECT_GT(turned[1], turned[2]);

    // Different tints give different colours.
    auto a = through(ColorMatrixFilter::adjustment(30, 0, 0, -145), 128, 64, 64);
    auto b = through(ColorMatrixFilter::adjustment(0, 0, 0, -105), 128, 64, 64);
    EXPECT_NE(a, b);
}

TEST(ColorAdjustment, concatAppliesTheRightMatrixFirst)
{
    ColorMatrixFilter::Matrix addRed = ColorMatrixFilter::identity();
    addRed[4] = 10;
    ColorMatrixFilter::Matrix doubleRed = ColorMatrixFilter::identity();
    doubleRed[0] = 2;
    auto m = ColorMatrixFilter::concat(doubleRed, addRed); // add, then double
    // Adding first gives (5 + 10) * 2 = 30; the other order would give 5 * 2 + 10 = 20.
    EXPECT_DOUBLE_EQ(through(m, 5, 0, 0)[0], 30);
}

} // namespace
