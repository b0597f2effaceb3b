#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv::platform {
class DisplayItem;
class EventDispatcher;
class StateButton;
} // namespace qv::platform

namespace qv {

// Button helpers of the screens: greying a button out, and wiring a button's
// click to a named event in one call.
class ScreenUtils {
public:
    ScreenUtils() = delete;

    // A clip gets its enabled, mouse-enabled and mouse-children flags, a simple
    // button its enabled and mouse-enabled flags, anything else neither; in
    // every case one colour filter (grey when disabled) replaces its filters.
    static void enableButton(platform::DisplayItem* button, bool enabled);
    static bool isButtonEnabled(const platform::StateButton* button);
    // Nothing when the button is null or already has a click listener. Else
    // each click runs the callback, then sends the event (cancelable) from the
    // target, then, unless repeat is allowed, unwires the button. The target
    // is held weakly.
    static void buttonDispatch(const std::shared_ptr<platform::EventDispatcher>& target,
                               const std::shared_ptr<platform::DisplayItem>& button, const std::string& eventName,
                               bool bubbles = false, std::function<void()> callback = nullptr,
                               bool repeatAllowed = false);
};

} // namespace qv
