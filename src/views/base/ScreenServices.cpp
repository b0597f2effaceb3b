/*
 * Lets screens use the shared services without testing for null: an absent entry turns a call into
 * nothing, null or false.
 */
#include "views/base/ScreenServices.h"

#include "model/OnlineWatcher.h"
#include "model/QVModel.h"
#include "views/base/IScreenHost.h"

namespace qv {

const ScreenServices& ScreenServices::orNone(const std::shared_ptr<ScreenServices>& services)
{
    // One static empty set, so the returned reference stays valid after the call.
    static const ScreenServices none;
    return services ? *services : none;
}

std::shared_ptr<PopupManager> ScreenServices::popups() const
{
    // Asked for while the application goes, it is not made again.
    return view ? view->existingPopupManager() : nullptr;
}

void ScreenServices::removePopup() const
{
    if (view)
        view->removePopup();
}

// The model is read at call time, so one entered after the screen was made counts.
bool ScreenServices::developer() const { return model && model->showDebugButton(); }

std::shared_ptr<OnlineMark> ScreenServices::watch(const std::shared_ptr<platform::Container>& screen) const
{
    return online ? online->addWatcher(screen, false, developer()) : nullptr;
}

void ScreenServices::unwatch(const platform::Container& screen) const
{
    if (online)
        online->removeWatcher(screen);
}

} // namespace qv
