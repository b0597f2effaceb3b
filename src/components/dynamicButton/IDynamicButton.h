/*
 * Lets a caller dye, label, enable and listen to a labelled button without knowing which class
 * draws it; each class decides which object its listeners are registered on.
 */
#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace qv {

// A forward declaration is enough here, as the colour is passed by reference.
class ColorData;

// What the labelled buttons share, so that pickers and lists drive either alike.
class IDynamicButton {
public:
    using Listener = platform::EventDispatcher::Listener;
    using ListenerId = platform::EventDispatcher::ListenerId;

    virtual ~IDynamicButton() = default;

    virtual void dye(const ColorData& color) = 0;
    virtual void say(const std::string& text) = 0;
    virtual void enable(bool on) = 0;
    virtual void stroke(bool on = true) = 0;
    virtual void vivid(bool on = true) = 0;
    // Keep the returned id: it is what removeEventListener takes.
    virtual ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                        int priority = 0, const void* owner = nullptr) = 0;
    virtual void removeEventListener(ListenerId id) = 0;
};

} // namespace qv
