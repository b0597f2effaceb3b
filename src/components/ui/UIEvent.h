#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace qv {

// The event of the toolkit's widgets: a type and one data value. Widgets send
// it from themselves, never bubbling; listeners attach to the widget. A
// sender that passes itself as data passes a plain pointer of its own class
// (Toggle*), valid while the event is being sent.
class UIEvent : public platform::ValueEvent {
public:
    static constexpr const char* CREATION_COMPLETE = "creation-complete";
    static constexpr const char* TAPPED = "tapped";
    static constexpr const char* CHANGED = "changed";
    static constexpr const char* SCROLLED = "scrolled";
    static constexpr const char* DRAG = "drag";
    static constexpr const char* DRAGGED = "dragged";
    static constexpr const char* SCROLL_START = "scroll-start";
    static constexpr const char* SCROLL_CLICK = "scroll-click";
    static constexpr const char* SLIDER_CLICK = "slider-click";
    static constexpr const char* WHEEL_SCROLL = "wheel-scroll";
    static constexpr const char* KEYBOARD_SCROLL = "keyboard-scroll";
    static constexpr const char* DELAYED_SCROLL = "delayed-scroll";
    static constexpr const char* LIST_CLICK = "list-click";
    static constexpr const char* SEARCH = "search";
    static constexpr const char* ZOOM = "zoom";
    static constexpr const char* RELEASED = "released";
    static constexpr const char* CLOSED = "closed";
    static constexpr const char* CANCELLED = "cancelled";
    static constexpr const char* FOUND = "found";
    static constexpr const char* UPDATED = "updated";
    static constexpr const char* NAV_CLICK = "nav-click";

    explicit UIEvent(std::string type, bool bubbles = false, bool cancelable = false, std::any data = {});

    // An empty value stands for no data.
    const std::any& data() const { return value(); }
    template <typename T>
    const T* dataAs() const
    {
        return valueAs<T>();
    }

    std::shared_ptr<platform::Event> clone() const override;

protected:
    UIEvent(const UIEvent& other) = default;
};

} // namespace qv
