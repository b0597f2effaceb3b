/*
 * Answers the popup manager's questions about the screen from a navigator and an application, both
 * held weakly. Each call locks them afresh, so a destroyed one yields null or the fallback.
 */
#include "popups/NavigatorPopupView.h"

#include "platform/shell/ScreenNavigator.h"
#include "platform/display/Container.h"
#include "views/base/QVScreenView.h"

namespace qv {

NavigatorPopupView::NavigatorPopupView(std::weak_ptr<platform::ScreenNavigator> navigator,
                                       std::weak_ptr<platform::Container> application)
    : _navigator(std::move(navigator)), _application(std::move(application))
{
}

std::shared_ptr<platform::Container> NavigatorPopupView::activeScreen() const
{
    auto navigator = _navigator.lock();
    return navigator ? navigator->activeScreenShared() : nullptr;
}

std::shared_ptr<platform::Container> NavigatorPopupView::application() const
{
    if (auto app = _application.lock())
        return app;
    // The navigator stands in for a missing application; the result is null once both are gone.
    return _navigator.lock();
}

void NavigatorPopupView::enable(bool flag)
{
    // Recorded even when no active screen can take it.
    _isEnabled = flag;
    if (auto* screen = dynamic_cast<QVScreenView*>(activeScreen().get()))
        screen->enable(flag);
}

} // namespace qv
