#pragma once

#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "controllers/IScreenEntry.h"

namespace qv {

class MessagesView2;
class IControllerSteps;
class RoadContext;

// The controller's side of the messages screen: it opens the screen from the
// home, starts it (with the demonstration messages only while the developer
// switch is on), and locks, shades and confirms around its loads, sorts,
// archives and restores.
class MessagesRoad : public IControllerRoad, public IScreenEntry {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.messages";
    static const EventTable<MessagesRoad> EVENTS;

    // The controller builds the road with its context and ends it before it goes.
    explicit MessagesRoad(RoadContext& roads);
    // The home's Messages tile.
    void openScreen(platform::Event& e) override { onOpen(e); }

private:
    static std::shared_ptr<MessagesView2> screen(IControllerSteps& c);
    void onOpen(platform::Event& e);
    void onCreationComplete(platform::Event& e);
    void onInitialized(platform::Event& e);
    void onLoading(platform::Event& e);
    void onLoaded(platform::Event& e);
    void onArchived(platform::Event& e);
    void onRestored(platform::Event& e);
    void confirm(IControllerSteps& c, std::string_view message);

    IControllerSteps& _controller;
};

} // namespace qv
