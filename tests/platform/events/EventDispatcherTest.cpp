/*
 * Pins down the order and lifetime rules of event dispatch. A chain of three nodes, linked through
 * eventParent(), checks the capture, target and bubbling path: listeners append to a log or list,
 * and its order is what the tests compare. The remaining tests use stand-alone dispatchers to
 * check priorities, listener lists that change during a send, removal by owner, cloning and
 * cancelling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

using namespace qv::platform;

namespace {

// A chain of dispatchers standing in for display items.
class Node : public EventDispatcher {
public:
    explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
    EventDispatcher* eventParent() const override { return parent; }
    std::string name;
    // Not owned: the parent has to stay alive for as long as this node can dispatch.
    Node* parent;
};

// The nodes are destroyed in reverse order of declaration, button first and stage last, so a node
// never outlives the parent it points to.
struct Chain : ::testing::Test {
    std::shared_ptr<Node> stage = std::make_shared<Node>("stage");
    std::shared_ptr<Node> screen = std::make_shared<Node>("screen", stage.get());
    std::shared_ptr<Node> button = std::make_shared<Node>("button", screen.get());
    std::vector<std::string> log;

    void listenAll(const std::string& type)
    {
        // Both kinds of listener go on every node, the target included, so the log shows which of
        // the two runs at each stop.
        for (Node* n : {stage.get(), screen.get(), button.get()}) {
            n->addEventListener(type, [this, n](Event& e) { log.push_back("capture:" + n->name); }, true);
            n->addEventListener(type, [this, n](Event& e) { log.push_back("bubble:" + n->name); });
        }
    }
};

TEST_F(Chain, captureRunsDownToTheTargetThenBubblesUp)
{
    listenAll("tap");
    Event tap("tap", true);
    button->dispatchEvent(tap);
    // The button has a capture listener too, yet "capture:button" is missing: at the target only
    // the non-capture listeners run.
    EXPECT_EQ(log, (std::vector<std::string>{"capture:stage", "capture:screen", "bubble:button", "bubble:screen",
                                             "bubble:stage"}));
}

TEST_F(Chain, nonBubblingEventStaysAtTheTargetAfterCapture)
{
    listenAll("tap");
    // Turning bubbling off removes only the way back up; the ancestors' capture listeners still
    // run before the target.
    button->dispatch("tap", false);
    EXPECT_EQ(log, (std::vector<std::string>{"capture:stage", "capture:screen", "bubble:button"}));
}

TEST_F(Chain, stopPropagationFinishesTheCurrentObjectOnly)
{
    screen->addEventListener("tap", [&](Event& e) {
        log.push_back("first");
        e.stopPropagation();
    });
    screen->addEventListener("tap", [&](Event&) { log.push_back("second"); });
    stage->addEventListener("tap", [&](Event&) { log.push_back("stage"); });
    button->dispatch("tap", true);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    log.clear();
    // Only the listeners on screen are replaced. The one on stage stays and would log "stage" if
    // the event got past screen.
    screen->removeAllEventListeners();
    screen->addEventListener("tap", [&](Event& e) {
        log.push_back("first");
        e.stopImmediatePropagation();
    });
    screen->addEventListener("tap", [&](Event&) { log.push_back("second"); });
    button->dispatch("tap", true);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(Chain, targetAndCurrentTargetFollowThePhases)
{
    std::vector<std::pair<std::string, EventPhase>> seen;
    auto record = [&](Event& e) {
        // The cast holds because this listener is only added to Node objects.
        seen.emplace_back(static_cast<Node*>(e.currentTarget())->name, e.eventPhase());
        // The target stays the button in all three phases, while currentTarget() moves along the
        // path.
        EXPECT_EQ(e.target(), button.get());
    };
    stage->addEventListener("x", record, true);
    button->addEventListener("x", record);
    screen->addEventListener("x", record);
    button->dispatch("x", true);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("stage"), EventPhase::Capturing));
    EXPECT_EQ(seen[1], std::make_pair(std::string("button"), EventPhase::AtTarget));
    EXPECT_EQ(seen[2], std::make_pair(std::string("screen"), EventPhase::Bubbling));
}

TEST(EventDispatcher, priorityFirstThenRegistrationOrder)
{
    EventDispatcher d;
    std::vector<int> order;
    d.addEventListener("e", [&](Event&) { order.push_back(1); });
    d.addEventListener("e", [&](Event&) { order.push_back(2); }, false, 5);
    d.addEventListener("e", [&](Event&) { order.push_back(3); });
    d.addEventListener("e", [&](Event&) { order.push_back(4); }, false, 5);
    d.dispatch("e");
    // Listeners 2 and 4 have priority 5 and run before 1 and 3, which have the default; within one
    // priority the order of registration holds.
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

TEST(EventDispatcher, listenerRemovedDuringASendIsNotCalledAndOneAddedWaits)
{
    EventDispatcher d;
    std::vector<std::string> order;
    // Captured by reference, because the id is only known once the second listener has been added,
    // after the lambda that uses it.
    EventDispatcher::ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        order.push_back("first");
        d.removeEventListener(second);
        // A listener added during a send is not part of that send, so "added" must not appear in
        // the order below.
        d.addEventListener("e", [&](Event&) { order.push_back("added"); });
    });
    second = d.addEventListener("e", [&](Event&) { order.push_back("second"); });
    d.dispatch("e");
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(d.hasEventListener("e"));
    EXPECT_FALSE(d.hasEventListener("other"));
}

TEST(EventDispatcher, listenerMayDestroyItsDispatcherDuringTheSend)
{
    auto d = std::make_shared<EventDispatcher>();
    int calls = 0;
    d->addEventListener("e", [&](Event&) {
        ++calls;
        d.reset();
    });
    d->addEventListener("e", [&](Event&) { ++calls; });
    // This second reference keeps the dispatcher alive when the listener resets d, so the send
    // goes on to the second listener and calls reaches 2. The dispatcher goes at raw.reset().
    auto raw = d;
    raw->dispatch("e");
    raw.reset();
    EXPECT_EQ(calls, 2);
}

TEST(EventDispatcher, removeListenersOfOwnerDropsOnlyTheirs)
{
    EventDispatcher d;
    int mine = 0, theirs = 0;
    // Only the addresses of these two serve as owner keys; their values are not used.
    int ownerA = 0, ownerB = 0;
    d.addEventListener("e", [&](Event&) { ++mine; }, false, 0, &ownerA);
    d.addEventListener("f", [&](Event&) { ++mine; }, false, 0, &ownerA);
    d.addEventListener("e", [&](Event&) { ++theirs; }, false, 0, &ownerB);
    // Removal goes by owner across event types, so both the "e" and the "f" listener of ownerA go
    // in one call.
    d.removeListenersOf(&ownerA);
    d.dispatch("e");
    d.dispatch("f");
    EXPECT_EQ(mine, 0);
    EXPECT_EQ(theirs, 1);
}

TEST(EventDispatcher, resendingAnEventSendsAClone)
{
    EventDispatcher a, b;
    // The addresses are only compared afterwards, never followed, so it does not matter that the
    // clone may be gone by then.
    std::vector<const Event*> seen;
    b.addEventListener("v", [&](Event& e) {
        seen.push_back(&e);
        auto* v = dynamic_cast<ValueEvent*>(&e);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(v->valueAs<int>(), nullptr);
        EXPECT_EQ(*v->valueAs<int>(), 7);
        EXPECT_EQ(e.target(), &b);
    });
    a.addEventListener("v", [&](Event& e) {
        seen.push_back(&e);
        b.dispatchEvent(e);
        // The nested send set its target on the clone. Had the same object been sent on, this
        // would now read &b.
        EXPECT_EQ(e.target(), &a);
    });
    ValueEvent ev("v", 7);
    a.dispatchEvent(ev);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0], seen[1]);
    // Asking for a type other than the stored one gives null; the int is not converted.
    EXPECT_EQ(ev.valueAs<std::string>(), nullptr);
}

TEST(EventDispatcher, preventDefaultOnlyForCancelableEvents)
{
    EventDispatcher d;
    d.addEventListener("closing", [](Event& e) { e.preventDefault(); });
    Event cancelable("closing", false, true);
    // dispatchEvent() returns false when the default was prevented. For the event that is not
    // cancelable below, the same listener has no effect and the result is true.
    EXPECT_FALSE(d.dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
    Event plain("closing");
    EXPECT_TRUE(d.dispatchEvent(plain));
}

} // namespace
