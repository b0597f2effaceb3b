#pragma once

#include <string>

#include "platform/events/EventDispatcher.h"

namespace qv {

// The event-dispatcher base of the objects that are not on the display tree
// (controllers, the view manager, the model, panels, several widgets). It
// only adds the two ways of sending that the application uses everywhere.
class QVBaseClass : public platform::EventDispatcher {
public:
    QVBaseClass() = default;
    ~QVBaseClass() override = default;

    // A new plain, non-cancelable event of that name from this object.
    void dispatch(const std::string& name, bool bubbles = false);
    // Sends a fresh copy of the event (same class, name, flags and data) from
    // this object; used as a listener to pass on what another object sent.
    void eventReDispatch(platform::Event& event);
};

} // namespace qv
