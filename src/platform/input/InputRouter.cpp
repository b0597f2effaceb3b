/*
 * Turns raw pointer, touch, key and text input into events on a stage's display tree. Pointer
 * calls record the position and whether it is on the stage before they send anything, then find
 * the receiver by hit test or from the captured press; keys and text go through keyTarget. Press,
 * hover chain, drag, touches and pinch persist between calls and hold their items weakly, so input
 * state keeps no removed item alive. Listeners may change the tree or call back in, so state is
 * mostly updated before an event goes out, and strong references are held during the send.
 */
#include "platform/input/InputRouter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/text/TextBox.h"
#include "platform/input/FocusEvent.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/TextBoxInput.h"
#include "platform/input/TextInputEvent.h"
#include "platform/input/TouchEvent.h"
#include "platform/input/ZoomEvent.h"

namespace qv::platform {

namespace {

std::map<const Stage*, InputRouter*>& routers()
{
    // A function-local static is built on first use, so a router made during static initialization
    // still finds the map ready. The map owns neither stages nor routers.
    static std::map<const Stage*, InputRouter*> map;
    return map;
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Walks up from inner, so an item counts as inside itself and a null inner gives false.
bool inside(const DisplayItem* outer, const DisplayItem* inner)
{
    for (const DisplayItem* d = inner; d; d = d->parent())
        if (d == outer)
            return true;
    return false;
}

} // namespace

InputRouter::InputRouter(std::shared_ptr<Stage> stage) : _stage(std::move(stage))
{
    // Reads the member because the parameter has been moved from. A second router for the same
    // stage replaces the first one here.
    routers()[_stage.get()] = this;
}

InputRouter::~InputRouter()
{
    auto it = routers().find(_stage.get());
    // The entry may belong to a newer router for this stage; that one must stay registered.
    if (it != routers().end() && it->second == this)
        routers().erase(it);
}

InputRouter* InputRouter::forStage(const Stage* stage)
{
    auto it = routers().find(stage);
    return it == routers().end() ? nullptr : it->second;
}

bool InputRouter::onStage(Point p) const
{
    // The far edges are exclusive: on a stage 800 wide, x = 0 is on it and x = 800 is not.
    return p.x >= 0 && p.y >= 0 && p.x < _stage->stageWidth() && p.y < _stage->stageHeight();
}

// Falls back to the stage when the point is off it or hits nothing, so callers can dereference the
// result. The shared pointer keeps the item alive while listeners run.
std::shared_ptr<DisplayItem> InputRouter::targetAt(Point stagePoint) const
{
    if (onStage(stagePoint)) {
        if (DisplayItem* hit = _stage->itemAt(_stage->globalToLocal(stagePoint)))
            return hit->sharedSelf();
    }
    return _stage;
}

void InputRouter::activity()
{
    if (_activity)
        _activity();
}

// The event takes _down as it is at the time of the call, so callers set or clear it before
// sending. The caller must also keep target alive through the dispatch.
void InputRouter::sendPointer(DisplayItem& target, const char* type, bool bubbles, KeyModifiers modifiers,
                              double delta, DisplayItem* related)
{
    PointerEvent event(type, bubbles, _pointer, target.globalToLocal(_pointer), modifiers, _down, delta, related);
    target.dispatchEvent(event);
    if (event.redrawRequested()) {
        // Drawn at once, not all of it: the setters noted what the listener changed.
        _stage->requestRender();
        if (_redraw)
            _redraw();
    }
}

void InputRouter::clearHover()
{
    // The chain is taken out before sending, so a listener that asks for the hovered item already
    // gets nullptr.
    auto chain = std::move(_hoverChain);
    _hoverChain.clear();
    for (auto& weak : chain)
        if (auto item = weak.lock())
            sendPointer(*item, InputEvents::POINTER_OUT, false, {}, 0, nullptr);
}

// Compares the old and new chains of hovered items and notifies just the difference. If the chain
// goes from {button, panel} to {label, panel}, button gets POINTER_OUT, label gets POINTER_OVER
// and panel gets nothing. The events don't bubble, since each affected ancestor is sent its own.
void InputRouter::updateHover(KeyModifiers modifiers)
{
    std::vector<std::shared_ptr<DisplayItem>> now;
    if (_onStage) {
        auto target = targetAt(_pointer);
        for (DisplayItem* d = target.get(); d && d != _stage.get(); d = d->parent())
            now.push_back(d->sharedSelf());
    }
    std::vector<std::shared_ptr<DisplayItem>> before;
    for (auto& weak : _hoverChain)
        if (auto item = weak.lock())
            before.push_back(std::move(item));

    // Stored before any event goes out, so listeners see the new hover state; before and now keep
    // the items alive meanwhile.
    _hoverChain.clear();
    for (auto& item : now)
        _hoverChain.push_back(item);

    auto has = [](const std::vector<std::shared_ptr<DisplayItem>>& list, const DisplayItem* item) {
        return std::any_of(list.begin(), list.end(), [&](auto& p) { return p.get() == item; });
    };
    DisplayItem* newDeepest = now.empty() ? nullptr : now.front().get();
    DisplayItem* oldDeepest = before.empty() ? nullptr : before.front().get();
    // Out from the deepest item up, then over from the outermost item down.
    for (auto& item : before)
        if (!has(now, item.get()))
            sendPointer(*item, InputEvents::POINTER_OUT, false, modifiers, 0, newDeepest);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!has(before, it->get()))
            sendPointer(**it, InputEvents::POINTER_OVER, false, modifiers, 0, oldDeepest);
}

// Works in the parent's space, where the offset was measured. With the item at x = 50 and the
// pointer at 30 the offset is 20, so a pointer at 45 puts the item at 65, or at 60 if the bounds
// end there. An item that no longer exists ends the drag.
void InputRouter::moveDrag()
{
    if (!_drag)
        return;
    auto item = _drag->item.lock();
    if (!item) {
        _drag.reset();
        return;
    }
    Point p = item->parent() ? item->parent()->globalToLocal(_pointer) : _pointer;
    if (!_drag->lockCenter)
        p = {p.x + _drag->offset.x, p.y + _drag->offset.y};
    if (const auto& b = _drag->bounds) {
        // std::clamp needs its low limit not above its high one, so the edges are sorted first in
        // case the rectangle has a negative width or height.
        p.x = std::clamp(p.x, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
        p.y = std::clamp(p.y, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
    }
    item->moveTo(p.x, p.y);
}

void InputRouter::pointerMove(Point stagePoint, KeyModifiers modifiers)
{
    activity();
    bool wasOnStage = _onStage;
    _pointer = stagePoint;
    _onStage = onStage(stagePoint);
    if (wasOnStage && !_onStage) {
        clearHover();
        PointerEvent leave(InputEvents::STAGE_LEAVE, false, _pointer, _pointer, modifiers, _down);
        _stage->dispatchEvent(leave);
    }
    // The dragged item moves before the hit test and the events below, so both see it in its new
    // place.
    moveDrag();

    auto pressed = _pressed.lock();
    // A captured item that has left this stage loses the capture, and the move goes to what lies
    // under the pointer. With no capture, a pointer off the stage sends no move.
    if (_down && pressed && pressed->stage() == _stage.get()) {
        if (TextBox* box = TextBoxInput::interactiveBox(pressed.get()); box && box == _stage->focus())
            TextBoxInput::drag(*box, box->globalToLocal(_pointer));
        sendPointer(*pressed, InputEvents::POINTER_MOVE, true, modifiers);
    }
    else if (_onStage)
        sendPointer(*targetAt(_pointer), InputEvents::POINTER_MOVE, true, modifiers);
    updateHover(modifiers);
}

void InputRouter::pointerDown(Point stagePoint, PointerButton button, KeyModifiers modifiers)
{
    activity();
    _pointer = stagePoint;
    _onStage = onStage(stagePoint);
    // Hover comes first, so a host that reports a press without a move before it still produces
    // the over and out events. The target is looked up afterwards, as those listeners may change
    // the tree.
    updateHover(modifiers);
    auto target = targetAt(_pointer);
    switch (button) {
    case PointerButton::Left:
        // The left button alone captures; middle and right presses leave _down and _pressed as
        // they are.
        _down = true;
        _pressed = target;
        // Focus and caret are set before POINTER_DOWN is sent, so its listeners see the result.
        // Focus on something other than an interactive text box is left alone.
        if (TextBox* box = TextBoxInput::interactiveBox(target.get())) {
            setFocus(box);
            TextBoxInput::press(*box, box->globalToLocal(_pointer), modifiers.shift);
        } else if (TextBoxInput::interactiveBox(_stage->focus())) {
            setFocus(nullptr);
        }
        sendPointer(*target, InputEvents::POINTER_DOWN, true, modifiers);
        break;
    case PointerButton::Middle:
        sendPointer(*target, InputEvents::MIDDLE_DOWN, true, modifiers);
        break;
    case PointerButton::Right:
        sendPointer(*target, InputEvents::RIGHT_DOWN, true, modifiers);
        break;
    }
}

void InputRouter::pointerUp(Point stagePoint, PointerButton button, KeyModifiers modifiers)
{
    activity();
    _pointer = stagePoint;
    _onStage = onStage(stagePoint);
    // Looked up before any release event, so a listener that rearranges the tree doesn't change
    // whether this counts as a click.
    auto hit = targetAt(_pointer);
    if (button == PointerButton::Middle) {
        sendPointer(*hit, InputEvents::MIDDLE_UP, true, modifiers);
    } else if (button == PointerButton::Right) {
        sendPointer(*hit, InputEvents::RIGHT_UP, true, modifiers);
    } else {
        auto pressed = _pressed.lock();
        bool wasDown = _down;
        // Cleared before sending: listeners see the button as up, and a new press started from one
        // isn't wiped afterwards.
        _down = false;
        _pressed.reset();
        if (!wasDown || !pressed || pressed->stage() != _stage.get()) {
            // The press began elsewhere, or its item left the stage: the
            // release belongs to what lies under the pointer, with no click.
            sendPointer(*hit, InputEvents::POINTER_UP, true, modifiers);
        } else {
            sendPointer(*pressed, InputEvents::POINTER_UP, true, modifiers);
            // A release on the pressed item or a descendant is a click. Pressing a button and
            // releasing on its label clicks the button; pressing the label and releasing on the
            // button's own area sends RELEASE_OUTSIDE to the label.
            if (inside(pressed.get(), hit.get()))
                sendPointer(*pressed, InputEvents::CLICK, true, modifiers);
            else
                sendPointer(*pressed, InputEvents::RELEASE_OUTSIDE, true, modifiers);
        }
    }
    updateHover(modifiers);
}

void InputRouter::tap(Point stagePoint)
{
    pointerMove(stagePoint);
    pointerDown(stagePoint);
    pointerUp(stagePoint);
}

// Doesn't call activity(), so refreshing each frame doesn't count as user input.
void InputRouter::refreshHover()
{
    if (_onStage || !_hoverChain.empty())
        updateHover({});
}

void InputRouter::pointerLeave()
{
    activity();
    // Keeps STAGE_LEAVE from being sent twice when pointerMove has already reported the pointer
    // going off the stage.
    if (!_onStage)
        return;
    _onStage = false;
    clearHover();
    PointerEvent leave(InputEvents::STAGE_LEAVE, false, _pointer, _pointer, {}, _down);
    _stage->dispatchEvent(leave);
}

void InputRouter::wheel(Point stagePoint, double delta, KeyModifiers modifiers)
{
    activity();
    _pointer = stagePoint;
    _onStage = onStage(stagePoint);
    if (!_onStage)
        return;
    updateHover(modifiers);
    // The temporary from targetAt lives to the end of this statement, which keeps the target alive
    // during the send.
    sendPointer(*targetAt(_pointer), InputEvents::WHEEL, true, modifiers, delta);
}

DisplayItem* InputRouter::pressedItem() const
{
    return _down ? _pressed.lock().get() : nullptr;
}

DisplayItem* InputRouter::hoveredItem() const
{
    return _hoverChain.empty() ? nullptr : _hoverChain.front().lock().get();
}

// Drag

void InputRouter::startDrag(DisplayItem& item, bool lockCenter, std::optional<Rect> bounds)
{
    Drag drag;
    drag.item = item.sharedSelf();
    drag.lockCenter = lockCenter;
    drag.bounds = bounds;
    Point p = item.parent() ? item.parent()->globalToLocal(_pointer) : _pointer;
    // Measured before the item moves. With lockCenter, moveDrag ignores it.
    drag.offset = {item.x() - p.x, item.y() - p.y};
    _drag = drag;
    // A locked item jumps to the pointer at once; a bounded one into its bounds.
    moveDrag();
}

void InputRouter::stopDrag() { _drag.reset(); }

DisplayItem* InputRouter::dragItem() const
{
    return _drag ? _drag->item.lock().get() : nullptr;
}

// Touch

void InputRouter::setMultitouchMode(MultitouchMode mode)
{
    if (mode == _multitouchMode)
        return;
    // Must come before the touches are cleared, because pinchEnd looks up both fingers with at(),
    // which throws for a missing id.
    if (_pinch)
        pinchEnd();
    _touches.clear();
    _multitouchMode = mode;
}

void InputRouter::sendTouch(DisplayItem& target, const char* type, int id, const Touch& touch)
{
    TouchEvent event(type, id, touch.primary, touch.point, target.globalToLocal(touch.point));
    target.dispatchEvent(event);
}

// Needs a current pinch with both fingers still in _touches. Fingers at (100, 200) and (300, 400)
// give (200, 300).
Point InputRouter::pinchCentre() const
{
    Point a = _touches.at(_pinch->first).point;
    Point b = _touches.at(_pinch->second).point;
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void InputRouter::touchBegin(int touchId, Point stagePoint)
{
    activity();
    // A repeated begin for an id already down is ignored, which keeps that touch's original
    // target.
    if (_multitouchMode == MultitouchMode::None || _touches.count(touchId))
        return;
    Touch touch;
    touch.point = stagePoint;
    touch.primary = _touches.empty();
    auto target = targetAt(stagePoint);
    touch.target = target;
    _touches[touchId] = touch;

    if (_multitouchMode == MultitouchMode::TouchPoint) {
        sendTouch(*target, InputEvents::TOUCH_BEGIN, touchId, touch);
        return;
    }
    // A pinch starts when a new finger makes exactly two. A third finger is tracked but doesn't
    // take part.
    if (_pinch || _touches.size() != 2)
        return;
    Pinch pinch;
    // The map is sorted by id, so first is the lower id, not necessarily the finger that landed
    // first.
    pinch.first = _touches.begin()->first;
    pinch.second = std::next(_touches.begin())->first;
    pinch.distance = distance(_touches[pinch.first].point, _touches[pinch.second].point);
    _pinch = pinch;
    Point centre = pinchCentre();
    auto zoomTarget = targetAt(centre);
    _pinch->target = zoomTarget;
    ZoomEvent event(GesturePhase::Begin, 1, 1, centre, zoomTarget->globalToLocal(centre));
    zoomTarget->dispatchEvent(event);
}

void InputRouter::touchMove(int touchId, Point stagePoint)
{
    activity();
    auto it = _touches.find(touchId);
    if (it == _touches.end())
        return;
    it->second.point = stagePoint;
    if (_multitouchMode == MultitouchMode::TouchPoint) {
        auto target = it->second.target.lock();
        // Touches stay with the item they began on; if it is gone or off this stage, the stage
        // receives them.
        if (!target || target->stage() != _stage.get())
            target = _stage;
        sendTouch(*target, InputEvents::TOUCH_MOVE, touchId, it->second);
        return;
    }
    if (_pinch && (touchId == _pinch->first || touchId == _pinch->second))
        pinchUpdate();
}

// The ratio is relative to the previous update, not to the start. Distances of 100, 150 and 180
// send 1.5 and then 1.2, so a listener multiplies them to get the total of 1.8.
void InputRouter::pinchUpdate()
{
    double now = distance(_touches.at(_pinch->first).point, _touches.at(_pinch->second).point);
    // Fingers on one spot give no ratio; wait until they part.
    if (now <= 0 || _pinch->distance <= 0) {
        _pinch->distance = now;
        return;
    }
    double ratio = now / _pinch->distance;
    _pinch->distance = now;
    auto target = _pinch->target.lock();
    if (!target || target->stage() != _stage.get())
        target = _stage;
    Point centre = pinchCentre();
    ZoomEvent event(GesturePhase::Update, ratio, ratio, centre, target->globalToLocal(centre));
    target->dispatchEvent(event);
}

void InputRouter::pinchEnd()
{
    // Read before the reset, since pinchCentre uses _pinch. The reset comes before the dispatch,
    // so a listener that changes the multitouch mode doesn't end the pinch again.
    Point centre = pinchCentre();
    auto target = _pinch->target.lock();
    _pinch.reset();
    if (!target || target->stage() != _stage.get())
        target = _stage;
    ZoomEvent event(GesturePhase::End, 1, 1, centre, target->globalToLocal(centre));
    target->dispatchEvent(event);
}

void InputRouter::touchEnd(int touchId, Point stagePoint)
{
    activity();
    auto it = _touches.find(touchId);
    if (it == _touches.end())
        return;
    it->second.point = stagePoint;
    if (_multitouchMode == MultitouchMode::TouchPoint) {
        // Copied because erasing invalidates the iterator; the touch is already gone from the map
        // when TOUCH_END is sent.
        Touch touch = it->second;
        _touches.erase(it);
        auto target = touch.target.lock();
        if (!target || target->stage() != _stage.get())
            target = _stage;
        sendTouch(*target, InputEvents::TOUCH_END, touchId, touch);
        return;
    }
    if (_pinch && (touchId == _pinch->first || touchId == _pinch->second))
        pinchEnd();
    // Erased by id, not through the iterator: a listener in pinchEnd may have switched the mode,
    // which clears the map.
    _touches.erase(touchId);
}

// Keys

std::shared_ptr<DisplayItem> InputRouter::keyTarget() const
{
    if (DisplayItem* focus = _stage->focus(); focus && focus->stage() == _stage.get())
        return focus->sharedSelf();
    return _stage;
}

bool InputRouter::keyDown(int keyCode, char32_t charCode, KeyModifiers modifiers)
{
    activity();
    auto target = keyTarget();
    KeyEvent event(InputEvents::KEY_DOWN, keyCode, charCode, modifiers, _capsLock);
    bool proceed = target->dispatchEvent(event);
    if (!proceed)
        return false;
    // The listeners may have taken the box off the stage or made it non-interactive, so both are
    // checked again after the dispatch. The key goes to the box that was the target before them,
    // even if the focus has moved.
    if (TextBox* box = TextBoxInput::interactiveBox(target.get()); box && box->stage() == _stage.get())
        TextBoxInput::key(*box, event);
    if (_keyDefault)
        _keyDefault(event);
    return true;
}

bool InputRouter::keyUp(int keyCode, char32_t charCode, KeyModifiers modifiers)
{
    activity();
    auto target = keyTarget();
    KeyEvent event(InputEvents::KEY_UP, keyCode, charCode, modifiers, _capsLock);
    return target->dispatchEvent(event);
}

void InputRouter::textInput(const std::string& utf8)
{
    activity();
    // Empty text counts as activity but sends no event.
    if (utf8.empty())
        return;
    auto target = keyTarget();
    TextInputEvent event(utf8);
    if (!target->dispatchEvent(event))
        return;
    if (TextBox* box = TextBoxInput::interactiveBox(target.get()); box && box->stage() == _stage.get())
        TextBoxInput::typed(*box, utf8);
}

// An item that isn't on this stage is treated as nullptr, which clears the focus. Setting the
// current focus again sends nothing.
void InputRouter::setFocus(DisplayItem* item)
{
    if (item && item->stage() != _stage.get())
        item = nullptr;
    DisplayItem* old = _stage->focus();
    if (old == item)
        return;
    // Listeners may drop the last other reference to either item, so both are held until the
    // events are done.
    std::shared_ptr<DisplayItem> oldKeep = old ? old->sharedSelf() : nullptr;
    std::shared_ptr<DisplayItem> newKeep = item ? item->sharedSelf() : nullptr;
    _stage->setFocus(item);
    // The caret and selection show only on the focused box.
    if (oldKeep) {
        oldKeep->invalidate();
        FocusEvent out(InputEvents::FOCUS_OUT, item);
        oldKeep->dispatchEvent(out);
    }
    // A FOCUS_OUT listener may have moved the focus again; FOCUS_IN is then skipped, as this item
    // no longer has it.
    if (newKeep && _stage->focus() == newKeep.get()) {
        newKeep->invalidate();
        FocusEvent in(InputEvents::FOCUS_IN, oldKeep.get());
        newKeep->dispatchEvent(in);
    }
}

} // namespace qv::platform
