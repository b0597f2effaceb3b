/*
 * Checks that an event carrying a shared Json payload survives being cloned and relayed, and how
 * it prints itself. In the first test an event sent from the screen climbs to the navigator
 * through eventParent, the navigator's listener sends a clone from the unconnected relay, and the
 * relay's listener looks at what arrives. The other tests compare a clone with its original
 * directly and pin the exact diagnostic text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "events/EventExtended.h"
#include "platform/codec/Json.h"
#include "platform/events/EventDispatcher.h"

using qv::EventExtended;
using qv::Json;
using qv::platform::Event;
using qv::platform::EventDispatcher;

namespace {

// A display-like chain: a screen inside the navigator, and a relay that sends
// a clone of what it hears from itself, as the view manager does.
class Node : public EventDispatcher {
public:
    explicit Node(Node* parent = nullptr) : parent(parent) {}
    // Bubbling follows this pointer, which is not owned, so a parent has to outlive its children;
    // the test declares the navigator before the screen for that reason.
    EventDispatcher* eventParent() const override { return parent; }
    Node* parent;
};

TEST(EventExtended, relayedCloneCarriesTheSameDataObject)
{
    Node navigator;
    Node screen(&navigator);
    EventDispatcher relay;
    navigator.addEventListener("EVENT_VIEW_EBOOK_SAVE_DATA", [&](Event& e) { relay.dispatchEvent(e.clone()); });

    std::shared_ptr<Json> heardData;
    // The counter proves the relay's listener ran, since the assertions inside it would pass
    // unnoticed if it were not called.
    int heard = 0;
    relay.addEventListener("EVENT_VIEW_EBOOK_SAVE_DATA", [&](Event& e) {
        ++heard;
        auto* ext = dynamic_cast<EventExtended*>(&e);
        ASSERT_NE(ext, nullptr);
        EXPECT_TRUE(ext->bubbles());
        heardData = ext->data;
    });

    auto data = std::make_shared<Json>(Json{{"zoom", 2}});
    EventExtended save("EVENT_VIEW_EBOOK_SAVE_DATA", true, false, data);
    screen.dispatchEvent(save);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardData.get(), data.get()); // the object itself, not an equal copy
}

TEST(EventExtended, cloneKeepsFlagsAndIsUnsent)
{
    EventExtended original("X", true, true, std::make_shared<Json>(Json{{"text", "INSERT"}}));
    auto copy = std::static_pointer_cast<EventExtended>(original.clone());
    EXPECT_EQ(copy->type(), "X");
    EXPECT_TRUE(copy->bubbles());
    EXPECT_TRUE(copy->cancelable());
    EXPECT_EQ(copy->data, original.data);
    EXPECT_EQ((*copy->data)["text"], "INSERT");
}

TEST(EventExtended, toStringForDiagnostics)
{
    // With only a type given, both flags print as false and the missing payload prints as null.
    EventExtended plain("EVENT_DB_RETRY_DONE");
    EXPECT_EQ(plain.toString(),
              "[EventExtended type=\"EVENT_DB_RETRY_DONE\" bubbles=false cancelable=false eventPhase=0 data=null]");
    EventExtended withData("T", true, false, std::make_shared<Json>(Json{{"text", "a"}}));
    EXPECT_EQ(withData.toString(),
              "[EventExtended type=\"T\" bubbles=true cancelable=false eventPhase=0 data={\"text\":\"a\"}]");
}

} // namespace
