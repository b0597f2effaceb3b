/*
 * Checks how StageFit scales and centres the 960 by 550 design stage in a window, and how it
 * converts between stage and window positions. Window sizes go in as pixels, while the offsets and
 * fitted sizes come out in points, that is pixels divided by the system scale.
 */
#include <gtest/gtest.h>

#include "platform/shell/StageFit.h"

using namespace qv::platform;

TEST(StageFit, fitsTheDesignStageWholeAndCentred)
{
    struct Case {
        double pixelW, pixelH, systemScale;
        double scale, x, y, fittedW, fittedH;
    } cases[] = {
        {960, 550, 1, 1, 0, 0, 960, 550},
        // 960 by 540 points: the height decides; bands left and right.
        {1920, 1080, 2, 540.0 / 550, (960 - 960 * 540.0 / 550) / 2, 0, 942.5454545454545, 540},
        // Taller than the design: the width decides; bands above and below.
        {1024, 768, 1, 1024.0 / 960, 0, 90.66666666666667, 1024, 586.6666666666667},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixelW) + "x" + std::to_string(c.pixelH));
        StageFit fit = StageFit::compute(c.pixelW, c.pixelH, c.systemScale);
        EXPECT_NEAR(fit.scale, c.scale, 1e-9);
        EXPECT_NEAR(fit.x, c.x, 1e-9);
        EXPECT_NEAR(fit.y, c.y, 1e-9);
        EXPECT_NEAR(fit.fittedWidth(), c.fittedW, 1e-9);
        EXPECT_NEAR(fit.fittedHeight(), c.fittedH, 1e-9);
    }
    // The same case as plain numbers: 540 / 550 gives the scale, and half of 960 - 942.545 gives
    // the band.
    EXPECT_NEAR(StageFit::compute(1920, 1080, 2).x, 8.727272727272727, 1e-9);
    EXPECT_NEAR(StageFit::compute(1920, 1080, 2).scale, 0.9818181818181818, 1e-9);
}

TEST(StageFit, mapsStageCornersOntoWindowPixelsAndBack)
{
    StageFit fit = StageFit::compute(1920, 1080, 2);
    Matrix m = fit.toPixels();
    Point topLeft = m.apply({0, 0});
    Point bottomRight = m.apply({960, 550});
    // The band of 8.727 points is twice as many pixels at system scale 2.
    EXPECT_NEAR(topLeft.x, 2 * 8.727272727272727, 1e-9);
    EXPECT_NEAR(topLeft.y, 0, 1e-9);
    EXPECT_NEAR(bottomRight.x, 1920 - 2 * 8.727272727272727, 1e-9);
    EXPECT_NEAR(bottomRight.y, 1080, 1e-9);
    Point back = fit.pixelsToStage(bottomRight);
    EXPECT_NEAR(back.x, 960, 1e-9);
    EXPECT_NEAR(back.y, 550, 1e-9);
}

TEST(StageFit, emptyWindowKeepsAUsableFit)
{
    // A size and system scale of zero must not end in a division by zero or a zero scale.
    StageFit fit = StageFit::compute(0, 0, 0);
    EXPECT_EQ(fit.scale, 1);
    EXPECT_EQ(fit.x, 0);
    EXPECT_EQ(fit.y, 0);
}
