#include "views/WallpaperView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/data/WallpaperConfig.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/PopupManager.h"
#include "views/AssetContainer.h"
#include "views/screens/WallpaperMainMenu.h"

namespace qv {

WallpaperView::WallpaperView()
    : QVScreenView("WallpaperView"),
      _screenContent(std::make_shared<platform::LayoutGroup>(platform::LayoutGroup::Direction::Vertical)),
      _wallpaper(std::make_shared<platform::Container>())
{
    setTitle(TITLE);
    setName(TITLE);
    _wallpaper->setName("wallpaper");
    _screenContent->setName("screenContent");
    addChild(_wallpaper);
    addChild(_screenContent);
}

WallpaperView::~WallpaperView()
{
    _menuListeners.clear();
    if (_screenMainMenu)
        _screenMainMenu->dispose();
}

void WallpaperView::onCreationComplete()
{
    auto* model = QVModel::getInstance();
    OnlineWatcher::getInstance().addWatcher(std::static_pointer_cast<platform::Container>(sharedSelf()), false,
                                            model && model->showDebugButton());
}

// Announced once active: the controller answers on the active screen.
void WallpaperView::onActivate()
{
    if (_announced)
        return;
    _announced = true;
    dispatch(std::string(QVEvents::EVENT_VIEW_WALLPAPER_CREATION_COMPLETE));
}

void WallpaperView::onRemoving()
{
    PopupManager::onRemovingView(this);
    OnlineWatcher::getInstance().removeWatcher(*this);
}

void WallpaperView::init()
{
    if (_assetForm)
        _screenContent->removeElement(_assetForm.get());
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("holder");
    _screenContent->addElement(_assetForm);
    dispatch(std::string(QVEvents::EVENT_VIEW_WALLPAPER_INITIALIZED));
}

void WallpaperView::gotoMainMenu(std::vector<std::shared_ptr<WallpaperConfig>> wallpapers, const UserPreference& prefs,
                                 std::shared_ptr<Subscription> subscription)
{
    if (!_assetForm)
        return;
    _menuListeners.clear();
    if (_screenMainMenu)
        _screenMainMenu->dispose();
    _screenMainMenu = std::make_shared<WallpaperMainMenu>(_assetForm);
    _screenMainMenu->setData(std::move(wallpapers), prefs, std::move(subscription));
    _screenMainMenu->init();
}

void WallpaperView::hideBackground() { _wallpaper->setVisible(false); }

} // namespace qv
