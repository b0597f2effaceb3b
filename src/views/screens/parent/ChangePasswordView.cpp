/*
 * Builds a backdrop, a screen container and a content group on construction, and fills the group
 * with a holder only when the student list is first shown. The list and the forms share that
 * holder, so showChangePasswordForm has no effect until showStudentsListScreen has run. A stage
 * resize is turned into an event here, and the backdrop is scaled only when resizeNow is called.
 */
#include "views/screens/parent/ChangePasswordView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/shell/ApplicationShell.h"
#include "utils/LayoutUtil.h"
#include "views/screens/parent/ParentView.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/base/AssetContainer.h"
#include "views/screens/ChangePasswordForm.h"
#include "views/screens/ChangePasswordListScreen.h"

namespace qv {

ChangePasswordView::ChangePasswordView()
    : WatchedScreenView(TYPE_NAME, std::string(QVEvents::EVENT_VIEW_CHANGE_PASSWORD_LIST_CREATION_COMPLETE),
                        "ChangePasswordView")
{
    _wallpaper = make<platform::Container>();
    _wallpaper->setName("changePasswordWP");
    // A missing backdrop is only logged: _wallpaper stays an empty container, so resizeNow and
    // enable still have an object to work on.
    std::string error;
    if (auto picture = platform::ClassLibrary::instance().create(ParentView::WALLPAPER_CLASS, &error))
        _wallpaper->addChild(picture);
    else
        Debug::msg("ChangePasswordView: no backdrop: " + error);
    _screen = make<platform::Container>();
    _screen->setName("changePasswordScreen");
    _content = _screen->make<platform::Container>();
    _content->setName("changePasswordVGroup");
}

ChangePasswordView::~ChangePasswordView() = default;

void ChangePasswordView::onActivate()
{
    WatchedScreenView::onActivate();
    // Dropping the earlier listener first keeps a repeated activation from leaving two resize
    // handlers, which would both raise the count.
    _stageListeners.clear();
    if (auto* stage = this->stage())
        _stageListeners.listen(*stage, platform::ShellEvents::RESIZE, [this](platform::Event&) { onResize(); });
}

// Only the first resize is passed on.
void ChangePasswordView::onResize()
{
    // The count is not set back on activation, so once the event has gone out, later activations
    // send none.
    if (_resizeCount++ == 0)
        dispatch(std::string(QVEvents::EVENT_VIEW_CHANGE_PASSWORD_LIST_RESIZE));
}

void ChangePasswordView::resizeNow()
{
    if (_screen)
        LayoutUtil::scaleBG(_wallpaper.get());
}

void ChangePasswordView::showStudentsListScreen(std::vector<std::shared_ptr<StudentSubscription>> students,
                                                std::shared_ptr<StudentSubscriptionData> accounts)
{
    // The list is centred on the holder: a form that slid out leaves it first.
    if (_form) {
        _form->exit();
        _form->removeFromAssetForm();
    }
    // Later calls skip this block: their students and accounts are not used, and the list keeps
    // the data of the first call.
    if (!_holder) {
        _holder = std::make_shared<AssetContainer>();
        _holder->setName("holder");
        _content->addChild(_holder);
        _list = std::make_shared<ChangePasswordListScreen>(_holder, sharedServices());
        _list->setData(std::move(students), std::move(accounts));
    }
    _list->layout();
}

void ChangePasswordView::showChangePasswordForm(bool parentMode)
{
    if (!_holder)
        return;
    _form = std::make_shared<ChangePasswordForm>(parentMode, _holder, sharedServices());
    _form->layout();
}

void ChangePasswordView::enable(bool flag)
{
    greyParts({_wallpaper.get(), _screen.get(), _content.get()}, flag);
    if (auto popups = services().popups())
        popups->enableKeyboardAppearance(flag);
}

} // namespace qv
