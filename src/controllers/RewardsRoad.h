#pragma once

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

    static void install();
    ~RewardsRoad() override { _life.end(); }
    void handleEvent(QVController& controller, std::string_view event, platform::Event& e) override;

private:
    void stickerCreated(QVController& c, platform::Event&);
    void stickerInitialized(QVController& c, platform::Event&);
    void stickerLoading(QVController& c, platform::Event&);
    void stickerLoaded(QVController& c, platform::Event&);
    void stickerViewed(QVController& c, platform::Event&);
    void stickerChosen(QVController& c, platform::Event&);
    void wallpaperCreated(QVController& c, platform::Event&);
    void wallpaperInitialized(QVController& c, platform::Event&);
    void wallpaperViewed(QVController& c, platform::Event&);
    void wallpaperChosen(QVController& c, platform::Event&);
    void preferencesUpdatedAfterWallpaperChoice(QVController& c);

    LifeToken _life;
};

} // namespace qv
