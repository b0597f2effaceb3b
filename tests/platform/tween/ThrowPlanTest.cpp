#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/tween/ThrowPlan.h"

using namespace qv::platform;

namespace {

// The content scroller's settings.
ThrowSettings scrollerDesc(double velocity, double min, double max)
{
    ThrowSettings desc;
    desc.velocity = velocity;
    desc.min = min;
    desc.max = max;
    desc.resistance = 180;
    desc.minDuration = 0.1;
    desc.maxDuration = 1.8;
    desc.overshootTolerance = 0.3;
    return desc;
}

struct Path {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    double secondsAbove = 0; // time spent above `limit`
};

Path sample(const ThrowPlan& plan, double limit = std::numeric_limits<double>::infinity())
{
    Path path;
    const double dt = 0.001;
    for (double t = 0; t <= plan.duration() + dt; t += dt) {
        double v = plan.valueAt(t);
        path.lowest = std::min(path.lowest, v);
        path.highest = std::max(path.highest, v);
        if (v > limit + 1e-9)
            path.secondsAbove += dt;
    }
    return path;
}

TEST(ThrowPlan, unboundedValueCoastsToItsNaturalEndAndLeavesAtTheThrownSpeed)
{
    ThrowSettings desc;
    desc.velocity = -300;
    desc.resistance = 100;
    desc.maxDuration = 10;
    auto plan = ThrowPlan::compute(50, desc, Ease::quadOut);
    EXPECT_DOUBLE_EQ(plan.end, 50 - 300.0 * 300 / 200);
    // With a quadratic ease-out the path is exactly uniform deceleration.
    EXPECT_NEAR(plan.duration(), 3.0, 1e-6);
    EXPECT_NEAR(plan.valueAt(1.0), 50 - 300 * 1.0 + 100 * 1.0 / 2, 1e-9);

    // Any ease-out leaves at the thrown speed; the duration follows from its
    // slope (here 1.39 s, within the limits).
    auto quint = ThrowPlan::compute(0, scrollerDesc(100, -1e6, 1e6), Ease::quintOut);
    const double dt = 1e-4;
    EXPECT_NEAR(quint.valueAt(dt) / dt, 100, 0.5);
    EXPECT_DOUBLE_EQ(quint.end, 100.0 * 100 / 360);
    EXPECT_NEAR(quint.duration(), 5 * quint.end / 100, 1e-6);
}

TEST(ThrowPlan, landsWithinItsBounds)
{
    struct Case {
        double start, velocity, min, max;
    };
    const std::vector<Case> cases = {
        {100, 0, 0, 500},      // still
        {100, 150, 0, 500},    // natural end inside
        {100, 2000, 0, 500},   // past the top
        {400, -2000, 0, 500},  // past the bottom
        {-60, 0, 0, 500},      // dragged below, released still
        {575, 400, 0, 500},    // dragged above, pushed further out
        {575, -100, 0, 500},   // dragged above, drifting back slowly
        {-75, 5000, 0, 500},   // from below the range right across it
        {20, 300, 20, 20},     // a range of one point
        {20, 300, 500, 0},     // bounds the wrong way round
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " v " << c.velocity);
        auto desc = scrollerDesc(c.velocity, c.min, c.max);
        auto plan = ThrowPlan::compute(c.start, desc, Ease::quintOut);
        const double lo = std::min(c.min, c.max);
        const double hi = std::max(c.min, c.max);
        EXPECT_GE(plan.end, lo);
        EXPECT_LE(plan.end, hi);
        EXPECT_EQ(plan.valueAt(plan.duration()), plan.end);
        EXPECT_EQ(plan.valueAt(0), c.start);
        EXPECT_LE(plan.duration(), 1.8);
        if (plan.end != c.start) {
            EXPECT_GE(plan.duration(), 0.1);
        }
    }
}

TEST(ThrowPlan, valueThrownPastABoundEndsOnItAfterAnOvershootWithinTheTolerance)
{
    auto desc = scrollerDesc(600, 0, 500);
    auto plan = ThrowPlan::compute(400, desc, Ease::quintOut);
    EXPECT_EQ(plan.end, 500);
    auto path = sample(plan, 500);
    EXPECT_GT(path.highest, 500);
    EXPECT_LE(path.secondsAbove, 0.3 + 0.002);

    // Without tolerance it lands on the bound and never passes it.
    desc.overshootTolerance = 0;
    auto flat = ThrowPlan::compute(400, desc, Ease::quintOut);
    EXPECT_EQ(flat.end, 500);
    EXPECT_LE(sample(flat).highest, 500);
    EXPECT_GE(flat.duration(), 0.1);
}

TEST(ThrowPlan, durationIsHeldBetweenItsMinimumAndMaximum)
{
    // A nudge would be over in a few milliseconds.
    auto nudge = ThrowPlan::compute(0, scrollerDesc(5, -1000, 1000), Ease::quintOut);
    EXPECT_DOUBLE_EQ(nudge.duration(), 0.1);
    EXPECT_NEAR(nudge.end, 25.0 / 360, 1e-12);

    // A hard flick would brake for longer than the longest throw: it still
    // leaves at the thrown speed and comes to rest within 1.8 s, so it goes
    // as far as a quintic ease-out of 1.8 s at that speed (v x 1.8 / 5), not
    // its whole braking distance in a fraction of the time.
    const double dt = 1e-4;
    struct Case {
        double velocity, resistance;
    };
    for (const Case c : {Case{3000, 10}, Case{-3000, 180}, Case{7200, 180}, Case{400, 180}}) {
        SCOPED_TRACE(testing::Message() << "v " << c.velocity << " r " << c.resistance);
        ThrowSettings desc = scrollerDesc(c.velocity, -1e9, 1e9);
        desc.resistance = c.resistance;
        auto flick = ThrowPlan::compute(0, desc, Ease::quintOut);
        EXPECT_NEAR(flick.duration(), 1.8, 1e-9);
        EXPECT_NEAR(flick.end, c.velocity * 1.8 / 5, std::abs(c.velocity) * 1e-6);
        EXPECT_NEAR(flick.valueAt(dt) / dt, c.velocity, std::abs(c.velocity) * 0.001);
    }

    // Across a long list, the same flick stops on its way rather than at the end.
    auto across = ThrowPlan::compute(0, scrollerDesc(-6000, -70000, 0), Ease::quintOut);
    EXPECT_NEAR(across.end, -6000 * 1.8 / 5, 0.01);
}

TEST(ThrowPlan, stillValueWithinBoundsSettlesAtOnceAndOutsideSettlesOntoTheBound)
{
    auto still = ThrowPlan::compute(120, scrollerDesc(0, 0, 500), Ease::quintOut);
    EXPECT_EQ(still.end, 120);
    EXPECT_EQ(still.duration(), 0);

    auto below = ThrowPlan::compute(-75, scrollerDesc(0, 0, 500), Ease::quintOut);
    EXPECT_EQ(below.end, 0);
    EXPECT_GT(below.duration(), 0.1);
    EXPECT_GE(sample(below).lowest, -75);
}

TEST(ThrowPlan, unusableNumbersFallBackToSafeOnes)
{
    // A release in the same millisecond as the last move.
    auto desc = scrollerDesc(std::numeric_limits<double>::infinity(), 0, 500);
    auto plan = ThrowPlan::compute(100, desc, Ease::quintOut);
    EXPECT_EQ(plan.end, 100);
    EXPECT_EQ(plan.duration(), 0);

    desc = scrollerDesc(100, 0, 500);
    desc.resistance = 0; // would coast forever; the default resistance applies
    plan = ThrowPlan::compute(0, desc, nullptr);
    EXPECT_DOUBLE_EQ(plan.end, 100.0 * 100 / (2 * ThrowSettings{}.resistance));
    EXPECT_TRUE(std::isfinite(plan.duration()));
}

} // namespace
