#pragma once

#include <memory>
#include <vector>

#include "platform/events/ListenerScope.h"
#include "views/screens/PanelScreenView.h"

namespace qv {

class AssetContainer;
class StickerConfig;
class StickerMainMenu;
class Subscription;
class UserPreference;

// The sticker book screen that holds its panel.
class StickersView : public PanelScreenView {
public:
    static constexpr const char* TITLE = "StickersView";

    StickersView();
    ~StickersView() override;

    // A new holder in the content group; EVENT_VIEW_STICKER_INITIALIZED follows.
    void init();
    void gotoMainMenu(std::vector<std::shared_ptr<StickerConfig>> stickers, const UserPreference& prefs,
                      std::shared_ptr<Subscription> subscription);
    const std::shared_ptr<StickerMainMenu>& getScreenMainMenu() const { return _screenMainMenu; }

private:
    std::shared_ptr<StickerMainMenu> _screenMainMenu;
    platform::ListenerScope _menuListeners;
};

} // namespace qv
