/*
 * Supplies easing curves as stateless functions and looks them up by family and mode. Each family
 * has one raw in curve, which three templates turn into the in, out and in-out forms while pinning
 * both ends. The public functions are thin instantiations of those templates, and the lookup
 * returns plain pointers to them, so a caller can keep one without owning anything.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace qv::platform {

namespace {

using Curve = double (*)(double);

// Every curve is written once as its in form (bounce as its out form) for t
// strictly inside (0, 1); the ends are pinned here so they are exact.
template <Curve in>
double asIn(double t)
{
    // Written as a negation so that NaN, for which every comparison is false, also gives 0 instead
    // of reaching the curve.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return in(t);
}

template <Curve in>
double asOut(double t)
{
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    // Turns the in curve by half a turn about (0.5, 0.5): for quad, t = 0.25 gives 1 - 0.75 * 0.75
    // = 0.4375.
    return 1 - in(1 - t);
}

template <Curve in>
double asInOut(double t)
{
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    // Each half runs the in curve at double speed and half height. For quad, 0.25 gives 0.5 * 0.5
    // / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. The halves meet at 0.5 because the raw curve
    // reaches 1 at its end.
    return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

double quad(double t) { return t * t; }
double cubic(double t) { return t * t * t; }
double quart(double t) { return t * t * t * t; }
double quint(double t) { return t * t * t * t * t; }
double sine(double t) { return 1 - std::cos(t * std::numbers::pi / 2); }
// Near t = 0 this tends to 2^-10, about 0.001, not 0, so the start relies on the pinning in the
// templates.
double expo(double t) { return std::pow(2.0, 10 * (t - 1)); }
double circ(double t) { return 1 - std::sqrt(1 - t * t); }

// Negative while t is below s / (s + 1), about 0.63, with a lowest value of about -0.1; that dip
// is the pull back before the move.
double back(double t)
{
    const double s = Ease::backOvershoot;
    return t * t * ((s + 1) * t - s);
}

// Four parabolas share the factor 7.5625, which is 2.75 squared. The first rises to 1 at t = 1 /
// 2.75; each later one is shifted to its own centre and lifted so that it starts again from 1. The
// second, for example, is 0.5 / 2.75 from its centre at either end, giving 0.25 + 0.75 = 1.
// Changing one constant alone breaks a join.
double bounceOutCurve(double t)
{
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// The templates expect an in form, so the curve is mirrored here; asOut mirrors it back.
double bounce(double t) { return 1 - bounceOutCurve(1 - t); }

double elastic(double t)
{
    // With amplitude 1 the phase shift is a quarter period.
    const double a = Ease::elasticAmplitude;
    const double p = Ease::elasticPeriod;
    // asin needs an amplitude of at least 1. With the present constants s is 0.3 / 4 = 0.075,
    // which makes the sine -1 at t = 1, so the curve ends at 1.
    const double s = p / (2 * std::numbers::pi) * std::asin(1 / a);
    const double u = t - 1;
    return -(a * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * std::numbers::pi / p));
}

} // namespace

double Ease::linear(double t) { return t <= 0 ? 0 : t >= 1 ? 1 : t; }

double Ease::quadIn(double t) { return asIn<quad>(t); }
double Ease::quadOut(double t) { return asOut<quad>(t); }
double Ease::quadInOut(double t) { return asInOut<quad>(t); }

double Ease::cubicIn(double t) { return asIn<cubic>(t); }
double Ease::cubicOut(double t) { return asOut<cubic>(t); }
double Ease::cubicInOut(double t) { return asInOut<cubic>(t); }

double Ease::quartIn(double t) { return asIn<quart>(t); }
double Ease::quartOut(double t) { return asOut<quart>(t); }
double Ease::quartInOut(double t) { return asInOut<quart>(t); }

double Ease::quintIn(double t) { return asIn<quint>(t); }
double Ease::quintOut(double t) { return asOut<quint>(t); }
double Ease::quintInOut(double t) { return asInOut<quint>(t); }

double Ease::sineIn(double t) { return asIn<sine>(t); }
double Ease::sineOut(double t) { return asOut<sine>(t); }
double Ease::sineInOut(double t) { return asInOut<sine>(t); }

double Ease::expoIn(double t) { return asIn<expo>(t); }
double Ease::expoOut(double t) { return asOut<expo>(t); }
double Ease::expoInOut(double t) { return asInOut<expo>(t); }

double Ease::circIn(double t) { return asIn<circ>(t); }
double Ease::circOut(double t) { return asOut<circ>(t); }
double Ease::circInOut(double t) { return asInOut<circ>(t); }

double Ease::backIn(double t) { return asIn<back>(t); }
double Ease::backOut(double t) { return asOut<back>(t); }
double Ease::backInOut(double t) { return asInOut<back>(t); }

double Ease::bounceIn(double t) { return asIn<bounce>(t); }
double Ease::bounceOut(double t) { return asOut<bounce>(t); }
double Ease::bounceInOut(double t) { return asInOut<bounce>(t); }

double Ease::elasticIn(double t) { return asIn<elastic>(t); }
double Ease::elasticOut(double t) { return asOut<elastic>(t); }
double Ease::elasticInOut(double t) { return asInOut<elastic>(t); }

Ease::Fn Ease::get(Family family, Mode mode)
{
    struct Row {
        Fn in, out, inOut;
    };
    // The three pointers have the same type, so a row listed in the wrong order would still
    // compile; keep to in, out, in-out.
    auto pick = [mode](Row row) { return mode == Mode::In ? row.in : mode == Mode::Out ? row.out : row.inOut; };
    switch (family) {
    case Family::Linear:
        return linear;
    case Family::Quad:
        return pick({quadIn, quadOut, quadInOut});
    case Family::Cubic:
        return pick({cubicIn, cubicOut, cubicInOut});
    case Family::Quart:
        return pick({quartIn, quartOut, quartInOut});
    // Strong has the same enumerator value as Quint and lands here; a case of its own would be a
    // duplicate label.
    case Family::Quint:
        return pick({quintIn, quintOut, quintInOut});
    case Family::Sine:
        return pick({sineIn, sineOut, sineInOut});
    case Family::Expo:
        return pick({expoIn, expoOut, expoInOut});
    case Family::Circ:
        return pick({circIn, circOut, circInOut});
    case Family::Back:
        return pick({backIn, backOut, backInOut});
    case Family::Bounce:
        return pick({bounceIn, bounceOut, bounceInOut});
    case Family::Elastic:
        return pick({elasticIn, elasticOut, elasticInOut});
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return linear;
}

} // namespace qv::platform
