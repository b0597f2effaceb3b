/*
 * Drives a Tweener from a RunLoop on a manual clock, so time passes only when a test moves it and
 * each expected value belongs to a known frame. The fixture's tests share one loop, engine, target
 * and log: a test starts tweens, moves the loop with advanceTo, then compares the box's numbers
 * and the "name@ms" entries its callbacks left. Starting a tween runs no callback within the call,
 * so results are read after the loop has moved. The last test builds its own loop, because it
 * works on the engine behind Tweener::shared().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/Tweener.h"

using namespace qv::platform;

namespace {

// A target with a fixed set of named numbers; other names do not exist.
class Box : public TweenTarget {
public:
    // The transparent comparator lets find() take a string_view without building a string for each
    // lookup.
    std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scaleX", 1}};
    // Counts successful writes only, so a test can tell "not written" from "written with the same
    // value".
    int sets = 0;

    // An empty result means the name does not exist, which a plain 0 could not say: x and y really
    // are 0 at the start.
    std::optional<double> tweenProperty(std::string_view name) const override
    {
        auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    // Looks the name up instead of using the map's operator[], which would create a missing
    // property. The unknown-property test relies on "nope" staying absent.
    bool setTweenProperty(std::string_view name, double value) override
    {
        auto it = values.find(name);
        if (it == values.end())
            return false;
        it->second = value;
        ++sets;
        return true;
    }
    // Uses at(), so a misspelt name in a test throws instead of reading as 0.
    double operator[](const std::string& name) const { return values.at(name); }
};

// The order of the members matters: the loop is built from the clock and the tweener from the
// loop. They are destroyed in reverse, so the tweener goes before the loop it refers to.
struct TweenerTest : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    Tweener tweener{loop};
    std::shared_ptr<Box> box = std::make_shared<Box>();
    std::vector<std::string> log;

    // At 24 fps the frames fall at 42, 83, 125, 167, 208, 250, ... 500 ms.
    TweenerTest() { loop.setFrameRate(24); }
    // Takes an absolute time and turns it into the step the loop expects: at 250, advanceTo(499)
    // advances by 249 ms.
    void advanceTo(int64_t ms) { loop.advance(ms - loop.now()); }
    // The returned callback reads the clock when it runs, not when it is made, so the entry
    // carries the frame's time. It holds the fixture's pointer and must not outlive it.
    std::function<void()> note(std::string what)
    {
        return [this, what] { log.push_back(what + "@" + std::to_string(loop.now())); };
    }
};

TEST_F(TweenerTest, tweenFollowsTheClockAndEndsExactlyAtItsEndTime)
{
    // Both rates have a frame at 250 and 500 ms after the start (6 and 12 frames at 24 fps, 15 and
    // 30 at 60), so the same expectations hold for both.
    for (double fps : {24.0, 60.0}) {
        SCOPED_TRACE(fps);
        loop.setFrameRate(fps);
        box->values["x"] = 0;
        box->values["alpha"] = 1;
        int completions = 0;
        const int64_t t0 = loop.now();
        tweener.to(box, 0.5, {{"x", 100}, {"alpha", 0.3}},
            {.ease = Ease::sineOut, .onComplete = [&] { ++completions; }});
        advanceTo(t0 + 250);
        EXPECT_NEAR((*box)["x"], 100 * Ease::sineOut(0.5), 1e-9);
        advanceTo(t0 + 499);
        EXPECT_LT((*box)["x"], 100);
        EXPECT_EQ(completions, 0);
        advanceTo(t0 + 500);
        // Compared exactly, not nearly: the last frame has to give the end value itself. Computing
        // 1 + (0.3 - 1) in doubles need not give 0.3 back.
        EXPECT_EQ((*box)["x"], 100);
        EXPECT_EQ((*box)["alpha"], 0.3);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(tweener.isTweening(box.get()));
        // Runs well past the end to show that a finished tween does not complete a second time.
        advanceTo(t0 + 2000);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenerTest, callbacksRunInOrderOncePerFrameAndCompletionSeesTheEndValues)
{
    double xAtCompletion = -1;
    bool tweeningAtCompletion = true;
    tweener.to(box, 0.25, {{"x", 10}},
        {.onStart = note("start"), .onUpdate = note("update"), .onComplete = [&] {
             xAtCompletion = (*box)["x"];
             // Read inside the callback: the tween must already be out of the engine when its
             // completion runs.
             tweeningAtCompletion = tweener.isTweening(box.get());
             note("complete")();
         }});
    advanceTo(1000);
    // 0.25 s at 24 fps is six frames. The first one gives both start and update, the last one both
    // update and completion, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"start@42", "update@42", "update@83", "update@125", "update@167",
                       "update@208", "update@250", "complete@250"}));
    EXPECT_EQ(xAtCompletion, 10);
    EXPECT_FALSE(tweeningAtCompletion);
}

TEST_F(TweenerTest, defaultEaseIsQuadraticOut)
{
    tweener.to(box, 0.5, {{"x", 100}});
    advanceTo(250);
    // Half way through, quadratic ease-out gives 1 - 0.5 x 0.5 = 0.75, so x is 75. A linear
    // default would give 50.
    EXPECT_DOUBLE_EQ((*box)["x"], 75);
}

TEST_F(TweenerTest, delayPostponesTheStartAndTheStartValuesAreReadThen)
{
    tweener.to(box, 0.5, {{"x", 100}}, {.ease = Ease::linear, .delay = 0.25, .onStart = note("start")});
    EXPECT_TRUE(tweener.isTweening(box.get())); // a pending tween counts
    advanceTo(208);
    EXPECT_TRUE(log.empty());
    // No writes at all during the delay, not even of an unchanged value, which would undo changes
    // made by others.
    EXPECT_EQ(box->sets, 0);
    box->values["x"] = 40; // moved by someone else during the delay
    advanceTo(250);
    EXPECT_EQ(log, (std::vector<std::string>{"start@250"}));
    // The tween starts on this frame with no progress yet, so x is still the 40 it has just read.
    EXPECT_EQ((*box)["x"], 40);
    advanceTo(500);
    // Half way from 40 to 100 is 70. Had the start value been taken at the call, this would be 50.
    EXPECT_DOUBLE_EQ((*box)["x"], 70);
    advanceTo(750);
    EXPECT_EQ((*box)["x"], 100);
}

TEST_F(TweenerTest, zeroDurationSetsTheEndValuesAtTheNextFrameNotWithinTheCall)
{
    // Even without a duration, the write and the callback wait for the next frame, so code after
    // the call still sees the old value.
    tweener.to(box, 0, {{"x", 5}}, {.onComplete = note("complete")});
    EXPECT_EQ((*box)["x"], 0);
    EXPECT_TRUE(log.empty());
    advanceTo(42);
    EXPECT_EQ((*box)["x"], 5);
    EXPECT_EQ(log, (std::vector<std::string>{"complete@42"}));
}

TEST_F(TweenerTest, fromAndFromToSetTheirStartValuesAtTheCall)
{
    box->values["alpha"] = 0.8;
    // The value at the call, 0.8, becomes the end value, and alpha drops to 0 at once although the
    // tween itself waits for a second. It ends at 1000 + 500 ms.
    tweener.from(box, 0.5, {{"alpha", 0}}, {.delay = 1});
    EXPECT_EQ((*box)["alpha"], 0);
    advanceTo(1500);
    EXPECT_EQ((*box)["alpha"], 0.8);

    // Starts at 1500 ms, so 1750 is half way: x goes from -20 to 0 and y from 0 to 15.
    tweener.fromTo(box, 0.5, {{"x", -20}}, {{"x", 20}, {"y", 30}}, {.ease = Ease::linear});
    EXPECT_EQ((*box)["x"], -20);
    EXPECT_EQ((*box)["y"], 0); // not in `from`: starts where it stands
    advanceTo(1750);
    EXPECT_NEAR((*box)["x"], 0, 1e-9);
    EXPECT_NEAR((*box)["y"], 15, 1e-9);
    advanceTo(2000);
    EXPECT_EQ((*box)["x"], 20);
    EXPECT_EQ((*box)["y"], 30);
}

TEST_F(TweenerTest, unknownPropertiesAreLeftOutAndTheRestTweens)
{
    tweener.to(box, 0.25, {{"nope", 3}, {"x", 9}}, {.onComplete = note("complete")});
    advanceTo(250);
    EXPECT_EQ((*box)["x"], 9);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(box->values.count("nope"), 0u);
}

TEST_F(TweenerTest, killByTargetStopsItsTweensWhereTheyStandAndSparesOthers)
{
    auto other = std::make_shared<Box>();
    tweener.to(box, 1, {{"x", 100}}, {.onComplete = note("box")});
    // Still waiting at the kill and due to start at 2000 ms. It shows that killing by target also
    // covers tweens that have not begun.
    tweener.to(box, 1, {{"y", 100}}, {.delay = 2, .onStart = note("box delayed")});
    tweener.to(other, 1, {{"x", 100}}, {.onComplete = note("other")});
    advanceTo(500);
    const double x = (*box)["x"];
    tweener.killTweensOf(box.get());
    EXPECT_FALSE(tweener.isTweening(box.get()));
    EXPECT_TRUE(tweener.isTweening(other.get()));
    // Late enough for the delayed tween to have run its whole course, from 2000 to 3000 ms, had it
    // survived.
    advanceTo(4000);
    EXPECT_EQ((*box)["x"], x);
    EXPECT_EQ((*box)["y"], 0);
    EXPECT_EQ(log, (std::vector<std::string>{"other@1000"}));
}

TEST_F(TweenerTest, killByPropertyTakesOnlyThatPropertyOut)
{
    tweener.to(box, 1, {{"x", 100}, {"alpha", 0}}, {.onComplete = note("both")});
    // Still pending when alpha is killed at 250 ms, so the property has to be taken out of waiting
    // tweens as well as running ones.
    tweener.to(box, 1, {{"alpha", 0.5}}, {.delay = 0.5, .onComplete = note("alpha only")});
    advanceTo(250);
    const double alpha = (*box)["alpha"];
    tweener.killTweensOf(box.get(), {"alpha"});
    EXPECT_TRUE(tweener.isTweening(box.get()));
    advanceTo(2000);
    EXPECT_EQ((*box)["x"], 100);
    EXPECT_EQ((*box)["alpha"], alpha);
    // The tween that lost its only property ends silently.
    EXPECT_EQ(log, (std::vector<std::string>{"both@1000"}));
}

TEST_F(TweenerTest, startingTweenTakesOverAPropertyAndTheOldTweenKeepsTheOthers)
{
    tweener.to(box, 1, {{"x", 100}, {"y", 100}}, {.ease = Ease::linear, .onComplete = note("xy")});
    tweener.to(box, 1, {{"alpha", 0}}, {.onComplete = note("alpha")});
    advanceTo(500);
    tweener.to(box, 0.25, {{"x", -50}}, {.ease = Ease::linear, .onComplete = note("x")});
    tweener.to(box, 0.25, {{"alpha", 1}}, {.onComplete = note("alpha again")});
    advanceTo(542);
    // Left to the old tween, x would be about 54 at this frame (100 x 0.542). Below 50 means that
    // only the new tween moves it.
    EXPECT_LT((*box)["x"], 50); // the new tween has it from the frame it starts
    advanceTo(2000);
    EXPECT_EQ((*box)["x"], -50);
    EXPECT_EQ((*box)["y"], 100);
    EXPECT_EQ((*box)["alpha"], 1);
    // The fully overwritten alpha tween never completes; xy kept y and does.
    EXPECT_EQ(log, (std::vector<std::string>{"x@750", "alpha again@750", "xy@1000"}));
}

TEST_F(TweenerTest, delayedTweensOfOnePropertyRunInSequence)
{
    // Both made at once: the second must not take scaleX from the first
    // before it starts itself.
    tweener.to(box, 0.25, {{"scaleX", 2}}, {.ease = Ease::quadIn, .onComplete = note("grow")});
    tweener.to(box, 0.25, {{"scaleX", 1.5}}, {.ease = Ease::quadOut, .delay = 0.25, .onComplete = note("settle")});
    advanceTo(250);
    // Both tweens meet on this frame: the first has to leave its end value before the second reads
    // its start.
    EXPECT_EQ((*box)["scaleX"], 2);
    advanceTo(375);
    // 125 of 250 ms into the second tween, quadOut(0.5) is 0.75, so the value is 2 - 0.375 =
    // 1.625.
    EXPECT_DOUBLE_EQ((*box)["scaleX"], 2 - 0.5 * Ease::quadOut(0.5));
    advanceTo(600);
    EXPECT_EQ((*box)["scaleX"], 1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"grow@250", "settle@500"}));
}

TEST_F(TweenerTest, releasedTargetEndsItsTweensQuietly)
{
    auto throwaway = std::make_shared<Box>();
    tweener.to(throwaway, 1, {{"x", 100}}, {.onUpdate = note("update"), .onComplete = note("complete")});
    tweener.throwProperty(throwaway, "y", {.velocity = 400}, {.onComplete = note("throw")});
    advanceTo(100);
    const auto updates = log.size();
    // Drops the only owner. The engine must not keep the target alive, and from here on neither
    // the tween nor the throw may call back.
    throwaway.reset();
    advanceTo(3000);
    EXPECT_EQ(log.size(), updates);
    // An expired target starts nothing, and the call answers with id 0.
    EXPECT_EQ(tweener.to(std::weak_ptr<Box>(), 1, {{"x", 1}}), 0);
}

TEST_F(TweenerTest, callbacksMayKillAndStartTweensTheirOwnIncluded)
{
    // Declared before the call because the callback captures it by reference. The id is in place
    // in time, since no callback runs until the loop moves.
    Tweener::Id self = 0;
    int updates = 0;
    self = tweener.to(box, 1, {{"x", 100}}, {.onUpdate = [&] {
        if (++updates == 2)
            tweener.kill(self);
    }, .onComplete = note("never")});
    // The second tween of the batch is killed by the first one's start.
    auto other = std::make_shared<Box>();
    // Depends on the order of creation: both are due on the same frame, and this start runs before
    // the other tween has had its turn.
    tweener.to(box, 1, {{"y", 100}}, {.onStart = [&] { tweener.killTweensOf(other.get()); }});
    tweener.to(other, 1, {{"x", 100}}, {.onStart = note("other started")});
    // A completion that chains the next tween.
    auto chained = std::make_shared<Box>();
    tweener.to(chained, 0.25, {{"x", 1}}, {.onComplete = [&] {
        tweener.to(chained, 0.25, {{"x", 2}}, {.onComplete = note("chain")});
        tweener.killTweensOf(chained.get(), {"x"}); // kills only the new one, not yet started
        tweener.to(chained, 0, {{"x", 3}}, {.onComplete = note("chain")});
    }});
    advanceTo(3000);
    EXPECT_EQ(updates, 2);
    EXPECT_LT((*box)["x"], 100);
    EXPECT_EQ((*other)["x"], 0);
    EXPECT_EQ((*chained)["x"], 3);
    // The first chained tween completes at 250 ms. The zero-duration one made in its callback
    // waits for the next frame, at 292, and the killed one leaves no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"chain@292"}));
}

TEST_F(TweenerTest, delayedCallRunsOnceOnTheFirstFrameAtOrAfterItsTimeAndCanBeKilled)
{
    // 100 ms lies between the frames at 83 and 125, so the call runs at 125.
    tweener.delayedCall(0.1, note("call"));
    auto cancelled = tweener.delayedCall(0.1, note("cancelled"));
    tweener.kill(cancelled);
    advanceTo(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"call@125"}));
}

TEST_F(TweenerTest, throwMovesTheValueAndEndsExactlyOnTheBound)
{
    box->values["y"] = 400;
    ThrowSettings desc{.velocity = 600, .min = 0, .max = 500, .resistance = 180, .minDuration = 0.1,
        .maxDuration = 1.8, .overshootTolerance = 0.3};
    // Worked out separately from the same numbers, so the test checks that the engine follows the
    // plan without repeating its arithmetic.
    const auto plan = ThrowPlan::compute(400, desc, Ease::quintOut);
    std::vector<int64_t> updates;
    tweener.throwProperty(box, "y", desc,
        {.ease = Ease::quintOut, .onUpdate = [&] { updates.push_back(loop.now()); }, .onComplete = note("thrown")});
    EXPECT_TRUE(tweener.isTweening(box.get()));
    advanceTo(250);
    EXPECT_DOUBLE_EQ((*box)["y"], plan.valueAt(0.25));
    advanceTo(3000);
    EXPECT_EQ((*box)["y"], 500);
    ASSERT_EQ(log.size(), 1u);
    // It ends on the first frame at or after the plan's end, updating on every frame until then.
    const int64_t end = std::stoll(log[0].substr(log[0].find('@') + 1));
    EXPECT_GE(end, plan.duration() * 1000);
    // Frames are at most 42 ms apart, so a later end would mean that a frame was missed.
    EXPECT_LT(end, plan.duration() * 1000 + 42);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.front(), 42);
    EXPECT_EQ(updates.back(), end);
    // Turns the end time into a frame number, which must equal the number of updates. Frame times
    // are whole milliseconds, so it is rounded: 42 x 24 / 1000 is 1.008, frame 1.
    EXPECT_EQ(static_cast<int64_t>(updates.size()), std::llround(end * 24 / 1000.0));
    // A throw moves a single property, so an unknown name leaves nothing to run and the id is 0.
    EXPECT_EQ(tweener.throwProperty(box, "nope", desc), 0);
}

TEST_F(TweenerTest, throwIsKilledLikeAnyTween)
{
    tweener.throwProperty(box, "x", {.velocity = 1000, .min = -100, .max = 100}, {.onComplete = note("thrown")});
    advanceTo(100);
    tweener.killTweensOf(box.get(), {"x"});
    EXPECT_FALSE(tweener.isTweening(box.get()));
    const double x = (*box)["x"];
    advanceTo(5000);
    // The kill leaves x where it was and does not carry it on to the bound.
    EXPECT_EQ((*box)["x"], x);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenerTest, engineDroppedBeforeItsLoopLeavesNothingRunning)
{
    auto own = std::make_unique<Tweener>(loop);
    own->to(box, 1, {{"x", 100}}, {.onUpdate = note("update")});
    advanceTo(100);
    // Only the engine goes. The loop keeps producing frames for the next two seconds, and none of
    // them may reach the dropped engine.
    own.reset();
    const auto seen = log.size();
    advanceTo(2000);
    EXPECT_EQ(log.size(), seen);
}

TEST(TweenerShared, resetGivesAFreshEngineOnTheCurrentLoop)
{
    auto clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    loop.setFrameRate(24);
    // Drops any shared engine left from earlier, so the next shared() call makes a new one once
    // this test's loop exists.
    Tweener::reset();
    auto box = std::make_shared<Box>();
    int completions = 0;
    Tweener::shared().to(box, 0.5, {{"x", 1}}, {.onComplete = [&] { ++completions; }});
    EXPECT_TRUE(Tweener::shared().isTweening(box.get()));
    Tweener::reset();
    EXPECT_FALSE(Tweener::shared().isTweening(box.get()));
    // Dropping the engine from its own callback is safe too.
    Tweener::shared().delayedCall(0, [] { Tweener::reset(); });
    // One second is enough for the dropped tween to have finished, and also runs the call that
    // resets the engine from within.
    loop.advance(1000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ((*box)["x"], 0);
    // The loop is a local variable while the shared engine is not, so the engine is dropped before
    // the loop is destroyed.
    Tweener::reset();
}

} // namespace
