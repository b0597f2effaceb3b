#pragma once

#include <string_view>

namespace qv::platform {
class Event;
}

namespace qv {

class QVController;

// One road of screen events whose handlers live with the road's own code
// (the set-up wizard, the student login, the lesson, ...). The controller's
// group tables hand each event of the road here by its name.
class IControllerRoad {
public:
    virtual ~IControllerRoad() = default;
    virtual void handleEvent(QVController& controller, std::string_view event, platform::Event& e) = 0;
};

} // namespace qv
