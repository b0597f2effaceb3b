#pragma once

#include <memory>
#include <vector>

#include "model/valueobjects/HintSoundVO.h"
#include "views/QVScreenView.h"

namespace qv::platform {
class Container;
class LayoutGroup;
} // namespace qv::platform

namespace qv {

class AssetContainer;
class SettingsMainMenu;
class UserPreference;

// The hint settings screen that holds its panel. It keeps the base's enable,
// which does nothing: a popup over it neither greys nor disables it.
class SettingsView : public QVScreenView {
public:
    static constexpr const char* TITLE = "SettingsView";

    SettingsView();
    ~SettingsView() override;

    // A new holder in the content group; EVENT_VIEW_SETTINGS_INITIALIZED follows.
    void init();
    // The panel with its data; EVENT_VIEW_SETTINGS_MAIN follows.
    void gotoMainMenu(std::vector<HintSoundVO> sounds, const UserPreference& preferences);
    const std::shared_ptr<SettingsMainMenu>& getScreenMainMenu() const { return _screenMainMenu; }

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onRemoving() override;

private:
    std::shared_ptr<platform::LayoutGroup> _screenContent;
    std::shared_ptr<platform::Container> _wallpaper;
    std::shared_ptr<AssetContainer> _assetForm;
    std::shared_ptr<SettingsMainMenu> _screenMainMenu;
    bool _announced = false;
};

} // namespace qv
