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
    _downListener = handle->addEventListener(platform::InputEvents::POINTER_DOWN, [this](platform::Event&) { start(); },
                                             false, 0, this);
    if (endOnHandleUp)
        _upListener = handle->addEventListener(platform::InputEvents::POINTER_UP, [this](platform::Event&) { stop(); },
                                               false, 0, this);
}

void PopupDrag::detach()
{
    stop();
    if (auto handle = _handle.lock()) {
        if (_downListener)
            handle->removeEventListener(_downListener);
        if (_upListener)
            handle->removeEventListener(_upListener);
    }
    _downListener = _upListener = 0;
    _handle.reset();
    _target.reset();
    _bound = nullptr;
}

void PopupDrag::start()
{
    auto target = _target.lock();
    auto* stage = target ? target->stage() : nullptr;
    auto* router = stage ? platform::InputRouter::forStage(stage) : nullptr;
    if (!router)
        return;
    stop();
    router->startDrag(*target, false, _bound ? _bound() : std::nullopt);
    _stage = stage->sharedSelf();
    _stageListener = stage->addEventListener(platform::InputEvents::POINTER_UP, [this](platform::Event&) { stop(); },
                                             true, 0, this);
}

void PopupDrag::stop()
{
    auto stageItem = _stage.lock();
    if (stageItem && _stageListener)
        stageItem->removeEventListener(_stageListener);
    _stageListener = 0;
    _stage.reset();
    auto* stage = dynamic_cast<platform::Stage*>(stageItem.get());
    auto* router = stage ? platform::InputRouter::forStage(stage) : nullptr;
    auto target = _target.lock();
    if (router && target && router->dragItem() == target.get())
        router->stopDrag();
}

} // namespace qv
