#pragma once

#include <memory>
#include <vector>

#include "model/valueobjects/HintSoundVO.h"
#include "views/screens/PanelScreenView.h"

namespace qv {

class AssetContainer;
class SettingsMainMenu;
class UserPreference;

// The hint settings screen that holds its panel. It keeps the base's enable,
// which does nothing: a popup over it neither greys nor disables it.
class SettingsView : public PanelScreenView {
public:
    static constexpr const char* TITLE = "SettingsView";

    SettingsView();
    ~SettingsView() override;

    // A new holder in the content group; EVENT_VIEW_SETTINGS_INITIALIZED follows.
    void init();
    // The panel with its data; EVENT_VIEW_SETTINGS_MAIN follows.
    void gotoMainMenu(std::vector<HintSoundVO> sounds, const UserPreference& preferences);
    const std::shared_ptr<SettingsMainMenu>& getScreenMainMenu() const { return _screenMainMenu; }

private:
    std::shared_ptr<SettingsMainMenu> _screenMainMenu;
};

} // namespace qv
