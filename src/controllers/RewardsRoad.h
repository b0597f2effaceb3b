#pragma once

#include <functional>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "platform/core/LifeToken.h"

namespace qv {

class QVController;

// The controller's side of the sticker book and the wallpaper chooser: it
// fills them, stores the student's switched-off stickers and chosen
// wallpaper in the preferences and has the wallpaper controller load the
// new wallpaper.
class RewardsRoad : public IControllerRoad {
public:
    static const EventTable<RewardsRoad> EVENTS;
    // How long a book waits for the server's account before it opens with the device's.
    static constexpr int ACCOUNT_WAIT_MS = 10000;

    // The controller builds the road and ends it before it goes itself.
    explicit RewardsRoad(QVController& controller);
    ~RewardsRoad() override { _life.end(); }
    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

private:
    void stickerCreated(QVController& c, platform::Event&);
    void stickerInitialized(QVController& c, platform::Event&);
    void fillStickerBook();
    void stickerLoading(QVController& c, platform::Event&);
    void stickerLoaded(QVController& c, platform::Event&);
    void stickerViewed(QVController& c, platform::Event&);
    void stickerChosen(QVController& c, platform::Event&);
    void wallpaperCreated(QVController& c, platform::Event&);
    void wallpaperInitialized(QVController& c, platform::Event&);
    void fillWallpaperBook();
    void wallpaperViewed(QVController& c, platform::Event&);
    void wallpaperChosen(QVController& c, platform::Event&);
    void preferencesUpdatedAfterWallpaperChoice();
    // Runs then once the server's account is on the device, or at once
    // offline, or after a wait when no answer comes.
    void withAccountFromServer(std::function<void()> then);

    QVController& _controller;
    LifeToken _life;
};

} // namespace qv
