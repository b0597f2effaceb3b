#pragma once

#include <memory>

#include "utils/LayoutUtil.h"

namespace qv::platform {
class Container;
class EventDispatcher;
class ScreenNavigator;
} // namespace qv::platform

namespace qv {

class PopupManager;
class QVModel;
class QVScreenView;
class WPController;

// The view manager as the parts of a screen see it: its popups, the slots
// through which a lesson's parts have their events relayed, the kept lesson
// screen and the navigator. The view manager sits above every screen, since
// it makes them; a part reaches it through its ScreenServices, never by its
// header.
class IScreenHost {
public:
    virtual ~IScreenHost() = default;

    virtual QVModel* model() const = 0;
    virtual std::shared_ptr<PopupManager> getPopupManager() const = 0;
    // The popup manager when it is made, never making it (asked for while
    // the application goes); and its shown popup removed.
    virtual std::shared_ptr<PopupManager> existingPopupManager() const = 0;
    virtual void removePopup() = 0;
    // The wallpaper controller the view manager takes at init; null before.
    virtual WPController* wallpaperController() const = 0;
    virtual platform::ScreenNavigator& getViewNavigator() const = 0;
    // nullptr when no screen is active.
    virtual std::shared_ptr<platform::Container> activeScreen() const = 0;
    // The active screen when it is of that type, else nullptr.
    template <typename T>
    std::shared_ptr<T> activeViewAs() const
    {
        return std::dynamic_pointer_cast<T>(activeScreen());
    }

    // The lesson session's navigator and answer card relay their own groups
    // of screen events through these slots; held weakly.
    virtual void setProblemNavigator(const std::shared_ptr<platform::EventDispatcher>& navigator) = 0;
    virtual void setLessonViewMenuController(const std::shared_ptr<platform::EventDispatcher>& controller) = 0;

    // The lesson screen the roads find while it is open.
    virtual std::shared_ptr<QVScreenView> getGlobalLessonView() const = 0;
    virtual void setGlobalLessonView(const std::shared_ptr<QVScreenView>& view) = 0;
    // The scale ratios the screens and their parts lay out by.
    virtual LayoutUtil::Ratios ratios() const = 0;
};

} // namespace qv
