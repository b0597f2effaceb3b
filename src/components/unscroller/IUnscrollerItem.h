#pragma once

#include <cstdint>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace qv {

class ColorData;

// What a picker asks of a name tag, so that a picker can drive any tag design.
// A tag sends EVENT_CLICK ("EVENT_CLICK") from itself when it is tapped.
class IUnscrollerItem {
public:
    using Listener = platform::EventDispatcher::Listener;
    using ListenerId = platform::EventDispatcher::ListenerId;

    virtual ~IUnscrollerItem() = default;

    virtual int id() const = 0;
    virtual void setId(int id) = 0;
    virtual void flip(bool on) = 0;
    virtual void dye(const ColorData& tint) = 0;
    virtual void paintFrame(uint32_t rgb) = 0;
    virtual void say(const std::string& text) = 0;
    virtual void enable(bool on) = 0;
    virtual void exit() = 0;
    virtual ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                        int priority = 0, const void* owner = nullptr) = 0;
    virtual void removeEventListener(ListenerId id) = 0;
    // The dispatcher the tag sends from, for a scope to listen on.
    virtual platform::EventDispatcher& events() = 0;
};

} // namespace qv
