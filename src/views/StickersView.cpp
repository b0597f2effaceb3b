/*
 * Hosts the sticker panel and passes its loading events on as its own. init() has to come first,
 * since gotoMainMenu() does nothing without a holder.
 */
#include "views/StickersView.h"

#include "constants/QVEvents.h"
#include "model/data/StickerConfig.h"
#include "model/data/Subscription.h"
#include "model/valueobjects/UserPreference.h"
#include "views/base/AssetContainer.h"
#include "views/screens/StickerMainMenu.h"

namespace qv {

StickersView::StickersView()
    : PanelScreenView(TITLE, TITLE, std::string(QVEvents::EVENT_VIEW_STICKER_CREATION_COMPLETE))
{
}

StickersView::~StickersView()
{
    // The listeners capture this, so they go first: nothing that dispose() sends is then relayed
    // through a view being destroyed.
    _menuListeners.clear();
    if (_screenMainMenu)
        _screenMainMenu->dispose();
}

void StickersView::init()
{
    replaceHolder();
    dispatch(std::string(QVEvents::EVENT_VIEW_STICKER_INITIALIZED));
}

void StickersView::gotoMainMenu(std::vector<std::shared_ptr<StickerConfig>> stickers, const UserPreference& prefs,
                                std::shared_ptr<Subscription> subscription)
{
    if (!_assetForm)
        return;
    _menuListeners.clear();
    _screenMainMenu = std::make_shared<StickerMainMenu>(_assetForm, prefs, std::move(subscription));
    // Hooked up before setData() and init(), so that a loading event sent during either is
    // relayed. Each lambda keeps its own copy of the name.
    for (std::string name : {std::string(QVEvents::EVENT_VIEW_STICKER_LOADING), std::string(QVEvents::EVENT_VIEW_STICKER_LOADED)})
        _menuListeners.listen(*_screenMainMenu, name, [this, name](platform::Event&) { dispatch(name); });
    _screenMainMenu->setData(std::move(stickers));
    _screenMainMenu->init();
}

} // namespace qv
