#pragma once

#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"

namespace qv {

class MessagesView2;
class QVController;

// The controller's side of the messages screen: it opens the screen from the
// home, starts it (with the demonstration messages only while the developer
// switch is on), and locks, shades and confirms around its loads, sorts,
// archives and restores.
class MessagesRoad : public IControllerRoad {
public:
    static const EventTable<MessagesRoad> EVENTS;
    // The home's Messages tile, handed over by the home's road.
    static const EventTable<MessagesRoad> HANDED_OVER;

    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

private:
    static std::shared_ptr<MessagesView2> screen(QVController& c);
    void onOpen(QVController& c, platform::Event& e);
    void onCreationComplete(QVController& c, platform::Event& e);
    void onInitialized(QVController& c, platform::Event& e);
    void onLoading(QVController& c, platform::Event& e);
    void onLoaded(QVController& c, platform::Event& e);
    void onArchived(QVController& c, platform::Event& e);
    void onRestored(QVController& c, platform::Event& e);
    void confirm(QVController& c, std::string_view message);
};

} // namespace qv
