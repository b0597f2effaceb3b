/*
 * Drives a RunLoop mostly on a ManualClock, so that timers, frames and posted tasks can be checked
 * at exact milliseconds without real waiting. advance() moves the time forward and runs what falls
 * due on the way, while pump() runs what is due already. Other threads reach the loop only by
 * posting, and the tests check on which thread the work then runs. Two tests cover a loop on its
 * default clock and a poster that outlives its loop.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"

using namespace qv::platform;

namespace {

struct ManualLoop : ::testing::Test {
    // Must stay above loop, whose initializer uses it: members are built in the order of their
    // declaration.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    RunLoop loop{clock};
    std::vector<std::string> log;
};

TEST_F(ManualLoop, timersFireInTimeOrderEachAtItsOwnTime)
{
    loop.setTimeout(30, [&] { log.push_back("30@" + std::to_string(loop.now())); });
    loop.setTimeout(10, [&] { log.push_back("10@" + std::to_string(loop.now())); });
    loop.setTimeout(10, [&] { log.push_back("10b@" + std::to_string(loop.now())); });
    // During the advance the clock stops at each due time, so the callbacks read 10 and not 25.
    // Timers due at the same moment run in the order they were set.
    loop.advance(25);
    EXPECT_EQ(log, (std::vector<std::string>{"10@10", "10b@10"}));
    EXPECT_EQ(loop.now(), 25);
    loop.advance(5);
    EXPECT_EQ(log.back(), "30@30");
}

TEST_F(ManualLoop, zeroDelayTimerWaitsForTheLoop)
{
    bool fired = false;
    loop.setTimeout(0, [&] { fired = true; });
    EXPECT_FALSE(fired);
    loop.pump();
    EXPECT_TRUE(fired);
}

TEST_F(ManualLoop, cancelledTimerNeverFires)
{
    int fired = 0;
    auto id = loop.setTimeout(10, [&] { ++fired; });
    // Declared before the call so that the callback can capture it and read the id assigned
    // afterwards. This timer clears itself while running, which has to be harmless; it is the one
    // counted in fired.
    RunLoop::TimerId other = 0;
    other = loop.setTimeout(20, [&] { loop.clearTimer(other); ++fired; });
    EXPECT_TRUE(loop.hasTimer(id));
    loop.clearTimer(id);
    EXPECT_FALSE(loop.hasTimer(id));
    loop.advance(100);
    EXPECT_EQ(fired, 1);
}

TEST_F(ManualLoop, repeatingTimerRunsAtEveryPeriodUntilCleared)
{
    std::vector<int64_t> at;
    RunLoop::TimerId id = 0;
    id = loop.setInterval(100, [&] {
        at.push_back(loop.now());
        // Cleared from inside its own third run; without that the advance would give ten runs.
        if (at.size() == 3)
            loop.clearTimer(id);
    });
    loop.advance(1000);
    EXPECT_EQ(at, (std::vector<int64_t>{100, 200, 300}));
}

TEST_F(ManualLoop, timerSetFromInsideATimerCountsFromThatTimersTime)
{
    loop.setTimeout(50, [&] {
        log.push_back("outer@" + std::to_string(loop.now()));
        loop.setTimeout(20, [&] { log.push_back("inner@" + std::to_string(loop.now())); });
        loop.setTimeout(0, [&] { log.push_back("zero@" + std::to_string(loop.now())); });
    });
    loop.advance(100);
    // Delays count from 50, the time of the outer timer: 50 + 0 and 50 + 20. Both new timers still
    // run within the same advance.
    EXPECT_EQ(log, (std::vector<std::string>{"outer@50", "zero@50", "inner@70"}));
}

TEST_F(ManualLoop, framesTickAtTheSetRate)
{
    loop.setFrameRate(24);
    std::vector<int64_t> at;
    loop.addFrameListener([&] { at.push_back(loop.now()); });
    loop.advance(1000);
    ASSERT_EQ(at.size(), 24u);
    // A frame lasts 41.67 ms at this rate, and each time is rounded from the exact multiple: 42,
    // then 500 for the twelfth and 1000 for the last. Adding up a rounded 42 would put the last
    // frame at 1008, outside the second.
    EXPECT_EQ(at.front(), 42);
    EXPECT_EQ(at[11], 500);
    EXPECT_EQ(at.back(), 1000);
    EXPECT_EQ(loop.frameCount(), 24);

    loop.setFrameRate(60);
    at.clear();
    loop.advance(100);
    EXPECT_EQ(at.size(), 6u);
}

TEST_F(ManualLoop, timersAndFramesInterleaveByTime)
{
    loop.setFrameRate(10); // every 100 ms
    loop.addFrameListener([&] { log.push_back("frame@" + std::to_string(loop.now())); });
    loop.setTimeout(150, [&] { log.push_back("timer@" + std::to_string(loop.now())); });
    loop.setTimeout(200, [&] { log.push_back("timer@" + std::to_string(loop.now())); });
    loop.advance(200);
    // At 200 a timer and a frame fall together, and the timer goes first.
    EXPECT_EQ(log, (std::vector<std::string>{"frame@100", "timer@150", "timer@200", "frame@200"}));
}

TEST_F(ManualLoop, tasksPostedFromAnotherThreadRunOnTheLoop)
{
    auto loopThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the task is queued and that nothing else touches ranOn. Until the
    // pump it holds the default id, which equals no running thread's.
    worker.join();
    EXPECT_NE(ranOn, loopThread);
    loop.pump();
    EXPECT_EQ(ranOn, loopThread);
}

// A host that waits on its own events sleeps until the next timer or frame,
// and a post from another thread wakes it.
TEST_F(ManualLoop, tellsHowLongAHostMaySleepAndWakesItOnAPost)
{
    EXPECT_EQ(loop.msUntilDue(100), 100) << "nothing scheduled: the longest wait";
    loop.setTimeout(30, [] {});
    EXPECT_EQ(loop.msUntilDue(100), 30);
    EXPECT_EQ(loop.msUntilDue(10), 10);
    loop.setFrameRate(50); // a frame every 20 ms
    // The nearer of the frame at 20 and the timer at 30 decides; the argument only caps the
    // answer, as with 10 above.
    EXPECT_EQ(loop.msUntilDue(100), 20);
    loop.advance(20);
    EXPECT_EQ(loop.msUntilDue(100), 10) << "the timer at 30 comes before the frame at 40";

    int wakes = 0;
    std::thread::id wokenOn;
    loop.setWakeHandler([&] { ++wakes, wokenOn = std::this_thread::get_id(); });
    std::thread worker([&] { loop.post([] {}); });
    // The handler runs on the worker, so its two variables may be read only after the join.
    worker.join();
    EXPECT_EQ(wakes, 1);
    EXPECT_NE(wokenOn, std::this_thread::get_id()) << "woken from the posting thread";
    EXPECT_EQ(loop.msUntilDue(100), 0) << "a task waits";
    loop.pump();
    EXPECT_EQ(loop.msUntilDue(100), 10);
    loop.setWakeHandler(nullptr);
    loop.post([] {});
    EXPECT_EQ(wakes, 1);
}

TEST_F(ManualLoop, runUntilWaitsForPostedResults)
{
    bool done = false;
    std::thread worker([&] { loop.post([&] { done = true; }); });
    // The task may arrive before or during the wait, and both must end in true. done needs no lock
    // because the task runs on the loop's own thread.
    EXPECT_TRUE(loop.runUntil([&] { return done; }, 2000));
    worker.join();
}

TEST_F(ManualLoop, escapingExceptionGoesToTheHandlerAndTheLoopGoesOn)
{
    std::string caught;
    loop.setUncaughtErrorHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            caught = ex.what();
        }
    });
    bool later = false;
    loop.setTimeout(10, [] { throw std::runtime_error("boom"); });
    loop.setTimeout(20, [&] { later = true; });
    loop.post([] { throw std::runtime_error("posted boom"); });
    // Runs the posted task but reaches neither timer. The next advance goes to 25 and passes both,
    // so the second timer shows that the first one's exception didn't stop the loop.
    loop.advance(5);
    EXPECT_EQ(caught, "posted boom");
    loop.advance(20);
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(later);
}

TEST(RealLoop, runStopsOnQuitAndFiresTimers)
{
    RunLoop loop;
    int fired = 0;
    loop.setTimeout(1, [&] { ++fired; });
    // run() returns through this quit; without it the test would not end.
    loop.setTimeout(5, [&] { loop.quit(); });
    loop.run();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(&RunLoop::current(), &loop);
}

} // namespace

namespace {

TEST(LoopPoster, dropsTasksOnceTheLoopIsGone)
{
    // Lives outside the block so that it can be used after the loop is destroyed; post() then
    // returns false and the task is never run.
    std::shared_ptr<LoopPoster> poster;
    bool ran = false;
    {
        RunLoop loop(std::make_shared<ManualClock>());
        poster = loop.poster();
        EXPECT_TRUE(poster->post([&] { ran = true; }));
        loop.pump();
        EXPECT_TRUE(ran);
    }
    ran = false;
    std::thread late([&] { EXPECT_FALSE(poster->post([&] { ran = true; })); });
    late.join();
    EXPECT_FALSE(ran);
}

} // namespace
