/*
 * Follows a press on an area and reports the pointer's horizontal position there as a fraction
 * from 0 to 1. enable() listens on the stage for presses; an accepted press adds move and release
 * listeners and a frame callback, and each frame step() recomputes the fraction and sends a
 * notice. The release or dispose() takes these down again.
 */
#include "views/screens/lessonSelector/AreaDragger.h"

#include <algorithm>
#include <cmath>

#include "constants/Config.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/input/PointerEvent.h"

namespace qv {

AreaDragger::AreaDragger(std::shared_ptr<platform::DisplayItem> area,
                         std::vector<std::shared_ptr<platform::DisplayItem>> clips, double moveUpTime)
    : _area(std::move(area)), _clips(std::move(clips)), _moveUpFrames(moveUpTime * FRAMES_PER_SECOND)
{
    // Presses are caught on the stage and tested against the area's shape, so the area need not
    // receive them itself.
    if (_area)
        _area->setMouseEnabled(false);
}

AreaDragger::~AreaDragger() { dispose(); }

// The area must already be on a stage, otherwise nothing is listened to and the call has to be
// repeated later. A second call while enabled adds no second listener.
void AreaDragger::enable()
{
    auto* stage = _area ? _area->stage() : nullptr;
    if (!stage || !_pressListener.empty())
        return;
    _pressListener.listen(*stage, platform::InputEvents::POINTER_DOWN, [this](platform::Event& e) { press(e); });
}

// Stops new presses only; a drag under way keeps its own listeners and runs to its release.
void AreaDragger::disable() { _pressListener.clear(); }

// Ends a running drag without a DRAG_COMPLETE notice. The frame callback captures this object, so
// it must be removed before the object goes.
void AreaDragger::dispose()
{
    disable();
    _dragListeners.clear();
    if (_frameListener)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->removeFrameListener(_frameListener);
    _frameListener = 0;
    _dragging = false;
}

bool AreaDragger::startsOnListedClip(const platform::Event& e) const
{
    if (_clips.empty())
        return true;
    auto* target = dynamic_cast<platform::DisplayItem*>(e.target());
    if (!target)
        return false;
    for (const auto& clip : _clips)
        if (target == clip.get() || target->parent() == clip.get())
            return true;
    return false;
}

void AreaDragger::press(platform::Event& e)
{
    auto* pointerEvent = dynamic_cast<platform::PointerEvent*>(&e);
    if (!pointerEvent || !_area || !_area->stage() || _dragging)
        return;
    const platform::Point at = pointerEvent->stagePoint();
    if (!_area->hitTestPoint(at, true) || !startsOnListedClip(e))
        return;
    // Low quality shortens the ease: the default 0.35 seconds is 8.4 frames, cut to 3.36.
    _lowFactor = Config::isLowQualityMode && Config::isLowQualityMode() ? 0.4 : 1;
    _lastPointer = at;
    compute(at);
    _dragging = true;
    _counter = _moveUpFrames * _lowFactor;
    auto* stage = _area->stage();
    // Moves are only remembered here; the notices come from the frame steps. Listening on the
    // stage keeps the drag alive outside the area.
    _dragListeners.listen(*stage, platform::InputEvents::POINTER_MOVE, [this](platform::Event& move) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&move))
            _lastPointer = p->stagePoint();
    });
    _dragListeners.listen(*stage, platform::InputEvents::POINTER_UP, [this](platform::Event&) { release(); });
    if (auto* loop = platform::RunLoop::currentOrNull())
        _frameListener = loop->addFrameListener([this] { step(); });
    dispatch(DRAG_START);
    onDragStart();
    step();
}

platform::Point AreaDragger::pointer() const
{
    if (auto* router = platform::InputRouter::forStage(_area->stage()))
        return router->pointerPosition();
    return _lastPointer;
}

// Counting down before computing means 8.4 frames give eight eased steps, and the ninth uses the
// plain fraction.
void AreaDragger::step()
{
    if (!_dragging || !_area->stage())
        return;
    if (_counter > 0)
        _counter -= 1;
    compute(pointer());
    dispatch(DRAG);
    onDrag();
}

void AreaDragger::compute(platform::Point stagePoint)
{
    const platform::Rect own = _area->bounds(_area.get());
    // Avoids dividing by zero for an area without width.
    const double width = own.width > 0 ? own.width : 1;
    const double h = std::clamp((_area->globalToLocal(stagePoint).x - own.x) / width, 0.0, 1.0);
    double fraction = h;
    if (_counter > 0) {
        const double d = _moveUpFrames * _lowFactor;
        const double t = std::trunc(d - _counter);
        const double s = _left ? 0 : 1;
        // A cubic ease-out from the edge s towards h. Halfway, u is -0.5 and the factor 0.875, so
        // a right-hand press at 0.8 gives 1 - 0.2 * 0.875 = 0.825.
        const double u = t / d - 1;
        fraction = s + (h - s) * (u * u * u + 1);
    }
    _percent = fraction;
    _left = fraction < 0.5;
}

// The drag is fully taken down before the notice, so a handler sees isDragging() false and the
// fraction of the last step.
void AreaDragger::release()
{
    _dragListeners.clear();
    if (_frameListener)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->removeFrameListener(_frameListener);
    _frameListener = 0;
    _dragging = false;
    dispatch(DRAG_COMPLETE);
    onDragComplete();
}

} // namespace qv
