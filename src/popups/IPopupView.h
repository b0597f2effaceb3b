#pragma once

#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "utils/LayoutUtil.h"

namespace qv::platform {
class Container;
}

namespace qv {

// The view manager as the popup manager needs it: the active screen, the
// application behind it, and greying the active screen out. The view
// manager implements it; NavigatorPopupView is the plain form over a screen
// navigator.
class IPopupView {
public:
    // Where lesson popups go on the lesson screen.
    struct LessonPlacement {
        std::optional<platform::Rect> notepadArea;
        platform::Point contentOrigin; // the lesson screen's content holder
    };

    virtual ~IPopupView() = default;
    // nullptr when no screen is active.
    virtual std::shared_ptr<platform::Container> activeScreen() const = 0;
    virtual std::shared_ptr<platform::Container> application() const = 0;
    // Records the flag and greys (false) or restores (true) the active screen.
    virtual void enable(bool flag) = 0;
    virtual bool isEnabled() const = 0;
    virtual LayoutUtil::Ratios ratios() const { return {}; }
    // Set only while the active screen places lesson popups (the lesson
    // screen, ILessonPopupPlacement): its notecard and content holder.
    virtual std::optional<LessonPlacement> lessonPlacement() const;
};

} // namespace qv
