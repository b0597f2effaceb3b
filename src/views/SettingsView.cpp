/*
 * Builds the settings panel in two steps: init() makes a new holder, then gotoMainMenu() puts a
 * menu on it. An event follows each step, so listeners can drive the order.
 */
#include "views/SettingsView.h"

#include "constants/QVEvents.h"
#include "views/base/AssetContainer.h"
#include "views/screens/SettingsMainMenu.h"

namespace qv {

SettingsView::SettingsView()
    : PanelScreenView(TITLE, TITLE, std::string(QVEvents::EVENT_VIEW_SETTINGS_CREATION_COMPLETE))
{
}

SettingsView::~SettingsView() = default;

void SettingsView::init()
{
    replaceHolder();
    dispatch(std::string(QVEvents::EVENT_VIEW_SETTINGS_INITIALIZED));
}

void SettingsView::gotoMainMenu(std::vector<HintSoundVO> sounds, const UserPreference& preferences)
{
    // Without a holder there is nothing to build on, so no event goes out either.
    if (!_assetForm)
        return;
    _screenMainMenu = std::make_shared<SettingsMainMenu>(_assetForm);
    _screenMainMenu->useServices(sharedServices());
    _screenMainMenu->setData(std::move(sounds), preferences);
    dispatch(std::string(QVEvents::EVENT_VIEW_SETTINGS_MAIN));
}

} // namespace qv
