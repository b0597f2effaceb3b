/*
 * Reaches popups and the debug setting through the view and model pointers; a null pointer gives
 * null, false or no action.
 */
#include "views/ScreenServices.h"

#include "model/QVModel.h"
#include "popups/PopupManager.h"
#include "views/QVView.h"

namespace qv {

std::shared_ptr<PopupManager> ScreenServices::popups() const { return view ? view->getPopupManager() : nullptr; }

void ScreenServices::removePopup() const
{
    if (auto manager = popups())
        manager->removePopup();
}

bool ScreenServices::developer() const { return model && model->showDebugButton(); }

} // namespace qv
