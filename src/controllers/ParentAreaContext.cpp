/*
 * Looks the parent area up anew on each call, so the roads that share this context hold no pointer
 * to a screen that may be gone. The reply readers test a member's type before they read it, so an
 * odd reply gives false or an empty text.
 */
#include "controllers/ParentAreaContext.h"

#include "controllers/QVController.h"
#include "model/QVModel.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"
#include "views/screens/parent/ParentView.h"

namespace qv {

std::shared_ptr<ParentView> ParentAreaContext::parentView() const
{
    return _controller.view() ? _controller.view()->activeViewAs<ParentView>() : nullptr;
}

void ParentAreaContext::returnHome() const
{
    // The popup is closed even when the area is not the active view.
    if (PopupManager::exists() && _controller.view())
        _controller.roads().alerts().remove();
    if (auto view = parentView())
        view->returnToParentHome(_controller.model()->getStudentSubscriptionData());
}

void ParentAreaContext::startSetup() const
{
    auto accounts = _controller.model()->getStudentSubscriptionData();
    if (!accounts)
        return;
    // The wizard comes back to the area when it ends or the parent leaves it.
    accounts->setSetupFromParentView(true);
    // ParentAreaRoad::initialized() reads the mark set above and clears it.
    _controller.view()->addSubscriptionsView();
}

bool ParentAreaContext::replyFlag(const Json& reply, const char* key)
{
    auto it = reply.find(key);
    // A text "true" or a number 1 counts as false here.
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

std::string ParentAreaContext::replyText(const Json& reply, const char* key)
{
    auto it = reply.find(key);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace qv
