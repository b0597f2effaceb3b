/*
 * Checks that a ListenerScope removes the listeners added through it, whether one by one, by
 * clear() or at its destruction, and leaves others on the same dispatcher alone. Counters in the
 * listeners show after each removal who was still called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/events/ListenerScope.h"

using namespace qv::platform;

namespace {

TEST(ListenerScopeTest, ListenersGoWithTheScopeOrOneByOneAndOthersStay)
{
    EventDispatcher a, b;
    int heardA = 0, heardB = 0, other = 0;
    a.addEventListener("ping", [&](Event&) { ++other; });
    EventDispatcher::ListenerId early = 0;
    {
        ListenerScope scope;
        early = scope.listen(a, "ping", [&](Event&) { ++heardA; });
        scope.listen(b, "ping", [&](Event&) { ++heardB; });
        a.dispatch("ping");
        b.dispatch("ping");
        EXPECT_EQ(heardA, 1);
        EXPECT_EQ(heardB, 1);

        scope.remove(early);
        // Removing an id again, or one the scope does not hold, does nothing.
        scope.remove(early);
        scope.remove(12345);
        EXPECT_FALSE(scope.holds(early));
        a.dispatch("ping");
        b.dispatch("ping");
        EXPECT_EQ(heardA, 1) << "removed early";
        EXPECT_EQ(heardB, 2);
    }
    a.dispatch("ping");
    b.dispatch("ping");
    EXPECT_EQ(heardB, 2) << "removed with the scope";
    // One send before the early removal, one after it and one after the scope ended make three.
    EXPECT_EQ(other, 3) << "a listener not in the scope stays";
    EXPECT_FALSE(b.hasEventListener("ping"));
}

TEST(ListenerScopeTest, ASharedSourceThatWentFirstIsSkippedAndClearCanBeRepeated)
{
    // Held by a shared_ptr so that it can go before the scope. The dispatcher on the stack is
    // declared ahead of the scope and therefore outlives it.
    auto source = std::make_shared<EventDispatcher>();
    EventDispatcher stays;
    int heard = 0;
    ListenerScope scope;
    scope.listen(*source, "ping", [&](Event&) { ++heard; });
    scope.listen(stays, "ping", [&](Event&) { ++heard; });
    source.reset();
    // The scope still has a record for the destroyed source here; it has to skip that one and
    // still remove the listener on the other dispatcher.
    scope.clear();
    EXPECT_TRUE(scope.empty());
    stays.dispatch("ping");
    EXPECT_EQ(heard, 0);
    scope.clear();

    // The scope listens again after a clear.
    scope.listen(stays, "ping", [&](Event&) { ++heard; });
    stays.dispatch("ping");
    EXPECT_EQ(heard, 1);
}

TEST(ListenerScopeTest, AListenerMayClearItsOwnScopeWhileItRuns)
{
    EventDispatcher source;
    std::optional<ListenerScope> scope;
    scope.emplace();
    int heard = 0;
    scope->listen(source, "ping", [&](Event&) {
        ++heard;
        // This removes the very listener that is running along with the one still to come, so the
        // count stays at 1 for this send and the next.
        scope->clear();
    });
    scope->listen(source, "ping", [&](Event&) { ++heard; });
    source.dispatch("ping");
    EXPECT_EQ(heard, 1) << "the second listener was removed during the send";
    source.dispatch("ping");
    EXPECT_EQ(heard, 1);
}

} // namespace
