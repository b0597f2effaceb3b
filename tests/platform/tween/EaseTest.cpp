/*
 * Checks the easing curves against a table of known points and against the symmetries that link
 * their in, out and in-out forms. Each row pairs a family and mode with its function, so the same
 * table drives both the value checks and the lookup through Ease::get(). The remaining tests need
 * no table: they compare modes with one another and look at which curves go outside the range from
 * 0 to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

using namespace qv::platform;

namespace {

using Family = Ease::Family;
using Mode = Ease::Mode;

// One row of the table: the key that Ease::get() takes, the function it must return, and one
// sample that tells this curve from its neighbours.
struct Curve {
    const char* name;
    Family family;
    Mode mode;
    Ease::Fn fn;
    double t;        // a characteristic point
    double expected; // the curve's value there
};

// The sine of 45 degrees, which a sine curve reaches halfway through its quarter wave.
const double halfRoot2 = std::numbers::sqrt2 / 2;
// The back curve t * t * ((s + 1) * t - s) at t = 0.5 with s = 1.70158, about -0.0877. It is
// negative because the curve is still drawing back.
const double backAtHalf = 0.25 * (2.70158 * 0.5 - 1.70158);
// The decay 2^(-10t) at t = 0.15 is 2^-1.5, and the sine is at its crest there, which gives about
// 1.354.
const double elasticPeak = 1 + std::pow(2.0, -1.5); // out curve at half its period

const std::vector<Curve> curves = {
    {"linear", Family::Linear, Mode::In, Ease::linear, 0.3, 0.3},
    {"quadIn", Family::Quad, Mode::In, Ease::quadIn, 0.5, 0.25},
    {"quadOut", Family::Quad, Mode::Out, Ease::quadOut, 0.5, 0.75},
    {"quadInOut", Family::Quad, Mode::InOut, Ease::quadInOut, 0.25, 0.125},
    {"cubicIn", Family::Cubic, Mode::In, Ease::cubicIn, 0.5, 0.125},
    {"cubicOut", Family::Cubic, Mode::Out, Ease::cubicOut, 0.5, 0.875},
    {"cubicInOut", Family::Cubic, Mode::InOut, Ease::cubicInOut, 0.25, 0.0625},
    {"quartIn", Family::Quart, Mode::In, Ease::quartIn, 0.5, 0.0625},
    {"quartOut", Family::Quart, Mode::Out, Ease::quartOut, 0.5, 0.9375},
    {"quartInOut", Family::Quart, Mode::InOut, Ease::quartInOut, 0.25, 0.03125},
    {"quintIn", Family::Quint, Mode::In, Ease::quintIn, 0.5, 0.03125},
    {"quintOut", Family::Quint, Mode::Out, Ease::quintOut, 0.5, 0.96875},
    {"quintInOut", Family::Quint, Mode::InOut, Ease::quintInOut, 0.25, 0.015625},
    {"sineIn", Family::Sine, Mode::In, Ease::sineIn, 0.5, 1 - halfRoot2},
    {"sineOut", Family::Sine, Mode::Out, Ease::sineOut, 0.5, halfRoot2},
    {"sineInOut", Family::Sine, Mode::InOut, Ease::sineInOut, 0.25, (1 - halfRoot2) / 2},
    {"expoIn", Family::Expo, Mode::In, Ease::expoIn, 0.5, 0.03125},
    {"expoOut", Family::Expo, Mode::Out, Ease::expoOut, 0.5, 0.96875},
    {"expoInOut", Family::Expo, Mode::InOut, Ease::expoInOut, 0.25, 0.015625},
    {"circIn", Family::Circ, Mode::In, Ease::circIn, 0.5, 1 - std::sqrt(0.75)},
    {"circOut", Family::Circ, Mode::Out, Ease::circOut, 0.5, std::sqrt(0.75)},
    {"circInOut", Family::Circ, Mode::InOut, Ease::circInOut, 0.25, (1 - std::sqrt(0.75)) / 2},
    {"backIn", Family::Back, Mode::In, Ease::backIn, 0.5, backAtHalf},
    {"backOut", Family::Back, Mode::Out, Ease::backOut, 0.5, 1 - backAtHalf},
    {"backInOut", Family::Back, Mode::InOut, Ease::backInOut, 0.25, backAtHalf / 2},
    {"bounceIn", Family::Bounce, Mode::In, Ease::bounceIn, 0.5, 0.234375},
    {"bounceOut", Family::Bounce, Mode::Out, Ease::bounceOut, 0.5, 0.765625},
    {"bounceInOut", Family::Bounce, Mode::InOut, Ease::bounceInOut, 0.25, 0.1171875},
    {"elasticIn", Family::Elastic, Mode::In, Ease::elasticIn, 0.85, 1 - elasticPeak},
    {"elasticOut", Family::Elastic, Mode::Out, Ease::elasticOut, 0.15, elasticPeak},
    {"elasticInOut", Family::Elastic, Mode::InOut, Ease::elasticInOut, 0.575, (1 + elasticPeak) / 2},
};

TEST(Ease, everyCurveStartsAtZeroEndsAtOneAndPassesItsCharacteristicPoint)
{
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        // The ends are compared exactly, without tolerance. A bare 2^(10(t - 1)) would give about
        // 0.001 at 0, so the exponential curves have to land on their ends precisely.
        EXPECT_EQ(c.fn(0), 0.0);
        EXPECT_EQ(c.fn(1), 1.0);
        EXPECT_NEAR(c.fn(c.t), c.expected, 1e-12);
        // Out of range input is held to the ends.
        EXPECT_EQ(c.fn(-0.5), 0.0);
        // Without the limit a curve would run on: quadIn at 1.5 would give 2.25.
        EXPECT_EQ(c.fn(1.5), 1.0);
    }
}

TEST(Ease, getMapsEveryFamilyAndModeToItsCurve)
{
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        // Linear has a single row but must return the same function for all three modes.
        if (c.family == Family::Linear) {
            for (auto mode : {Mode::In, Mode::Out, Mode::InOut})
                EXPECT_EQ(Ease::get(Family::Linear, mode), Ease::linear);
            continue;
        }
        EXPECT_EQ(Ease::get(c.family, c.mode), c.fn);
    }
    // Strong has no row of its own; its out mode shares the quint curve.
    EXPECT_EQ(Ease::get(Family::Strong, Mode::Out), Ease::quintOut);
}

TEST(Ease, outMirrorsInAndInOutIsSymmetricAboutTheMiddle)
{
    // Linear is left out because its modes are one function, which the lookup test covers.
    for (auto family : {Family::Quad, Family::Cubic, Family::Quart, Family::Quint, Family::Sine, Family::Expo,
             Family::Circ, Family::Back, Family::Bounce, Family::Elastic}) {
        SCOPED_TRACE(static_cast<int>(family));
        auto in = Ease::get(family, Mode::In);
        auto out = Ease::get(family, Mode::Out);
        auto inOut = Ease::get(family, Mode::InOut);
        EXPECT_NEAR(inOut(0.5), 0.5, 1e-12);
        // Samples run from 0.05 to 0.95, which leaves the ends and the middle to the exact checks
        // elsewhere.
        for (double t = 0.05; t < 1; t += 0.1) {
            // For quad at t = 0.25, out gives 0.4375, which is 1 - 0.75 * 0.75.
            EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-12) << "t=" << t;
            EXPECT_NEAR(inOut(t), 1 - inOut(1 - t), 1e-12) << "t=" << t;
        }
    }
}

TEST(Ease, backAndElasticLeaveTheUnitRangeWhereTheyShould)
{
    // Here the back curve gives 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046; backOut at 0.8 is
    // its mirror, about 1.046.
    EXPECT_LT(Ease::backIn(0.2), 0.0);  // draws back before it goes
    EXPECT_GT(Ease::backOut(0.8), 1.0); // passes the end and returns
    double elasticMax = 0;
    double bounceMax = 0;
    // Steps of 0.01 pass close enough to the elastic crest at 0.15 to find a maximum above 1.3.
    for (double t = 0; t <= 1; t += 0.01) {
        elasticMax = std::max(elasticMax, Ease::elasticOut(t));
        bounceMax = std::max(bounceMax, Ease::bounceOut(t));
    }
    EXPECT_GT(elasticMax, 1.3);
    EXPECT_LE(bounceMax, 1.0); // a bounce touches the end, never passes it
    // The first touch falls at 1 / 2.75, about 0.364, between two samples of the loop, so it is
    // checked on its own.
    EXPECT_NEAR(Ease::bounceOut(1 / 2.75), 1.0, 1e-12);
}

} // namespace
