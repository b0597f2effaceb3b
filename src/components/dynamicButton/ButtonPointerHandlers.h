#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayItem.h"
#include "platform/events/ListenerScope.h"

namespace qv {

// The pointer handlers the labelled buttons put on their design clip: press,
// release, over and out. The input layer sends the release to the pressed
// item whether the pointer is over it or not, so one handler serves both
// kinds of release. A kind the clip already listens for is left alone. The
// clip must outlive the handlers (the button that holds both sees to it).
class ButtonPointerHandlers {
public:
    struct Hooks {
        std::function<void()> press;
        std::function<void()> release;
        std::function<void()> over;
        std::function<void()> out;
    };

    ButtonPointerHandlers() = default;
    ~ButtonPointerHandlers() = default;
    ButtonPointerHandlers(const ButtonPointerHandlers&) = delete;
    ButtonPointerHandlers& operator=(const ButtonPointerHandlers&) = delete;

    void attach(platform::DisplayItem& clip, const Hooks& hooks);
    void detach();

private:
    platform::DisplayItem* _clip = nullptr;
    platform::ListenerScope _listeners;
};

} // namespace qv
