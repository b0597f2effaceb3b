/*
 * Sends an on and an off toggle through a listener that relays clones, and checks that the second
 * dispatcher hears the concrete type, the flags and both values in order.
 */
#include <gtest/gtest.h>

#include "events/WifiToggleEvent.h"
#include "platform/events/EventDispatcher.h"

using qv::WifiToggleEvent;
using qv::platform::Event;
using qv::platform::EventDispatcher;

namespace {

TEST(WifiToggleEvent, flagComesSecondAndSurvivesTheRelay)
{
    EventDispatcher settings, relay;
    settings.addEventListener(std::string(WifiToggleEvent::TOGGLE), [&](Event& e) { relay.dispatchEvent(e.clone()); });
    std::vector<bool> heard;
    relay.addEventListener("TOGGLE", [&](Event& e) {
        auto* toggle = dynamic_cast<WifiToggleEvent*>(&e);
        ASSERT_NE(toggle, nullptr);
        heard.push_back(toggle->toggled());
        EXPECT_TRUE(toggle->bubbles());
        EXPECT_FALSE(toggle->cancelable());
    });
    // The second argument is the toggle value and the third is bubbles; the off event differs in
    // the second only, so swapped arguments would fail the check.
    WifiToggleEvent on(std::string(WifiToggleEvent::TOGGLE), true, true);
    WifiToggleEvent off(std::string(WifiToggleEvent::TOGGLE), false, true);
    settings.dispatchEvent(on);
    settings.dispatchEvent(off);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

} // namespace
