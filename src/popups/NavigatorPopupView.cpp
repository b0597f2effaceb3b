#include "popups/NavigatorPopupView.h"

#include "platform/shell/ScreenNavigator.h"
#include "platform/display/Container.h"
#include "views/LessonView.h"
#include "views/QVScreenView.h"
#include "views/screens/components/lesson/UI/LessonUI.h"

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
    return _navigator.lock();
}

void NavigatorPopupView::enable(bool flag)
{
    _isEnabled = flag;
    if (auto* screen = dynamic_cast<QVScreenView*>(activeScreen().get()))
        screen->enable(flag);
}

std::optional<IPopupView::LessonPlacement> NavigatorPopupView::lessonPlacement() const
{
    auto* lesson = dynamic_cast<LessonView*>(activeScreen().get());
    if (!lesson)
        return std::nullopt;
    LessonPlacement placement;
    if (auto* chrome = lesson->lessonViewUI())
        placement.notepadArea = chrome->notepadArea();
    const auto& content = lesson->layer("contentContainer");
    placement.contentOrigin = {content.x(), content.y()};
    return placement;
}

} // namespace qv
