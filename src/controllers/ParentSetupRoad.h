#pragma once

#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/ParentAreaContext.h"

namespace qv {

class IControllerSteps;
class RoadContext;

// The set-up of new students from the parent area: the area's shortcut
// opens the set-up wizard, whose "set up now?" question comes back here.
class ParentSetupRoad : public IControllerRoad {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.parentSetup";
    static const EventTable<ParentSetupRoad> EVENTS;

    // The controller builds the road and ends it before it goes itself.
    explicit ParentSetupRoad(RoadContext& roads);

private:
    void setupNew(platform::Event&);
    void setupYes(platform::Event&);
    void setupNo(platform::Event&);

    IControllerSteps& _controller;
    ParentAreaContext _area;
};

} // namespace qv
