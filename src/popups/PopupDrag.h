#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Geometry.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class DisplayItem;
class Stage;
} // namespace qv::platform

namespace qv {

// Drags a popup by a handle: a press on the handle moves the target with the
// pointer (the platform's drag) within a bound asked for at each press, and a
// release anywhere on the stage, heard in the capture phase, ends it. The
// drag begins with the first move, so a tap never relocates the popup (and
// a button inside it still gets its click). The
// owner holds it by value; detaching, or destroying it, leaves no listener
// behind, also in the middle of a drag.
class PopupDrag {
public:
    using Bound = std::function<std::optional<platform::Rect>()>;

    PopupDrag() = default;
    PopupDrag(const PopupDrag&) = delete;
    PopupDrag& operator=(const PopupDrag&) = delete;
    ~PopupDrag();

    // endOnHandleUp: a release on the handle itself ends the drag as well.
    void attach(const std::shared_ptr<platform::DisplayItem>& handle, const std::shared_ptr<platform::DisplayItem>& target,
                Bound bound, bool endOnHandleUp = false);
    void detach();
    bool attached() const { return !_handle.expired(); }
    bool dragging() const { return !_stageUp.empty(); }

private:
    void arm();
    void start();
    void stop();

    std::weak_ptr<platform::DisplayItem> _handle;
    std::weak_ptr<platform::DisplayItem> _target;
    Bound _bound;
    std::weak_ptr<platform::DisplayItem> _stage;
    platform::Point _pressPoint; // stage coordinates
    platform::ListenerScope _handleListeners;
    platform::ListenerScope _stageUp;   // from a press until the release
    platform::ListenerScope _stageMove; // from a press until the first move
};

} // namespace qv
