#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class IControllerSteps;
class RoadContext;
class QVView;
class UserMainMenuView;

// The controller's side of the student home and of the hint settings: it
// fills the home, answers each tile with its screen or with an alert when the
// parent switched the feature off or its content is still downloading, and
// stores the hint choices. The tiles whose screens come with other roads
// (lessons, gradebook, textbook, messages) are opened through their roads' links.
class StudentHomeRoad : public IControllerRoad, public std::enable_shared_from_this<StudentHomeRoad> {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.studentHome";
    static constexpr int64_t HOME_SYNC_DELAY_MS = 500;
    static constexpr int64_t OPEN_DELAY_MS = 500;

    static const EventTable<StudentHomeRoad> EVENTS;

    explicit StudentHomeRoad(RoadContext& roads);
    ~StudentHomeRoad() override;

    // Pushes the home; its Logout brings back a fresh student selector.
    void startMainView();
    // Wallpapers, stickers or the textbook ("wallpapers", "stickers", "ebook")
    // have arrived: the home on show (the student's or the parent's) updates its spinners,
    // or the lesson on show its wallpaper button.
    static void contentArrived(QVView* view, std::string_view kind);

private:
    void homeCreationComplete(platform::Event&);
    void homeInitialized(platform::Event&);
    void onTile(platform::Event& e);
    void onSettings(platform::Event& e);
    void studentHomeSynced(const std::weak_ptr<UserMainMenuView>& home);
    void tile(std::string_view event, platform::Event& e);
    void settingsEvent(std::string_view event);
    void preferencesUpdatedAfterWallpaperChoice();
    // fn after ms on the run loop, while the road and the controller live.
    void later(int64_t ms, std::function<void()> fn);

    IControllerSteps& _controller;
    LifeToken::Watch _controllerLife;
    // The login screen's next activation, once, after a logout.
    platform::ListenerScope _logoutWatch;
    LifeToken _life; // last, so it ends first
};

} // namespace qv
