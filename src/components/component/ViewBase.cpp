/*
 * Runs a view's life from hidden and unbuilt to disposed. Reaching a stage leads through validate
 * to init, which raises the built flag; dispose raises its own flag, and validate, show and hide
 * test that one before they act. Delayed visibility changes go through the shared tweener.
 */
#include "components/component/ViewBase.h"

#include <memory>
#include <stdexcept>

#include "platform/tween/Tweener.h"

namespace qv::component {

ViewBase::ViewBase() { setVisible(false); }

ViewBase::~ViewBase() = default;

void ViewBase::init() { _built = true; }

void ViewBase::validate()
{
    if (!_built && !_disposed)
        init();
}

void ViewBase::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    platform::Container::onStageChanged(oldStage, newStage);
    if (newStage)
        validate();
}

void ViewBase::update(std::string_view)
{
    throw std::logic_error("ViewAbstract \"update\" error! Implementation required");
}

double ViewBase::show(double delay)
{
    if (_disposed)
        return delay;
    // A fade still running would undo the show.
    platform::Tweener::shared().killTweensOf(this, {"alpha"});
    visibleLater(delay, true);
    return delay;
}

double ViewBase::hide(double delay)
{
    if (_disposed)
        return delay;
    visibleLater(delay, false);
    return delay;
}

void ViewBase::visibleLater(double delay, bool shown)
{
    if (delay <= 0) {
        setVisible(shown);
        return;
    }
    // The delayed call holds the view weakly, so a pending change neither keeps it alive nor
    // touches it once it is gone.
    platform::Tweener::shared().delayedCall(delay, [weak = std::weak_ptr<platform::DisplayItem>(sharedSelf()), shown] {
        if (auto self = weak.lock())
            self->setVisible(shown);
    });
}

void ViewBase::dispose()
{
    if (_disposed)
        return;
    // Raised first, so a dispose reached again from forget or from the removal returns at once.
    _disposed = true;
    forget();
    // Taking the view off may drop the last owner but the caller's.
    auto keep = weak_from_this().lock();
    if (parent())
        parent()->removeChild(this);
}

} // namespace qv::component
