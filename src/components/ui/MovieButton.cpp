/*
 * Wraps a clip as a two-frame button: a press shows frame 2, and a release inside or outside
 * returns to frame 1. A click on the clip is sent on as the wrapper's own pointer click, followed
 * by MOVIE_BUTTON_CLICK.
 */
#include "components/ui/MovieButton.h"

#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"

namespace qv {

using platform::InputEvents;

MovieButton::MovieButton(std::shared_ptr<platform::Clip> clip)
    : _mc(clip ? std::move(clip) : std::make_shared<platform::Clip>())
{
    _mc->gotoAndStop(1);
    _mc->setMouseChildren(false);
    _mc->setButtonMode(true);
    _mc->setUseHandCursor(true);
    _listeners.listen(*_mc, InputEvents::POINTER_DOWN, [this](platform::Event&) { _mc->gotoAndStop(2); });
    _listeners.listen(*_mc, InputEvents::CLICK, [this](platform::Event& e) { released(e); });
    _listeners.listen(*_mc, InputEvents::RELEASE_OUTSIDE, [this](platform::Event&) { _mc->gotoAndStop(1); });
    // A clip that already has a parent stays where it is and is only driven from here.
    if (!_mc->parent())
        addChild(_mc);
}

MovieButton::~MovieButton()
{
    dispose();
}

void MovieButton::released(platform::Event& event)
{
    _mc->gotoAndStop(1);
    // A listener may drop the last reference to this button, so a shared one is held until both
    // events are sent.
    auto keep = weak_from_this().lock();
    // When the clip is ours its own click would reach our listeners too; they
    // hear the one this wrapper sends in its place.
    if (_mc->parent() == this)
        event.stopPropagation();
    auto* pointer = dynamic_cast<platform::PointerEvent*>(&event);
    // An event without pointer data counts as a click at stage point 0, 0 with no modifiers.
    platform::Point at = pointer ? pointer->stagePoint() : platform::Point{};
    platform::PointerEvent click(InputEvents::CLICK, true, at, globalToLocal(at),
                                 pointer ? pointer->modifiers() : platform::KeyModifiers{});
    dispatchEvent(click);
    dispatch(MOVIE_BUTTON_CLICK);
}

void MovieButton::setEnabled(bool on)
{
    _mc->setMouseEnabled(on);
    _mc->setMouseChildren(on);
    setMouseEnabled(on);
}

void MovieButton::setVisible(bool on)
{
    DisplayItem::setVisible(on);
    _mc->setVisible(on);
}

void MovieButton::dispose()
{
    _listeners.clear();
}

} // namespace qv
