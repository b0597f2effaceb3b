#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/ThrowPlan.h"

namespace qv::platform {

class RunLoop;
class TweenTarget;

// Property name and value pairs of a tween.
using TweenValues = std::vector<std::pair<std::string, double>>;

struct TweenOptions {
    Ease::Fn ease = Ease::quadOut; // the engine's default ease; nullptr means the same
    double delay = 0;              // seconds
    std::function<void()> onStart = {};
    std::function<void()> onUpdate = {};   // every frame the tween sets its values, the last one included
    std::function<void()> onComplete = {}; // after the end values are set exactly
};

// The tween engine: drives numeric properties of targets over time, on the
// run loop's frame ticks. Progress is computed from the loop's clock, so a
// tween ends at its end time whatever the frame rate; with no frame rate
// nothing moves.
//
// A tween starts on the first frame at or after its creation plus its delay:
// `to` then reads its start values, and the tween takes over its properties
// from every running tween of the same target (a tween left with none of its
// properties ends silently; the others keep theirs). `from` and `fromTo` set
// their start values at the call, so nothing shows the end values during a
// delay. A duration of 0 sets the end values at the next frame, never within
// the call. Killing ends a tween where it stands: no end values, no callback.
// A target released mid-tween ends its tweens the same way. Callbacks may
// start or kill any tween, their own included.
class Tweener {
public:
    using Id = int; // 0 is never a tween

    explicit Tweener(RunLoop& loop);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The engine of the run loop current at first use. reset() drops it with
    // its tweens; the next shared() makes a fresh one (tests do this per case,
    // since the loop it was bound to may be gone).
    static Tweener& shared();
    static void reset();

    // Each answers 0 and does nothing when the target is already gone.
    Id to(std::weak_ptr<TweenTarget> target, double seconds, TweenValues to, TweenOptions options = {});
    Id from(std::weak_ptr<TweenTarget> target, double seconds, TweenValues from, TweenOptions options = {});
    // The properties are those of `to`; one missing from `from` starts where it stands.
    Id fromTo(std::weak_ptr<TweenTarget> target, double seconds, TweenValues from, TweenValues to,
        TweenOptions options = {});
    // Throws one property from its current value (see ThrowPlan); the options'
    // ease shapes the run out. 0 when the target lacks the property.
    Id throwProperty(std::weak_ptr<TweenTarget> target, std::string property, const ThrowSettings& desc,
        TweenOptions options = {});
    // fn runs on the first frame at or after `seconds` from now.
    Id delayedCall(double seconds, std::function<void()> fn);

    void kill(Id id);
    void killTweensOf(const TweenTarget* target);
    // Takes only these properties out of the target's tweens.
    void killTweensOf(const TweenTarget* target, const std::vector<std::string>& properties);
    // Pending (delayed) tweens count.
    bool isTweening(const TweenTarget* target) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace qv::platform
