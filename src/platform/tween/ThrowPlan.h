#pragma once

#include <optional>
#include <vector>

#include "platform/tween/Ease.h"

namespace qv::platform {

// How a flicked value is thrown: its start velocity, the range it must end in
// and how hard it is braked.
struct ThrowSettings {
    double velocity = 0;                // units per second, signed
    std::optional<double> min = {};     // bounds; swapped when given the wrong way round
    std::optional<double> max = {};
    double resistance = 100;            // deceleration, units per second squared; <= 0 means the default
    double minDuration = 0.2;           // seconds, for any throw that moves
    double maxDuration = 3;
    double overshootTolerance = 1;      // seconds the value may spend past a bound, out and back
};

// The path of one thrown value over time, worked out once when the throw
// starts.
// - Unbounded, the value coasts to v^2 / 2r in the direction of v, along the
//   throw's ease, timed so that it leaves at the thrown speed; when that run
//   would outlast maxDuration it stops sooner: the run of maxDuration that
//   leaves at the thrown speed (v x maxDuration / the ease's start slope).
// - Heading past a bound, it follows the same run until it meets the bound,
//   then runs past it braked hard enough to be back within the overshoot
//   tolerance, and returns onto the bound. With no tolerance it instead eases
//   onto the bound and never passes it.
// - Starting outside its bounds, it settles back onto the bound it is nearer
//   in its direction of travel (a push further out runs on briefly first).
// The whole is then stretched or squeezed into [minDuration, maxDuration]. A
// value that does not move (velocity 0 within bounds) has duration 0.
struct ThrowPlan {
    struct Segment {
        double from = 0;
        double to = 0;
        double duration = 0;
        Ease::Fn ease = Ease::linear;
        double reach = 1; // the ease's progress at the segment's end; below 1 cuts the run short
    };

    double start = 0;
    double end = 0;
    std::vector<Segment> segments;

    static ThrowPlan compute(double start, const ThrowSettings& desc, Ease::Fn ease = Ease::quadOut);

    double duration() const;
    double valueAt(double seconds) const;
};

} // namespace qv::platform
