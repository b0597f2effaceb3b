#pragma once

#include "popups/IPopupView.h"

namespace qv {

// A screen that places the lesson popups: the lesson screen, which sits above
// the popups, says where its notecard and content holder are. The popups ask
// it while it is the active screen.
class ILessonPopupPlacement {
public:
    virtual ~ILessonPopupPlacement() = default;
    virtual IPopupView::LessonPlacement lessonPlacement() const = 0;
};

} // namespace qv
