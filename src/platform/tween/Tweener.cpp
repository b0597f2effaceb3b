/*
 * Keeps a list of running and waiting tweens and moves them on at the run loop's frames. The
 * creating calls build a Tween through State::make, give it its properties and pass it to
 * State::add, which numbers it and turns the frame listener on. State::tick then advances a copy
 * of the list and takes the listener off once no tween is left. Setters and callbacks are outside
 * code that may kill tweens or drop the engine in mid-step, so a tween is stopped by its ended
 * flag, which is checked again after such calls.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/RunLoop.h"
#include "platform/tween/TweenTarget.h"

namespace qv::platform {

namespace {

// One property on its way from start to end. Until startKnown is set, start is only a placeholder.
struct Property {
    std::string name;
    double start = 0;
    double end = 0;
    bool startKnown = false; // a `to` reads its start when it starts
};

// Held by shared pointer, so a tween taken off the list in mid-frame stays valid for the tick that
// is still working on it.
struct Tween {
    Tweener::Id id = 0;
    // Tells a delayedCall, which has no target at all, from a tween whose target has been
    // released: the weak pointer is expired in both cases.
    bool hasTarget = false;
    std::weak_ptr<TweenTarget> target;
    std::vector<Property> properties;
    // Set once, in State::add. It tells a tween that lost its last property, which ends, from one
    // created without any, which runs on for its callbacks.
    bool hadProperties = false;
    double startMs = 0;
    double durationMs = 0;
    Ease::Fn ease = Ease::quadOut;
    // When set, values come from the plan rather than from start, end and ease, except on the last
    // frame, which sets end.
    std::optional<ThrowPlan> throwPlan;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    bool started = false;
    bool ended = false;

    // Removes the named properties and answers whether that left the tween with nothing to drive.
    // With x and y, dropping x gives false and leaves y; dropping both gives true. The caller has
    // to end the tween.
    bool drops(const std::vector<std::string>& names)
    {
        std::erase_if(properties, [&](const Property& p) {
            return std::find(names.begin(), names.end(), p.name) != names.end();
        });
        return hadProperties && properties.empty();
    }
};

// Negative, infinite and NaN times count as 0, so a bad delay means no delay and a bad duration
// ends on the first frame.
double seconds(double s) { return std::isfinite(s) && s > 0 ? s : 0; }

// The last value given for a name wins.
void putValue(std::vector<Property>& properties, const std::string& name, double end)
{
    for (auto& p : properties) {
        if (p.name == name) {
            p.end = end;
            return;
        }
    }
    properties.push_back({name, 0, end, false});
}

// Searches to the end instead of stopping at the first match, so that a repeated name gives its
// last value, as in putValue.
std::optional<double> valueOf(const TweenValues& values, const std::string& name)
{
    std::optional<double> found;
    for (auto& [n, v] : values)
        if (n == name)
            found = v;
    return found;
}

} // namespace

// Apart from the engine so that it can outlive it: tick holds a share while callbacks run, and the
// frame listener only watches it weakly.
struct Tweener::State : std::enable_shared_from_this<State> {
    explicit State(RunLoop& l) : loop(&l) {}

    RunLoop* loop;
    std::vector<std::shared_ptr<Tween>> tweens;
    Id nextId = 1;
    bool listening = false;
    RunLoop::FrameListenerId listener = 0;

    // Counts the delay from the call, not from the next frame: at clock 1000 a delay of 0.5 gives
    // startMs 1500. The callbacks are moved out of options, so the caller must not use them
    // afterwards.
    std::shared_ptr<Tween> make(const std::weak_ptr<TweenTarget>& target, bool hasTarget, double duration,
        TweenOptions& options)
    {
        auto tween = std::make_shared<Tween>();
        tween->hasTarget = hasTarget;
        tween->target = target;
        tween->startMs = static_cast<double>(loop->now()) + seconds(options.delay) * 1000;
        tween->durationMs = seconds(duration) * 1000;
        tween->ease = options.ease ? options.ease : Ease::quadOut;
        tween->onStart = std::move(options.onStart);
        tween->onUpdate = std::move(options.onUpdate);
        tween->onComplete = std::move(options.onComplete);
        return tween;
    }

    // Properties must be final by now, as hadProperties is taken from them here. A tween whose
    // names were all unknown to the target is still added and runs its callbacks.
    Id add(std::shared_ptr<Tween> tween)
    {
        tween->id = nextId++;
        tween->hadProperties = !tween->properties.empty();
        tweens.push_back(tween);
        listen();
        return tween->id;
    }

    void listen()
    {
        if (listening)
            return;
        // The listener holds the state weakly: an engine dropped while its loop
        // lives leaves a listener that removes itself at the next frame.
        auto id = std::make_shared<RunLoop::FrameListenerId>(0);
        *id = loop->addFrameListener([weak = weak_from_this(), l = loop, id] {
            // The id reaches this lambda through a shared box because the lambda is built before
            // addFrameListener has returned it.
            if (auto state = weak.lock())
                state->tick();
            else
                l->removeFrameListener(*id);
        });
        listener = *id;
        listening = true;
    }

    void remove(std::shared_ptr<Tween> tween) // by value: it may be an element of tweens
    {
        // The flag matters as much as the erasing: tick may hold this tween in its batch and skips
        // it only because of it.
        tween->ended = true;
        std::erase(tweens, tween);
    }

    // Compares through lock(), so a released target matches nothing, even when a new object sits
    // at its old address.
    static bool belongsTo(const Tween& tween, const TweenTarget* target)
    {
        if (!tween.hasTarget || tween.ended)
            return false;
        auto t = tween.target.lock();
        return t && t.get() == target;
    }

    void run(const std::function<void()>& fn)
    {
        if (fn)
            loop->guarded(fn);
    }

    void tick()
    {
        auto keep = shared_from_this(); // callbacks may drop the engine
        // One clock reading serves the whole batch, so tweens with the same start and duration
        // stay in step.
        const auto now = static_cast<double>(loop->now());
        // Tweens made during this frame wait for the next one.
        auto batch = tweens;
        // Checked just before each step, since an earlier tween of the batch may have killed this
        // one or taken all its properties.
        for (auto& tween : batch)
            if (!tween->ended)
                advance(*tween, now);
        std::erase_if(tweens, [](const auto& t) { return t->ended; });
        // Tweens added by callbacks are in the list by now and keep the listener on. Otherwise it
        // goes, and the next add registers a new one.
        if (tweens.empty() && listening) {
            loop->removeFrameListener(listener);
            listening = false;
        }
    }

    void advance(Tween& tween, double now)
    {
        std::shared_ptr<TweenTarget> target;
        // The lock is held for the whole step, so no callback can destroy the target under it. It
        // comes before the delay check, so a waiting tween goes as soon as its target is found
        // gone.
        if (tween.hasTarget) {
            target = tween.target.lock();
            if (!target) {
                tween.ended = true;
                return;
            }
        }
        if (now < tween.startMs)
            return;

        if (!tween.started) {
            tween.started = true;
            if (target) {
                // Reads the starts still unknown and drops properties the target does not have.
                // The tween keeps its full duration even if none remain.
                std::erase_if(tween.properties, [&](Property& p) {
                    if (p.startKnown)
                        return false;
                    auto current = target->tweenProperty(p.name);
                    if (!current)
                        return true;
                    p.start = *current;
                    p.startKnown = true;
                    return false;
                });
                // Comes before onStart, so the callback already finds the older tweens without
                // these properties.
                takeOver(tween, target.get());
            }
            run(tween.onStart);
            if (tween.ended)
                return;
        }

        const double elapsed = now - tween.startMs;
        // Elapsed time runs from the planned start, not the first frame: with startMs 1000 and 200
        // ms to run, a first frame at 1050 is already at progress 0.25. A duration of 0 is last at
        // once, so the division by durationMs below is never by 0.
        const bool last = elapsed >= tween.durationMs;
        if (target) {
            // Setters are outside code; work on a copy in case they kill tweens.
            auto properties = tween.properties;
            for (auto& p : properties) {
                double value = p.end;
                if (!last) {
                    value = tween.throwPlan ? tween.throwPlan->valueAt(elapsed / 1000)
                                            : p.start + (p.end - p.start) * tween.ease(elapsed / tween.durationMs);
                }
                target->setTweenProperty(p.name, value);
                if (tween.ended)
                    return;
            }
        }
        run(tween.onUpdate);
        if (tween.ended || !last)
            return;
        // Set before onComplete, so that the callback no longer finds this tween through
        // isTweening and can start a new one on the same property.
        tween.ended = true;
        run(tween.onComplete);
    }

    // A starting tween takes its properties from the running tweens of its target.
    void takeOver(const Tween& starter, const TweenTarget* target)
    {
        std::vector<std::string> names;
        for (auto& p : starter.properties)
            names.push_back(p.name);
        if (names.empty())
            return;
        for (auto& other : tweens) {
            // Waiting tweens keep their properties and do their own taking over when they start.
            // Of two that start in the same frame, the later in the list wins, since the earlier
            // is already marked as started.
            if (other.get() == &starter || !other->started || !belongsTo(*other, target))
                continue;
            // Only flagged here, because the loop is walking the list; tick erases it after the
            // batch.
            if (other->drops(names))
                other->ended = true;
        }
    }
};

Tweener::Tweener(RunLoop& loop) : _state(std::make_shared<State>(loop)) {}

Tweener::~Tweener()
{
    // Nothing is run: killed tweens end silently. The loop is not touched, as
    // it may already be gone; see State::listen.
    for (auto& tween : _state->tweens)
        tween->ended = true;
}

namespace {
std::unique_ptr<Tweener>& sharedSlot()
{
    static std::unique_ptr<Tweener> slot;
    return slot;
}
} // namespace

Tweener& Tweener::shared()
{
    auto& slot = sharedSlot();
    // A loop made after the engine's own one died may sit at the same address,
    // so this check is no substitute for reset(); it only keeps a plainly
    // stale engine from being used.
    if (!slot || slot->_state->loop != RunLoop::currentOrNull())
        slot = std::make_unique<Tweener>(RunLoop::current());
    return *slot;
}

void Tweener::reset()
{
    // A tween's callbacks may hold items whose ending asks for the engine
    // again: what that makes goes too, so no engine outlives the call.
    while (sharedSlot())
        sharedSlot().reset();
}

Tweener::Id Tweener::to(std::weak_ptr<TweenTarget> target, double seconds, TweenValues to, TweenOptions options)
{
    if (target.expired())
        return 0;
    auto tween = _state->make(target, true, seconds, options);
    for (auto& [name, value] : to)
        putValue(tween->properties, name, value);
    return _state->add(std::move(tween));
}

Tweener::Id Tweener::from(std::weak_ptr<TweenTarget> target, double seconds, TweenValues from, TweenOptions options)
{
    auto t = target.lock();
    if (!t)
        return 0;
    auto tween = _state->make(target, true, seconds, options);
    for (auto& [name, value] : from) {
        auto current = t->tweenProperty(name);
        if (!current)
            continue;
        // The end is where the property stands now. With x at 100, a `from` of 0 puts x at 0
        // within the call and runs it back to 100. All the ends are read before the loop below
        // writes any start, so a setter that also moves another property cannot spoil them.
        putValue(tween->properties, name, *current);
    }
    for (auto& p : tween->properties) {
        // Cannot be empty: each name in the tween came out of `from`.
        p.start = *valueOf(from, p.name);
        p.startKnown = true;
        t->setTweenProperty(p.name, p.start);
    }
    return _state->add(std::move(tween));
}

Tweener::Id Tweener::fromTo(
    std::weak_ptr<TweenTarget> target, double seconds, TweenValues from, TweenValues to, TweenOptions options)
{
    auto t = target.lock();
    if (!t)
        return 0;
    auto tween = _state->make(target, true, seconds, options);
    for (auto& [name, value] : to)
        putValue(tween->properties, name, value);
    // A start comes from `from`, else from the target's present value; with neither, the property
    // is dropped. Names found only in `from` are ignored.
    std::erase_if(tween->properties, [&](Property& p) {
        auto start = valueOf(from, p.name);
        if (!start)
            start = t->tweenProperty(p.name);
        if (!start)
            return true;
        p.start = *start;
        p.startKnown = true;
        return false;
    });
    for (auto& p : tween->properties)
        t->setTweenProperty(p.name, p.start);
    return _state->add(std::move(tween));
}

Tweener::Id Tweener::throwProperty(
    std::weak_ptr<TweenTarget> target, std::string property, const ThrowSettings& desc, TweenOptions options)
{
    auto t = target.lock();
    if (!t)
        return 0;
    auto current = t->tweenProperty(property);
    if (!current)
        return 0;
    // The plan sets the tween's duration, so both finish together. Thrown from 0 at velocity 100
    // with the default settings, the value coasts 100 * 100 / (2 * 100) = 50 units; quadOut starts
    // with slope 2, so that takes about 2 * 50 / 100 = 1 second.
    auto plan = ThrowPlan::compute(*current, desc, options.ease);
    auto tween = _state->make(target, true, plan.duration(), options);
    // The start counts as known, because the plan was worked out from it; it is not read again
    // after a delay.
    tween->properties.push_back({std::move(property), plan.start, plan.end, true});
    tween->throwPlan = plan;
    return _state->add(std::move(tween));
}

// A tween with no target and no duration: its first frame past the delay is also its last, which
// runs fn as onComplete. Only kill with its id can cancel it, as killTweensOf skips tweens without
// a target.
Tweener::Id Tweener::delayedCall(double seconds, std::function<void()> fn)
{
    TweenOptions options;
    options.delay = seconds;
    options.onComplete = std::move(fn);
    return _state->add(_state->make({}, false, 0, options));
}

void Tweener::kill(Id id)
{
    auto& tweens = _state->tweens;
    auto it = std::find_if(tweens.begin(), tweens.end(), [id](const auto& t) { return t->id == id; });
    if (it != tweens.end())
        _state->remove(*it);
}

void Tweener::killTweensOf(const TweenTarget* target)
{
    // Walks a copy, since remove erases from the list itself.
    auto batch = _state->tweens;
    for (auto& tween : batch)
        if (State::belongsTo(*tween, target))
            _state->remove(tween);
}

void Tweener::killTweensOf(const TweenTarget* target, const std::vector<std::string>& properties)
{
    auto batch = _state->tweens;
    // The order of the tests matters: drops changes the tween, so it may only run once the tween
    // is known to belong to this target.
    for (auto& tween : batch)
        if (State::belongsTo(*tween, target) && tween->drops(properties))
            _state->remove(tween);
}

bool Tweener::isTweening(const TweenTarget* target) const
{
    return std::any_of(_state->tweens.begin(), _state->tweens.end(),
        [target](const auto& t) { return State::belongsTo(*t, target); });
}

} // namespace qv::platform
