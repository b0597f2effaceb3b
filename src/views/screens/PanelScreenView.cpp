/*
 * Builds a screen from a wallpaper and a content column, and ties its lifetime to the services:
 * watching starts on creation and stops on removal. Activation runs the beforeAnnounce hook and
 * then sends the creation event, once per screen. The holder for the panel does not exist until
 * replaceHolder is called.
 */
#include "views/screens/PanelScreenView.h"

#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/shell/LayoutGroup.h"
#include "popups/PopupManager.h"
#include "views/base/AssetContainer.h"

namespace qv {

PanelScreenView::PanelScreenView(const std::string& title, const std::string& name, std::string creationEvent)
    : QVScreenView(title), _wallpaper(std::make_shared<platform::Container>()),
      _screenContent(std::make_shared<platform::LayoutGroup>(platform::LayoutGroup::Direction::Vertical)),
      _creationEvent(std::move(creationEvent))
{
    setTitle(title);
    setName(name);
    _wallpaper->setName("wallpaper");
    _screenContent->setName("screenContent");
    addChild(_wallpaper);
    addChild(_screenContent);
}

PanelScreenView::~PanelScreenView() = default;

void PanelScreenView::onCreationComplete()
{
    services().watch(std::static_pointer_cast<platform::Container>(sharedSelf()));
}

// Announced once active: the controller answers on the active screen.
void PanelScreenView::onActivate()
{
    if (_announced)
        return;
    // Set before the hook and the dispatch, so that an activation caused by either of them does
    // not announce twice.
    _announced = true;
    beforeAnnounce();
    dispatch(_creationEvent);
}

void PanelScreenView::onRemoving()
{
    PopupManager::onRemovingView(this);
    services().unwatch(*this);
}

void PanelScreenView::replaceHolder()
{
    // The old holder leaves the group first, so the group never shows two; on the first call there
    // is none to remove.
    if (_assetForm)
        _screenContent->removeElement(_assetForm.get());
    _assetForm = std::make_shared<AssetContainer>();
    _assetForm->setName("holder");
    _screenContent->addElement(_assetForm);
}

} // namespace qv
