#pragma once

#include <functional>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/core/LifeToken.h"

namespace qv {

class IControllerSteps;
class RoadContext;

// The controller's side of the sticker book and the wallpaper chooser: it
// fills them, stores the student's switched-off stickers and chosen
// wallpaper in the preferences and has the wallpaper controller load the
// new wallpaper.
class RewardsRoad : public IControllerRoad {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.rewards";
    static const EventTable<RewardsRoad> EVENTS;
    // How long a book waits for the server's account before it opens with the device's.
    static constexpr int ACCOUNT_WAIT_MS = 10000;

    // The controller builds the road and ends it before it goes itself.
    explicit RewardsRoad(RoadContext& roads);
    ~RewardsRoad() override { _life.end(); }

private:
    void stickerCreated(platform::Event&);
    void stickerInitialized(platform::Event&);
    void fillStickerBook();
    void stickerLoading(platform::Event&);
    void stickerLoaded(platform::Event&);
    void stickerViewed(platform::Event&);
    void stickerChosen(platform::Event&);
    void wallpaperCreated(platform::Event&);
    void wallpaperInitialized(platform::Event&);
    void fillWallpaperBook();
    void wallpaperViewed(platform::Event&);
    void wallpaperChosen(platform::Event&);
    void preferencesUpdatedAfterWallpaperChoice();
    // Runs then once the server's account is on the device, or at once
    // offline, or after a wait when no answer comes.
    void withAccountFromServer(std::function<void()> then);

    IControllerSteps& _controller;
    LifeToken _life;
};

} // namespace qv
