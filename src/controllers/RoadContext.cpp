#include "controllers/RoadContext.h"

#include "controllers/IControllerSteps.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"

namespace qv {

QVModel* RoadContext::model() const { return _steps.model(); }

QVView* RoadContext::view() const { return _steps.view(); }

std::shared_ptr<PopupManager> RoadContext::popups() const
{
    auto* view = _steps.view();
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
