/*
 * Gives items their one-time build, delayed visibility and removal from a container. Reaching a
 * stage or calling validate leads to the virtual init, whose flag stops a second build. show and
 * hide share two timer ids: each call cancels what is pending, and the timeout later runs
 * changeVisibility.
 */
#include "components/ui/UIAbstract.h"

#include <cmath>

#include "platform/shell/LayoutGroup.h"

namespace qv {

using platform::RunLoop;

UIAbstract::UIAbstract() = default;

UIAbstract::~UIAbstract()
{
    // The timeouts capture this item; none may outlive it.
    cancelTimers();
}

void UIAbstract::scale(double factor)
{
    setScaleX(factor);
    setScaleY(factor);
}

void UIAbstract::move(double x, double y)
{
    moveTo(x, y);
}

void UIAbstract::validate()
{
    init();
}

void UIAbstract::init()
{
    if (_inited || _disposed)
        return;
    _inited = true;
}

void UIAbstract::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    Clip::onStageChanged(oldStage, newStage);
    if (newStage && !_inited)
        init();
}

void UIAbstract::dispose()
{
    // Set before removal, so an init call reached from here on returns without building.
    _disposed = true;
    // Taking the item out may drop the last owner other than the caller's.
    auto keep = weak_from_this().lock();
    if (auto* group = platform::LayoutGroup::owningGroup(*this))
        group->removeElement(this);
    else if (auto* owner = parent())
        owner->removeChild(this);
}

double UIAbstract::show(double delay)
{
    cancelTimers();
    // With no current run loop nothing is scheduled and visibility stays as it was; the delay is
    // still returned.
    auto* loop = RunLoop::currentOrNull();
    if (!loop)
        return delay;
    // The delay is multiplied by 1000 and rounded, so 0.25 gives a timeout of 250.
    _showTimer = loop->setTimeout(std::llround(delay * 1000), [this] {
        // The timer has fired, so its id is zeroed before the handler can call show or hide and
        // clear a stale one.
        _showTimer = 0;
        changeVisibility(true);
    });
    return delay;
}

double UIAbstract::hide(double delay)
{
    cancelTimers();
    auto* loop = RunLoop::currentOrNull();
    if (!loop)
        return delay;
    _hideTimer = loop->setTimeout(std::llround(delay * 1000), [this] {
        _hideTimer = 0;
        changeVisibility(false);
    });
    return delay;
}

void UIAbstract::changeVisibility(bool shown)
{
    // Handlers run last and may release the item, hence the extra reference.
    auto keep = weak_from_this().lock();
    setVisible(shown);
    _showed = shown;
    if (shown)
        showHandler();
    else
        hideHandler();
}

void UIAbstract::cancelTimers()
{
    auto* loop = RunLoop::currentOrNull();
    if (loop) {
        if (_showTimer)
            loop->clearTimer(_showTimer);
        if (_hideTimer)
            loop->clearTimer(_hideTimer);
    }
    _showTimer = 0;
    _hideTimer = 0;
}

} // namespace qv
