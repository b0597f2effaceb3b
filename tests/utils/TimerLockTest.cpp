/*
 * Checks on a hand-advanced clock that the shared lock holds for its given milliseconds and that
 * asking again while locked changes nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/RunLoop.h"
#include "utils/TimerLock.h"

using qv::TimerLock;
using qv::platform::ManualClock;
using qv::platform::RunLoop;

namespace {

TEST(TimerLock, holdsForItsTimeOnTheRunLoop)
{
    RunLoop loop(std::make_shared<ManualClock>());
    EXPECT_FALSE(TimerLock::isLocked());
    TimerLock::startLock(1500);
    EXPECT_TRUE(TimerLock::isLocked());
    loop.advance(1499);
    EXPECT_TRUE(TimerLock::isLocked());
    loop.advance(1);
    EXPECT_FALSE(TimerLock::isLocked());
}

TEST(TimerLock, aSecondLockDoesNotExtendTheFirst)
{
    RunLoop loop(std::make_shared<ManualClock>());
    TimerLock::startLock(1000);
    loop.advance(500);
    TimerLock::startLock(1000);
    // The first lock ends here at 1000; had the second call restarted the time, it would hold
    // until 1500.
    loop.advance(500);
    EXPECT_FALSE(TimerLock::isLocked());
    loop.advance(1000);
    EXPECT_FALSE(TimerLock::isLocked());
}

} // namespace
