/*
 * Checks delayed calls that are tied to the life of an owner, driven by a manual clock so that no
 * real time passes. A LifeToken stands for the owner: once it has ended, waiting calls are dropped
 * and new ones are not run. The last test adds LaterTimers, which also takes the waiting timers
 * off the loop when their owner goes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>

#include "platform/core/RunLoop.h"
#include "utils/Later.h"
#include "utils/LaterTimers.h"

namespace qv {
namespace {

using platform::ManualClock;
using platform::RunLoop;

TEST(LaterTest, runsOnceAfterItsTimeAndNeverAfterTheOwnersEnd)
{
    RunLoop loop(std::make_shared<ManualClock>());
    int ran = 0;
    // Optional, so that a fresh token can take the place of an ended one later in the test.
    std::optional<LifeToken> owner;
    owner.emplace();
    EXPECT_NE(later(*owner, 100, [&] { ++ran; }), 0);
    loop.advance(99);
    EXPECT_EQ(ran, 0);
    loop.advance(1);
    EXPECT_EQ(ran, 1);
    loop.advance(1000);
    EXPECT_EQ(ran, 1) << "once";

    later(*owner, 100, [&] { ++ran; });
    owner->end();
    loop.advance(100);
    EXPECT_EQ(ran, 1) << "its owner ended while it waited";
    later(*owner, 0, [&] { ++ran; });
    loop.advance(100);
    EXPECT_EQ(ran, 1) << "asked for after the end";

    // Replaces the ended token with a live one; otherwise the cancelled timer below would stay
    // silent for the wrong reason.
    owner.emplace();
    const auto id = later(*owner, 100, [&] { ++ran; });
    loop.clearTimer(id);
    loop.advance(100);
    EXPECT_EQ(ran, 1) << "its id cancels it";
}

TEST(LaterTest, withoutARunLoopNothingIsSet)
{
    // No RunLoop is made in this test, so even a delay of 0 has nowhere to wait: the id is 0 and
    // the call is not run on the spot either.
    LifeToken owner;
    bool ran = false;
    EXPECT_EQ(later(owner, 0, [&] { ran = true; }), 0);
    EXPECT_FALSE(ran);
}

TEST(LaterTest, theWaitingTimersOfAnOwnerLeaveTheLoopWithIt)
{
    RunLoop loop(std::make_shared<ManualClock>());
    struct Owner {
        // The body runs before the members are destroyed, so the life has ended by the time the
        // timers go.
        ~Owner() { life.end(); }
        LaterTimers timers;
        LifeToken life;
    };
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    auto owner = std::make_unique<Owner>();
    int ran = 0;
    for (int i = 0; i < 50; ++i)
        owner->timers.later(owner->life, 10, [&ran] { ++ran; });
    loop.advance(10);
    EXPECT_EQ(ran, 50);
    // The pointer is moved into the call, which leaves the test only the weak one to watch it
    // with.
    owner->timers.later(owner->life, 1000, [&ran, captured = std::move(captured)] { ++ran; });
    owner->timers.later(owner->life, 5000, [&ran] { ++ran; });
    owner.reset();
    EXPECT_EQ(loop.nextDue(), INT64_MAX) << "nothing of the owner is left on the loop";
    EXPECT_TRUE(watch.expired()) << "nor what its calls captured";
    loop.advance(10000);
    EXPECT_EQ(ran, 50);
}

} // namespace
} // namespace qv
