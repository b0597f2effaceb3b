#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Geometry.h"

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
    bool dragging() const { return _stageListener != 0; }

private:
    void arm();
    void start();
    void stop();

    std::weak_ptr<platform::DisplayItem> _handle;
    std::weak_ptr<platform::DisplayItem> _target;
    Bound _bound;
    uint64_t _downListener = 0;
    uint64_t _upListener = 0;
    std::weak_ptr<platform::DisplayItem> _stage;
    uint64_t _stageListener = 0;
    uint64_t _moveListener = 0;
    platform::Point _pressPoint; // stage coordinates
};

} // namespace qv
