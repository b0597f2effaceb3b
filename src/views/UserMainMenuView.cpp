#include "views/UserMainMenuView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/PopupManager.h"
#include "testing/DebugPopup.h"
#include "views/base/AssetContainer.h"
#include "views/screens/StudentHomeMainMenu.h"

namespace qv {

UserMainMenuView::UserMainMenuView()
    : QVScreenView("UserMainMenuView"), _studentWP(std::make_shared<platform::Container>()),
      _mainMenuGroup(std::make_shared<platform::Container>()),
      _screenContent(std::make_shared<platform::LayoutGroup>(platform::LayoutGroup::Direction::Vertical))
{
    setTitle(TITLE);
    setName(TITLE);
    _studentWP->setName("studentWP");
    _mainMenuGroup->setName("mainMenuGroup");
    _screenContent->setName("screenContent");
    addChild(_studentWP);
    // Under the panel: its version label would otherwise cover the Logout button.
    _debugPopup = std::make_shared<DebugPopup>();
    _debugPopup->moveTo(8, 8);
    addChild(_debugPopup);
    addChild(_mainMenuGroup);
    _mainMenuGroup->addChild(_screenContent);
}

UserMainMenuView::~UserMainMenuView() = default;

void UserMainMenuView::onCreationComplete()
{
    _debugPopup->hear(services().debug);
    services().watch(std::static_pointer_cast<platform::Container>(sharedSelf()));
}

// The navigator makes a pushed screen active only after its creation
// complete, and the controller fills the active home: so the home announces
// itself once active, and again (to be built anew) each time a screen above
// it is popped.
void UserMainMenuView::onActivate()
{
    dispatch(std::string(QVEvents::EVENT_VIEW_MMENU_CREATION_COMPLETE));
}

void UserMainMenuView::onRemoving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
}

void UserMainMenuView::initializeView()
{
    if (_screenMainMenu) {
        _screenMainMenu.reset();
    }
    if (_assetForm && _assetForm->parent() == _screenContent.get())
        _screenContent->removeElement(_assetForm.get());
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("holder");
    _screenContent->addElement(_assetForm);
    dispatch(std::string(QVEvents::EVENT_VIEW_MMENU_INITIALIZED));
}

void UserMainMenuView::gotoMainMenu()
{
    if (!_assetForm)
        return;
    _screenMainMenu = std::make_shared<StudentHomeMainMenu>(_assetForm, [this](bool flag) { enable(flag); },
                                                            sharedServices());
    _screenMainMenu->layout();
}

void UserMainMenuView::enable(bool flag)
{
    greyParts({_assetForm.get(), _studentWP.get()}, flag);
    if (auto popups = services().popups())
        popups->enableKeyboardAppearance(flag);
}

void UserMainMenuView::setWallpaper(std::shared_ptr<platform::DisplayItem> picture)
{
    _studentWP->removeChildren();
    if (picture)
        _studentWP->addChild(std::move(picture));
}

} // namespace qv
