#include "views/StickersView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "model/data/StickerConfig.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/PopupManager.h"
#include "views/AssetContainer.h"
#include "views/screens/StickerMainMenu.h"

namespace qv {

StickersView::StickersView()
    : QVScreenView("StickersView"),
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

StickersView::~StickersView()
{
    _menuListeners.clear();
    if (_screenMainMenu)
        _screenMainMenu->dispose();
}

void StickersView::onCreationComplete()
{
    auto* model = QVModel::getInstance();
    OnlineWatcher::getInstance().addWatcher(std::static_pointer_cast<platform::Container>(sharedSelf()), false,
                                            model && model->showDebugButton());
}

// Announced once active: the controller answers on the active screen.
void StickersView::onActivate()
{
    if (_announced)
        return;
    _announced = true;
    dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_CREATION_COMPLETE));
}

void StickersView::onRemoving()
{
    PopupManager::onRemovingView(this);
    OnlineWatcher::getInstance().removeWatcher(*this);
}

void StickersView::init()
{
    if (_assetForm)
        _screenContent->removeElement(_assetForm.get());
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("holder");
    _screenContent->addElement(_assetForm);
    dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_INITIALIZED));
}

void StickersView::gotoMainMenu(std::vector<std::shared_ptr<StickerConfig>> stickers, const UserPreference& prefs,
                                std::shared_ptr<Subscription> subscription)
{
    if (!_assetForm)
        return;
    _menuListeners.clear();
    _screenMainMenu = std::make_shared<StickerMainMenu>(_assetForm, prefs, std::move(subscription));
    for (std::string name : {std::string(QVEvents::EVENT_VIEW_STICKER_LOADING), std::string(QVEvents::EVENT_VIEW_STICKER_LOADED)})
        _menuListeners.listen(*_screenMainMenu, name, [this, name](platform::Event&) { dispatch(name); });
    _screenMainMenu->setData(std::move(stickers));
    _screenMainMenu->init();
}

} // namespace qv
