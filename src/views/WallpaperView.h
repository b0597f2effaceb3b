#pragma once

#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/PanelScreenView.h"

namespace qv {

class AssetContainer;
class WallpaperConfig;
class WallpaperMainMenu;
class Subscription;
class UserPreference;

// The wallpaper chooser screen, pushed from the home or laid over a lesson, that holds its panel.
class WallpaperView : public PanelScreenView {
public:
    static constexpr const char* TITLE = "WallpaperView";

    WallpaperView();
    ~WallpaperView() override;

    // A new holder in the content group; EVENT_VIEW_WALLPAPER_INITIALIZED follows.
    void init();
    void gotoMainMenu(std::vector<std::shared_ptr<WallpaperConfig>> wallpapers, const UserPreference& prefs,
                      std::shared_ptr<Subscription> subscription);
    const std::shared_ptr<WallpaperMainMenu>& getScreenMainMenu() const { return _screenMainMenu; }
    // Over a lesson: no picture of its own, the lesson shows through.
    void hideBackground();

private:
    std::shared_ptr<WallpaperMainMenu> _screenMainMenu;
    platform::ListenerScope _menuListeners;
};

} // namespace qv
