/*
 * Hosts the wallpaper panel: init() makes the holder and announces it, then gotoMainMenu() builds
 * a menu there and hands it the data. The view disposes of a menu when it is replaced and when the
 * view itself is destroyed.
 */
#include "views/WallpaperView.h"

#include "constants/QVEvents.h"
#include "model/data/WallpaperConfig.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/UserPreference.h"
#include "views/base/AssetContainer.h"
#include "views/screens/WallpaperMainMenu.h"

namespace qv {

WallpaperView::WallpaperView()
    : PanelScreenView(TITLE, TITLE, std::string(QVEvents::EVENT_VIEW_WALLPAPER_CREATION_COMPLETE))
{
}

WallpaperView::~WallpaperView()
{
    _menuListeners.clear();
    if (_screenMainMenu)
        _screenMainMenu->dispose();
}

void WallpaperView::init()
{
    replaceHolder();
    dispatch(std::string(QVEvents::EVENT_VIEW_WALLPAPER_INITIALIZED));
}

void WallpaperView::gotoMainMenu(std::vector<std::shared_ptr<WallpaperConfig>> wallpapers, const UserPreference& prefs,
                                 std::shared_ptr<Subscription> subscription)
{
    if (!_assetForm)
        return;
    _menuListeners.clear();
    // The old menu is disposed of before the new one is made, since both may work on the same
    // holder when init() was not called in between.
    if (_screenMainMenu)
        _screenMainMenu->dispose();
    _screenMainMenu = std::make_shared<WallpaperMainMenu>(_assetForm);
    _screenMainMenu->setData(std::move(wallpapers), prefs, std::move(subscription));
    _screenMainMenu->init();
}

void WallpaperView::hideBackground() { _wallpaper->setVisible(false); }

} // namespace qv
