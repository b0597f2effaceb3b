/*
 * Checks the two ways a QVBaseClass sends events: building a plain one from a name, and passing on
 * a copy of one received elsewhere. Listeners store what reaches them. Sending is synchronous, so
 * each test can compare those records right after the call, with no event loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/EventExtended.h"
#include "platform/codec/Json.h"
#include "views/QVBaseClass.h"

using namespace qv;
using platform::Event;

namespace {

// Holds copies of the event's fields, since the listener only borrows the event; target is kept
// for comparing identity.
struct Heard {
    std::string type;
    bool bubbles;
    bool cancelable;
    const void* target;
};

} // namespace

TEST(QVBaseClass, dispatchSendsAPlainEventFromItselfNotBubblingUnlessAsked)
{
    auto sender = std::make_shared<QVBaseClass>();
    std::vector<Heard> heard;
    sender->addEventListener("EVENT_X", [&](Event& e) {
        heard.push_back({e.type(), e.bubbles(), e.cancelable(), e.target()});
    });
    sender->dispatch("EVENT_X");
    sender->dispatch("EVENT_X", true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].bubbles);
    EXPECT_TRUE(heard[1].bubbles);
    for (const auto& h : heard) {
        EXPECT_EQ(h.type, "EVENT_X");
        EXPECT_FALSE(h.cancelable);
        EXPECT_EQ(h.target, sender.get());
    }
}

TEST(QVBaseClass, reDispatchSendsACopyThatStopsOnItsOwn)
{
    auto source = std::make_shared<QVBaseClass>();
    auto relay = std::make_shared<QVBaseClass>();
    std::vector<std::string> order;
    source->addEventListener("EVENT_Y", [&](Event& e) {
        order.push_back("relay");
        relay->eventReDispatch(e);
    });
    source->addEventListener("EVENT_Y", [&](Event& e) {
        order.push_back("second at source");
        EXPECT_EQ(e.target(), source.get());
    });
    relay->addEventListener("EVENT_Y", [&](Event& e) {
        order.push_back("copy");
        EXPECT_EQ(e.target(), relay.get());
        // The copy takes this flag from the original, which is built below with true as its last
        // argument.
        EXPECT_TRUE(e.cancelable());
        e.stopImmediatePropagation();
    });
    relay->addEventListener("EVENT_Y", [&](Event&) { order.push_back("after the stop"); });

    Event original("EVENT_Y", false, true);
    source->dispatchEvent(original);
    // The copy is sent synchronously inside the first listener; stopping it
    // leaves the original's remaining listener to run.
    EXPECT_EQ(order, (std::vector<std::string>{"relay", "copy", "second at source"}));
    EXPECT_FALSE(original.isPropagationStopped());
}

TEST(QVBaseClass, reDispatchKeepsTheDataOfAnExtendedEvent)
{
    auto relay = std::make_shared<QVBaseClass>();
    auto data = std::make_shared<Json>(Json{{"lesson", 12}});
    std::shared_ptr<Json> received;
    relay->addEventListener("EVENT_Z", [&](Event& e) {
        auto* extended = dynamic_cast<EventExtended*>(&e);
        // A fatal assertion in a lambda leaves only the lambda, so received stays null and the
        // final comparison fails too.
        ASSERT_NE(extended, nullptr);
        received = extended->data;
    });
    EventExtended event("EVENT_Z", true, false, data);
    relay->eventReDispatch(event);
    // Compares pointers: the copy must share the same Json object, and an equal one would not do.
    EXPECT_EQ(received, data);
}
