#include "views/SettingsView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/PopupManager.h"
#include "views/AssetContainer.h"
#include "views/screens/SettingsMainMenu.h"

namespace qv {

SettingsView::SettingsView()
    : QVScreenView("SettingsView"),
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

SettingsView::~SettingsView() = default;

void SettingsView::onCreationComplete()
{
    auto* model = QVModel::getInstance();
    OnlineWatcher::getInstance().addWatcher(std::static_pointer_cast<platform::Container>(sharedSelf()), false,
                                            model && model->showDebugButton());
}

// Announced once active: the controller answers on the active screen.
void SettingsView::onActivate()
{
    if (_announced)
        return;
    _announced = true;
    dispatch(std::string(QVEvents::EVENT_VIEW_SETTINGS_CREATION_COMPLETE));
}

void SettingsView::onRemoving()
{
    PopupManager::onRemovingView(this);
    OnlineWatcher::getInstance().removeWatcher(*this);
}

void SettingsView::init()
{
    if (_assetForm)
        _screenContent->removeElement(_assetForm.get());
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("holder");
    _screenContent->addElement(_assetForm);
    dispatch(std::string(QVEvents::EVENT_VIEW_SETTINGS_INITIALIZED));
}

void SettingsView::gotoMainMenu(std::vector<HintSoundVO> sounds, const UserPreference& preferences)
{
    if (!_assetForm)
        return;
    _screenMainMenu = std::make_shared<SettingsMainMenu>(_assetForm);
    _screenMainMenu->setData(std::move(sounds), preferences);
    dispatch(std::string(QVEvents::EVENT_VIEW_SETTINGS_MAIN));
}

} // namespace qv
