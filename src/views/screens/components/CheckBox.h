#pragma once

#include <memory>

#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
} // namespace qv::platform

namespace qv {

// A check box over a two-frame design clip (1 empty, 2 ticked) whose child
// button "btn" takes the taps. A tap flips the box and sends EVENT_CLICK
// (not bubbling); select changes it silently. The box is not shown itself.
class CheckBox : public platform::EventDispatcher {
public:
    static constexpr const char* EVENT_CLICK = "EVENT_CLICK";
    static constexpr int fTRUE = 2;
    static constexpr int fFALSE = 1;

    explicit CheckBox(std::shared_ptr<platform::Clip> clip);
    ~CheckBox() override;

    void select(bool flag);
    bool isSelected() const { return selected; }
    // Taps change nothing afterwards; the clip stays where its owner put it.
    void dispose();

protected:
    void init();
    void eventClick();

    std::shared_ptr<platform::Clip> asset;
    std::shared_ptr<platform::DisplayItem> button;
    bool selected = false;
    platform::ListenerScope _listeners;
};

} // namespace qv
