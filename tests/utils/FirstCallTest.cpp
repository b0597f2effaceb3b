#include "utils/FirstCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace qv {
namespace {

// The reply and its timeout share one step: whichever comes first runs it,
// with its own argument, and the other finds nothing left to run.
TEST(FirstCallOnly, runsOnceAcrossItsCopiesWithTheFirstCallersArgument)
{
    std::optional<int> seen;
    int runs = 0;
    auto step = firstCallOnly([&](int value) {
        ++runs;
        seen = value;
    });
    auto timeout = step;
    timeout(7);
    step(3);
    timeout(9);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, 7);
}

// What the step holds goes at its run: a loader that holds the step through
// its listeners is not kept alive by it after the answer.
TEST(FirstCallOnly, dropsWhatTheStepHoldsOnceItHasRun)
{
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    auto step = firstCallOnly([held] {});
    held.reset();
    ASSERT_FALSE(watch.expired());
    step();
    EXPECT_TRUE(watch.expired());
}

// A step that calls its own copy again while it runs does not run twice.
TEST(FirstCallOnly, aCallFromInsideTheStepFindsItSpent)
{
    int runs = 0;
    std::function<void()> again;
    auto step = firstCallOnly([&] {
        ++runs;
        again();
    });
    again = step;
    step();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace qv
