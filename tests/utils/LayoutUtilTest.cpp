/*
 * Checks the arithmetic that places and scales things on a 960 by 550 design stage. The ratios and
 * the application size come from a source that can be swapped, so a test fills in its own numbers,
 * calls LayoutUtil and compares. Centre points and offsets come out as whole numbers, whereas
 * centerObject keeps halves. The source is shared by the whole program, which is why the fixture
 * puts the defaults back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "platform/display/Shape.h"
#include "utils/LayoutUtil.h"

using qv::LayoutUtil;
using namespace qv::platform;

namespace {

// Sources that the view manager and the application object fill later;
// each test starts and ends with the defaults.
struct LayoutUtilTest : ::testing::Test {
    // Answers with whatever the fixture last stored, so a test can change the numbers between two
    // calls.
    struct FixedSources : LayoutUtil::Sources {
        LayoutUtil::Ratios fixedRatios;
        LayoutUtil::Size fixedSize{960, 550};
        LayoutUtil::Ratios ratios() override { return fixedRatios; }
        LayoutUtil::Size appSize() override { return fixedSize; }
    };
    std::shared_ptr<FixedSources> sources = std::make_shared<FixedSources>();

    // Changes the one shared source and fills it in again, which also works after a test has put
    // the defaults back.
    void useRatios(LayoutUtil::Ratios ratios)
    {
        sources->fixedRatios = ratios;
        LayoutUtil::sources().fill(sources);
    }
    void useAppSize(LayoutUtil::Size size)
    {
        sources->fixedSize = size;
        LayoutUtil::sources().fill(sources);
    }
    // Without this the next test would start with the ratios and size of this one.
    void TearDown() override { LayoutUtil::sources().fill(nullptr); }

    // Gives a shape whose measured size is exactly width by height, with its corner at its own
    // origin.
    static std::shared_ptr<Shape> box(double width, double height)
    {
        auto shape = std::make_shared<Shape>();
        shape->drawing().beginFill(0);
        shape->drawing().drawRect(0, 0, width, height);
        return shape;
    }
};

} // namespace

TEST_F(LayoutUtilTest, centerPointInTheDesignStage)
{
    struct Case {
        double ratio;
        Rect rect;
        Point corner;
    };
    // The size is multiplied by the ratio and rounded, taken from 960 by 550, then halved and
    // rounded down. For 301 by 201 at 0.5: 150.5 and 100.5 round to 151 and 101, which leaves 809
    // and 449, and half of these is 404 and 224.
    const Case cases[] = {
        {1, {0, 0, 300, 200}, {330, 175}},
        {1, {0, 0, 301, 201}, {329, 174}},
        {1, {50, 60, 300, 200}, {330, 175}}, // only the size counts
        {1, {0, 0, 960, 550}, {0, 0}},
        {1, {0, 0, 1000, 600}, {-20, -25}},
        {1, {0, 0, 1001, 551}, {-21, -1}},   // halving rounds down below 0 too
        {1, {0, 0, 300.5, 199.5}, {329, 175}}, // halves round up
        {0.5, {0, 0, 300, 200}, {405, 225}},
        {0.5, {0, 0, 301, 201}, {404, 224}},
        {2, {0, 0, 480, 275}, {0, 0}},
    };
    for (const auto& c : cases) {
        useRatios({c.ratio, 1, 1});
        EXPECT_EQ(LayoutUtil::getCenterPoint(c.rect), c.corner)
            << c.rect.width << "x" << c.rect.height << " at " << c.ratio;
    }
}

TEST_F(LayoutUtilTest, offsetsAndCentresOfLengths)
{
    // Half of 960 - 961 is -0.5, which goes down to -1; cutting toward zero would give 0.
    EXPECT_EQ(LayoutUtil::getHorizontalCenter(961), -1);
    EXPECT_EQ(LayoutUtil::getHorizontalCenter(960), 0);
    EXPECT_EQ(LayoutUtil::getHorizontalCenter(101), 429);
    EXPECT_EQ(LayoutUtil::getVerticalCenter(550), 0);
    EXPECT_EQ(LayoutUtil::getVerticalCenter(553), -2);
    // 100.5 rounds up to 101 and leaves 859; below, 50.49 rounds down to 50 and leaves 500.
    EXPECT_EQ(LayoutUtil::getWidthOffset(100.5), 859);
    EXPECT_EQ(LayoutUtil::getHeightOffset(50.49), 500);
    // A length that is no number counts as nothing rather than as an undefined integer.
    EXPECT_EQ(LayoutUtil::getWidthOffset(std::numeric_limits<double>::quiet_NaN()), 960);

    // The ratio is read at every call.
    useRatios({0.5, 1, 1});
    EXPECT_EQ(LayoutUtil::getWidthOffset(100), 910);
    EXPECT_EQ(LayoutUtil::getVerticalCenter(100), 250);
}

// The content takes the first ratio on both axes; the background takes the second across and the
// third down, so it may be stretched.
TEST_F(LayoutUtilTest, scaleContentAndScaleBGReadTheRatios)
{
    auto content = box(10, 10);
    auto background = box(10, 10);
    LayoutUtil::scaleContent(*content);
    LayoutUtil::scaleBG(background.get());
    EXPECT_EQ(content->scaleX(), 1);
    EXPECT_EQ(background->scaleY(), 1);

    useRatios({0.75, 1.5, 1.25});
    LayoutUtil::scaleContent(*content);
    LayoutUtil::scaleBG(background.get());
    EXPECT_EQ(content->scaleX(), 0.75);
    EXPECT_EQ(content->scaleY(), 0.75);
    EXPECT_EQ(background->scaleX(), 1.5);
    EXPECT_EQ(background->scaleY(), 1.25);
    // No background is accepted and does nothing.
    LayoutUtil::scaleBG(nullptr);
}

TEST_F(LayoutUtilTest, centerObjectInTheApplicationsSize)
{
    struct Case {
        double appWidth, appHeight;
        double width, height, scale;
        Point at;
    };
    // The measured size already holds the scale and is multiplied by it once more.
    const Case cases[] = {
        {960, 550, 50, 25, 2, {380, 225}},
        {960, 550, 100, 50, 1, {430, 250}},
        {1024, 768, 101, 51, 1, {461.5, 358.5}},
        {800, 600, 1000, 700, 1, {-100, -50}},
    };
    // In the first row, 50 by 25 at scale 2 measures 100 by 50 and counts as 200 by 100, so x is
    // (960 - 200) / 2 = 380. The third row shows that halves stay: (1024 - 101) / 2 = 461.5.
    for (const auto& c : cases) {
        useAppSize({c.appWidth, c.appHeight});
        auto item = box(c.width, c.height);
        item->setScale(c.scale);
        LayoutUtil::centerObject(*item);
        EXPECT_EQ((Point{item->x(), item->y()}), c.at) << c.appWidth << "x" << c.appHeight;
    }

    // With the default size back, the third argument is measured in place of the item: (960 - 200)
    // / 2 = 380 and (550 - 150) / 2 = 200.
    LayoutUtil::sources().fill(nullptr);
    auto item = box(100, 50);
    auto sizeSource = box(200, 150);
    LayoutUtil::centerObject(*item, true, sizeSource.get());
    EXPECT_EQ((Point{item->x(), item->y()}), (Point{380, 200}));

    item->moveTo(7, 9);
    // With false the item stays where it was put.
    LayoutUtil::centerObject(*item, false);
    EXPECT_EQ((Point{item->x(), item->y()}), (Point{7, 9}));
}
