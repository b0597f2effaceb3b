#pragma once

namespace qv::platform {

// Ease curves: pure functions of a tween's progress t in [0, 1], each with
// f(0) = 0 and f(1) = 1 exactly (back and elastic leave [0, 1] in between).
// An out curve is its in curve mirrored; in-out runs the in curve over the
// first half and the out curve over the second. Input outside [0, 1] is held
// to the nearer end.
class Ease {
public:
    using Fn = double (*)(double);

    enum class Family { Linear, Quad, Cubic, Quart, Quint, Strong = Quint, Sine, Expo, Circ, Back, Bounce, Elastic };
    enum class Mode { In, Out, InOut };

    static Fn get(Family family, Mode mode);

    static constexpr double backOvershoot = 1.70158;
    static constexpr double elasticAmplitude = 1.0;
    static constexpr double elasticPeriod = 0.3;

    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);

    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);

    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);

    // Quint is also known as "strong".
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);

    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);

    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);

    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);

    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);

    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);

    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);
};

} // namespace qv::platform
