/*
 * Switches one container between a list of students and a password form, both built on a shared
 * holder. The list call creates that holder, so it has to come before the form call, which
 * otherwise returns without effect. The list is kept for reuse, while each form request builds a
 * new form.
 */
#include "views/screens/ChangePasswordView.h"

#include "constants/QVEvents.h"
#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/AssetContainer.h"
#include "views/screens/ChangePasswordForm.h"
#include "views/screens/ChangePasswordListScreen.h"

namespace qv {

ChangePasswordView::ChangePasswordView()
    : WatchedScreenView(TYPE_NAME, std::string(QVEvents::EVENT_VIEW_CHANGE_PASSWORD_LIST_CREATION_COMPLETE),
                        "ChangePasswordView")
{
    _content = make<platform::Container>();
    _content->setName("changePasswordVGroup");
}

ChangePasswordView::~ChangePasswordView() = default;

void ChangePasswordView::showStudentsListScreen(std::vector<std::shared_ptr<StudentSubscription>> students,
                                                std::shared_ptr<StudentSubscriptionData> accounts)
{
    // The list is centred on the holder: a form that slid out leaves it first.
    if (_form) {
        _form->exit();
        _form->removeFromAssetForm();
    }
    // Holder and list are made once, and the data goes in with them: a later call lays the same
    // list out again without reading its arguments.
    if (!_holder) {
        _holder = std::make_shared<AssetContainer>();
        _holder->setName("holder");
        _content->addChild(_holder);
        _list = std::make_shared<ChangePasswordListScreen>(_holder);
        _list->setData(std::move(students), std::move(accounts));
    }
    _list->layout();
}

void ChangePasswordView::showChangePasswordForm(bool parentMode)
{
    if (!_holder)
        return;
    _form = std::make_shared<ChangePasswordForm>(parentMode, _holder);
    _form->layout();
}

void ChangePasswordView::enable(bool flag)
{
    greyParts({_content.get()}, flag);
    // The popup manager is told only if one already exists.
    if (PopupManager::exists())
        PopupManager::getInstance()->enableKeyboardAppearance(flag);
}

} // namespace qv
