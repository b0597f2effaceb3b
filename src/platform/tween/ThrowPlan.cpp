#include "platform/tween/ThrowPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qv::platform {

namespace {

double boundOr(const std::optional<double>& bound, double fallback)
{
    return bound && !std::isnan(*bound) ? *bound : fallback;
}

// Slope of the ease at its start (one Richardson step on f(h) / h).
double startSlope(Ease::Fn ease)
{
    constexpr double h = 1e-4;
    return 2 * ease(h) / h - ease(2 * h) / (2 * h);
}

double slopeAt(Ease::Fn ease, double u)
{
    constexpr double h = 1e-6;
    const double a = std::max(0.0, u - h);
    const double b = std::min(1.0, u + h);
    return (ease(b) - ease(a)) / (b - a);
}

// The progress at which a rising ease first reaches q, 0 < q < 1.
double progressAt(Ease::Fn ease, double q)
{
    double lo = 0;
    double hi = 1;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (ease(mid) < q ? lo : hi) = mid;
    }
    return hi;
}

} // namespace

ThrowPlan ThrowPlan::compute(double start, const ThrowSettings& desc, Ease::Fn ease)
{
    ThrowPlan plan;
    plan.start = plan.end = start;
    if (!ease)
        ease = Ease::quadOut;

    constexpr double inf = std::numeric_limits<double>::infinity();
    // A release in the same millisecond as the last move can give an infinite
    // velocity; such a throw does not move rather than fly off.
    const double v = std::isfinite(desc.velocity) ? desc.velocity : 0;
    const double r = std::isfinite(desc.resistance) && desc.resistance > 0 ? desc.resistance : ThrowSettings{}.resistance;
    const double tolerance = desc.overshootTolerance > 0 ? desc.overshootTolerance : 0;
    double lo = boundOr(desc.min, -inf);
    double hi = boundOr(desc.max, inf);
    if (lo > hi)
        std::swap(lo, hi);

    // An ease with an unbounded or flat start is kept within reason.
    const double slope = std::clamp(startSlope(ease), 1.0, 10.0);
    const double speed = std::abs(v);
    const double dir = v > 0 ? 1 : v < 0 ? -1 : 0;
    // The value leaves at the thrown speed and stops within the longest
    // throw: a hard flick coasts only as far as its ease carries it in that
    // time, rather than the whole braking distance squeezed into it.
    const double minD = desc.minDuration > 0 ? desc.minDuration : 0;
    const double maxD = desc.maxDuration > minD ? desc.maxDuration : minD;
    const double longest = maxD > 0 ? maxD : inf;
    const double natural = start + dir * std::min(speed * speed / (2 * r), speed * longest / slope);

    auto add = [&](double from, double to, double duration, Ease::Fn fn, double reach = 1) {
        if (duration > 0 && from != to)
            plan.segments.push_back({from, to, duration, fn, reach});
    };
    // Runs on from `at` at speed vb, braked to turn within half the
    // tolerance; gives the turning point and the time it took.
    auto overshoot = [&](double at, double vb, double side) -> std::pair<double, double> {
        if (!(vb > 0) || tolerance <= 0)
            return {at, 0};
        const double brake = std::max(r, vb / (tolerance / 2));
        const double t = vb / brake;
        const double peak = at + side * vb * vb / (2 * brake);
        add(at, peak, t, Ease::quadOut); // uniform braking, leaving at vb
        return {peak, t};
    };

    if (natural >= lo && natural <= hi) {
        plan.end = natural;
        if (speed > 0)
            add(start, natural, slope * std::abs(natural - start) / speed, ease);
    } else {
        const double side = natural > hi ? 1 : -1;
        const double bound = side > 0 ? hi : lo;
        const double ahead = (bound - start) * side;
        plan.end = bound;
        if (ahead > 0 && tolerance <= 0) {
            add(start, bound, slope * ahead / speed, ease);
        } else if (ahead > 0) {
            const double travel = std::abs(natural - start);
            const double runTime = slope * travel / speed;
            const double reach = progressAt(ease, ahead / travel);
            add(start, natural, runTime * reach, ease, reach);
            const double vb = travel * slopeAt(ease, reach) / runTime;
            const auto [peak, t] = overshoot(bound, vb, side);
            add(peak, bound, t, Ease::sineInOut); // back as quickly as it went out
        } else {
            const double from = dir == side ? overshoot(start, speed, side).first : start;
            add(from, bound, std::sqrt(2 * std::abs(from - bound) / r), Ease::sineInOut);
        }
    }

    const double total = plan.duration();
    if (total > 0) {
        const double k = std::clamp(total, minD, maxD) / total;
        for (auto& s : plan.segments)
            s.duration *= k;
    }
    return plan;
}

double ThrowPlan::duration() const
{
    double total = 0;
    for (auto& s : segments)
        total += s.duration;
    return total;
}

double ThrowPlan::valueAt(double seconds) const
{
    if (seconds >= duration())
        return end;
    if (!(seconds > 0))
        return start;
    for (auto& s : segments) {
        if (seconds < s.duration)
            return s.from + (s.to - s.from) * s.ease(seconds / s.duration * s.reach);
        seconds -= s.duration;
    }
    return end;
}

} // namespace qv::platform
