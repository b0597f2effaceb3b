/*
 * Drags a target by its handle. A press on the handle arms the drag, the first pointer move on the
 * stage starts it through the input router, and the release stops it. The target and stage are
 * held weakly, so a drag does not keep a popup alive.
 */
#include "popups/PopupDrag.h"

#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"

namespace qv {

PopupDrag::~PopupDrag()
{
    detach();
}

void PopupDrag::attach(const std::shared_ptr<platform::DisplayItem>& handle,
                       const std::shared_ptr<platform::DisplayItem>& target, Bound bound, bool endOnHandleUp)
{
    detach();
    if (!handle || !target)
        return;
    _handle = handle;
    _target = target;
    _bound = std::move(bound);
    _handleListeners.listen(*handle, platform::InputEvents::POINTER_DOWN, [this](platform::Event&) { arm(); });
    if (endOnHandleUp)
        _handleListeners.listen(*handle, platform::InputEvents::POINTER_UP, [this](platform::Event&) { stop(); });
}

void PopupDrag::detach()
{
    // Must come before _target is reset: stop needs the target to recognise its own running drag.
    stop();
    _handleListeners.clear();
    _handle.reset();
    _target.reset();
    _bound = nullptr;
}

void PopupDrag::arm()
{
    auto target = _target.lock();
    auto* stage = target ? target->stage() : nullptr;
    if (!stage)
        return;
    // Ends what an earlier press left behind, so listeners do not pile up.
    stop();
    if (auto* router = platform::InputRouter::forStage(stage))
        _pressPoint = router->pointerPosition();
    // Remembered so that stop can reach the router even after the target has left the stage.
    _stage = stage->sharedSelf();
    _stageUp.listen(*stage, platform::InputEvents::POINTER_UP, [this](platform::Event&) { stop(); }, true);
    _stageMove.listen(*stage, platform::InputEvents::POINTER_MOVE, [this](platform::Event&) { start(); }, true);
}

void PopupDrag::start()
{
    auto stageItem = _stage.lock();
    // One move is enough to start; the release listener stays.
    _stageMove.clear();
    auto target = _target.lock();
    auto* stage = dynamic_cast<platform::Stage*>(stageItem.get());
    auto* router = stage ? platform::InputRouter::forStage(stage) : nullptr;
    if (!router || !target || target->stage() != stage)
        return;
    // The platform's drag keeps the offset it finds: the move that started it counts too.
    if (auto* parent = target->parent()) {
        // Both points are converted to the parent's space, so its scale counts: at scale 2, a 10
        // pixel move shifts the target by 5.
        const auto from = parent->globalToLocal(_pressPoint);
        const auto to = parent->globalToLocal(router->pointerPosition());
        target->moveTo(target->x() + to.x - from.x, target->y() + to.y - from.y);
    }
    // The bounds are asked for as the drag starts, not when attached.
    router->startDrag(*target, false, _bound ? _bound() : std::nullopt);
}

void PopupDrag::stop()
{
    auto stageItem = _stage.lock();
    _stageUp.clear();
    _stageMove.clear();
    _stage.reset();
    auto* stage = dynamic_cast<platform::Stage*>(stageItem.get());
    auto* router = stage ? platform::InputRouter::forStage(stage) : nullptr;
    auto target = _target.lock();
    // Leaves a drag of any other item running.
    if (router && target && router->dragItem() == target.get())
        router->stopDrag();
}

} // namespace qv
