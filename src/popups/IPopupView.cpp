/*
 * Asks the active screen for its lesson popup placement, if it offers one.
 */
#include "popups/IPopupView.h"

#include "platform/display/Container.h"
#include "popups/ILessonPopupPlacement.h"

namespace qv {

std::optional<IPopupView::LessonPlacement> IPopupView::lessonPlacement() const
{
    auto screen = activeScreen();
    // With no active screen the cast yields null too, giving nullopt.
    const auto* lesson = dynamic_cast<const ILessonPopupPlacement*>(screen.get());
    if (!lesson)
        return std::nullopt;
    return lesson->lessonPlacement();
}

} // namespace qv
