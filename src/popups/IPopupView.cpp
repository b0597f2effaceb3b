#include "popups/IPopupView.h"

#include "platform/display/Container.h"
#include "views/LessonView.h"
#include "views/screens/components/lesson/UI/LessonUI.h"

namespace qv {

std::optional<IPopupView::LessonPlacement> IPopupView::lessonPlacement() const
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
