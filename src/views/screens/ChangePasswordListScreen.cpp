#include "views/screens/ChangePasswordListScreen.h"

#include "components/PageHeader/ParentPageHeader.h"
#include "components/unscroller/Unscroller3.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "model/data/StudentSubscription.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "popups/PopupManager.h"
#include "views/base/AssetContainer.h"

namespace qv {

ChangePasswordListScreen::ChangePasswordListScreen(std::shared_ptr<AssetContainer> holder,
                                                   std::shared_ptr<ScreenServices> services)
    : StudentLoginSelectorScreen(std::move(holder))
{
    useServices(std::move(services));
}

ChangePasswordListScreen::~ChangePasswordListScreen()
{
    _life.end();
    _listeners.clear();
}

std::shared_ptr<PageHeaderUI> ChangePasswordListScreen::headerType() { return std::make_shared<ParentPageHeader>(); }

void ChangePasswordListScreen::showHeader()
{
    if (auto header = pageHeader())
        header->show("Change a Password", std::string(UIMessages::BUTTON_BACK));
}

std::shared_ptr<StudentSubscription> ChangePasswordListScreen::getParentData()
{
    auto parent = std::make_shared<StudentSubscription>();
    parent->nickname = PARENT_ENTRY;
    parent->id = -1;
    return parent;
}

std::shared_ptr<Unscroller> ChangePasswordListScreen::getScrollerClass(std::shared_ptr<platform::Clip> picker)
{
    return std::make_shared<Unscroller3>(std::move(picker));
}

std::string ChangePasswordListScreen::getListItemEvent() const
{
    return std::string(QVEvents::EVENT_VIEW_STUDENT_PASSWORD_CHANGE);
}

void ChangePasswordListScreen::layout()
{
    if (_laidOutBefore) {
        // The entry the last layout put at the head goes before the next one does.
        if (!_renderData.empty())
            _renderData.erase(_renderData.begin());
        _listeners.clear();
        if (unscroller) {
            _pickerListeners.clear();
            unscroller->dispose();
            unscroller.reset();
        }
        removeFromAssetForm();
        headerMC.reset();
        bodyMC.reset();
    }
    _laidOutBefore = true;
    _backTapped = false;
    selectedIndex = -1;
    StudentLoginSelectorScreen::layout();
    lock(false);
    if (auto header = pageHeader(); header && header->getLeftButton())
        _listeners.listen(*header->getLeftButton(), platform::InputEvents::CLICK,
                          [this](platform::Event&) { onBack(); });
}

void ChangePasswordListScreen::eventUnscrollerClick(platform::Event&)
{
    if (locked())
        return;
    if (auto chosen = unscroller ? unscroller->getSelectedData() : nullptr)
        selectedIndex = chosen->id();
    auto keep = holder();
    // The form takes the holder alone, so nothing of the list shows through it.
    removeFromAssetForm();
    if (keep)
        keep->dispatch(getListItemEvent());
}

void ChangePasswordListScreen::onBack()
{
    if (_backTapped)
        return;
    _backTapped = true;
    if (auto popups = services().popups())
        popups->showKeyboardIcon(false);
    auto keep = holder();
    if (keep)
        keep->dispatch(std::string(QVEvents::EVENT_VIEW_CHANGE_PASSWORD_EXIT));
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->setTimeout(1000, _life.guard([this] { removeFromAssetForm(); }));
}

} // namespace qv
