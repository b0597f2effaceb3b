/*
 * Checks a task that spreads work over timer ticks, calling a step up to a set number of times per
 * tick until the step returns false. A manual clock makes tick times exact, and the loop's next
 * due time shows whether a timer was left behind. The later tests cover a step or finish callback
 * that destroys, stops or restarts the very task that is running it, and a task started with no
 * run loop.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "utils/SlicedTask.h"

namespace qv {
namespace {

using platform::ManualClock;
using platform::RunLoop;

// Work of n items, one a step, that notes the step's place in its tick.
struct Work {
    explicit Work(int n) : items(n) {}
    SlicedTask::Step step()
    {
        // The step captures this, so the Work must stay where it is while the task runs. It
        // returns false with the last item: for 3 items the answers are true, true, false.
        return [this] {
            places.push_back(task.stepInTick());
            return ++done < items;
        };
    }
    int items;
    int done = 0;
    int finished = 0;
    std::vector<unsigned> places;
    // Declared last and so destroyed first, while the fields its step uses still exist.
    SlicedTask task;
};

TEST(SlicedTaskTest, eachTickRunsItsItemsUntilTheWorkIsDoneAndThenNothingMore)
{
    struct Case {
        const char* name;
        int items;
        SlicedTask::Plan plan;
        std::vector<int> doneAfterTicks; // items done after start, then after each interval
    };
    const Case cases[] = {
        {"whole ticks", 12, {40, 4, false}, {0, 4, 8, 12}},
        {"a short last tick", 10, {40, 4, false}, {0, 4, 8, 10}},
        {"the first slice at once", 10, {40, 4, true}, {4, 8, 10}},
        {"one slice is enough", 3, {40, 4, true}, {3}},
        {"a per-tick of 0 is 1", 2, {25, 0, false}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunLoop loop(std::make_shared<ManualClock>());
        Work work(c.items);
        work.task.start(c.plan, work.step(), [&] { ++work.finished; });
        for (size_t t = 0; t < c.doneAfterTicks.size(); ++t) {
            if (t > 0) {
                // Stopping 1 ms short of the interval proves that no slice comes early.
                loop.advance(c.plan.intervalMs - 1);
                EXPECT_EQ(work.done, c.doneAfterTicks[t - 1]) << "not before its interval";
                loop.advance(1);
            }
            EXPECT_EQ(work.done, c.doneAfterTicks[t]) << "after tick " << t;
            EXPECT_EQ(work.finished, t + 1 == c.doneAfterTicks.size() ? 1 : 0);
        }
        const unsigned ticks = work.task.ticks();
        // An immediate slice counts as a tick, but the entry for the state right after a delayed
        // start does not: {0, 4, 8, 12} is three ticks, and so is {4, 8, 10}.
        EXPECT_EQ(ticks, c.doneAfterTicks.size() - (c.plan.firstTickNow ? 0 : 1));
        EXPECT_FALSE(work.task.running());
        loop.advance(10 * c.plan.intervalMs);
        EXPECT_EQ(work.done, c.items);
        EXPECT_EQ(work.finished, 1);
        EXPECT_EQ(work.task.ticks(), ticks);
        EXPECT_EQ(loop.nextDue(), INT64_MAX) << "no timer is left";
        // Places restart with each tick: ten steps at four a tick are numbered 0 1 2 3, 0 1 2 3, 0
        // 1. A per-tick of 0 is raised to 1, which also avoids a division by zero below.
        const unsigned perTick = std::max(1u, c.plan.perTick);
        for (size_t i = 0; i < work.places.size(); ++i)
            EXPECT_EQ(work.places[i], i % perTick) << "step " << i;
    }
}

TEST(SlicedTaskTest, endsWithItsOwnerAlsoWhenAStepReleasesIt)
{
    RunLoop loop(std::make_shared<ManualClock>());
    {
        auto work = std::make_unique<Work>(100);
        work->task.start({10, 5}, work->step());
        loop.advance(10);
        EXPECT_EQ(work->done, 5);
        work.reset();
        EXPECT_EQ(loop.nextDue(), INT64_MAX) << "the owner's task takes its timer with it";
    }
    {
        int steps = 0;
        auto work = std::make_unique<Work>(100);
        // The third step destroys the Work together with the task that is calling it, and still
        // returns true. The task must notice that it is gone before it touches its own state or
        // takes the fourth step.
        work->task.start({10, 5}, [&] {
            if (++steps == 3)
                work.reset();
            return true;
        });
        loop.advance(100);
        EXPECT_EQ(steps, 3) << "nothing runs after the step that released the owner";
        EXPECT_EQ(loop.nextDue(), INT64_MAX);
    }
    {
        bool finished = false;
        auto work = std::make_unique<Work>(2);
        work->task.start({10, 5}, work->step(), [&] {
            finished = true;
            work.reset();
        });
        // Two items fit in one tick of five, so the finish callback runs, and releases the owner,
        // inside the first tick.
        loop.advance(10);
        EXPECT_TRUE(finished);
        EXPECT_FALSE(work);
    }
}

TEST(SlicedTaskTest, aStepThatStopsOrRestartsTheTaskEndsTheTickItRanIn)
{
    RunLoop loop(std::make_shared<ManualClock>());
    SlicedTask task;
    int steps = 0;
    // The step returns true even after stopping, so the stop has to win over the return value.
    task.start({10, 5}, [&] {
        if (++steps == 2)
            task.stop();
        return true;
    });
    loop.advance(100);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(task.running());

    int first = 0, second = 0;
    // The second step starts a new run from inside the old one. The old tick must neither go on
    // with the new step nor add to the new run's count.
    task.start({10, 5}, [&] {
        if (++first == 2)
            task.start({30, 3}, [&] { return ++second < 6; });
        return true;
    });
    loop.advance(10);
    EXPECT_EQ(first, 2) << "the old run ends with the step that restarted it";
    EXPECT_EQ(second, 0);
    EXPECT_EQ(task.ticks(), 0u) << "counted for the new run";
    loop.advance(30);
    EXPECT_EQ(second, 3);
    loop.advance(300);
    EXPECT_EQ(first, 2);
    // Three steps at 30 ms and three at 60 finish the six items in two ticks; the remaining time
    // adds nothing.
    EXPECT_EQ(second, 6);
    EXPECT_EQ(task.ticks(), 2u);
}

TEST(SlicedTaskTest, withoutARunLoopOnlyTheFirstSliceRuns)
{
    // No RunLoop exists here, so there is nothing to set a timer on: the immediate slice does 4 of
    // 10 items and the task then reports that it is not running.
    Work work(10);
    work.task.start({10, 4, true}, work.step());
    EXPECT_EQ(work.done, 4);
    EXPECT_FALSE(work.task.running());
    Work later(10);
    later.task.start({10, 4, false}, later.step());
    EXPECT_EQ(later.done, 0);
}

} // namespace
} // namespace qv
