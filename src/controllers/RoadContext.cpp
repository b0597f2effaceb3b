#include "controllers/RoadContext.h"

#include "controllers/QVController.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"

namespace qv {

QVModel* RoadContext::model() const { return _controller.model(); }

QVView* RoadContext::view() const { return _controller.view(); }

std::shared_ptr<PopupManager> RoadContext::popups() const
{
    auto* view = _controller.view();
    return view ? view->getPopupManager() : nullptr;
}

std::function<void()> RoadContext::closePopup() const
{
    return _life.guard([this] {
        if (PopupManager::exists())
            if (auto manager = popups())
                manager->removePopup();
    });
}

} // namespace qv
