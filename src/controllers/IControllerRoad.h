#pragma once

#include <string_view>

namespace qv::platform {
class Event;
}

namespace qv {

class IControllerSteps;
class QVController;

// One road of screen events whose handlers live with the road's own code
// (the set-up wizard, the student login, the lesson, ...). The controller
// runs the member of the event's row of the road's table; an event the
// controller hands over itself, or one for a road that is not the table's
// owner (a stand-in, a test's fake), comes to handleEvent by its name.
class IControllerRoad {
public:
    virtual ~IControllerRoad() = default;
    virtual void handleEvent(std::string_view event, platform::Event& e) = 0;
    // Asked before a row of the road's table runs: false while its rows
    // mean nothing (its screen is not shown).
    virtual bool readyForRow() { return true; }
};

} // namespace qv
