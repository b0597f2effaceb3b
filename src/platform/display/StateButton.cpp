/*
 * Turns pointer events into one of three states and shows that state's item as the button's child.
 * The listeners keep two flags, inside and pressed, and pass the resulting state to setState,
 * which calls show when the state changes; the item setters call show as well. Hit testing works
 * apart from the children, on the hit area or on the item for the current state.
 */
#include "platform/display/StateButton.h"

#include "platform/input/InputEvents.h"

namespace qv::platform {

StateButton::StateButton(std::shared_ptr<DisplayItem> up, std::shared_ptr<DisplayItem> over,
                         std::shared_ptr<DisplayItem> down, std::shared_ptr<DisplayItem> hitArea)
    : _up(std::move(up)), _over(std::move(over)), _down(std::move(down)), _hitArea(std::move(hitArea))
{
    setMouseChildren(false);
    // Over and out come to each item the pointer enters or leaves; the press
    // and release come to the item that took the press.
    addEventListener(
        InputEvents::POINTER_OVER,
        [this](Event&) {
            _inside = true;
            // Leaving with the press held shows the up item but keeps _pressed, so coming back
            // shows down again, not over.
            setState(_pressed ? State::Down : State::Over);
        },
        false, 0, this);
    addEventListener(
        InputEvents::POINTER_OUT,
        [this](Event&) {
            _inside = false;
            setState(State::Up);
        },
        false, 0, this);
    addEventListener(
        InputEvents::POINTER_DOWN,
        [this](Event&) {
            _pressed = true;
            _inside = true;
            setState(State::Down);
        },
        false, 0, this);
    addEventListener(
        InputEvents::POINTER_UP,
        [this](Event&) {
            _pressed = false;
            setState(_inside ? State::Over : State::Up);
        },
        false, 0, this);
    addEventListener(
        InputEvents::RELEASE_OUTSIDE,
        [this](Event&) {
            _pressed = false;
            _inside = false;
            setState(State::Up);
        },
        false, 0, this);
    show();
}

StateButton::~StateButton() = default;

// Missing items fall back: down to over, then to up. The result can still be null when there is no
// up item.
const std::shared_ptr<DisplayItem>& StateButton::itemFor(State state) const
{
    switch (state) {
    case State::Over:
        return _over ? _over : _up;
    case State::Down:
        return _down ? _down : (_over ? _over : _up);
    case State::Up:
        break;
    }
    return _up;
}

void StateButton::show()
{
    const auto& item = itemFor(_state);
    // Two states may resolve to the same item; it then stays in place and is not removed and added
    // again.
    if (numChildren() == 1 && childAt(0) == item)
        return;
    removeChildren();
    if (item)
        addChild(item);
}

void StateButton::setUpState(std::shared_ptr<DisplayItem> item)
{
    _up = std::move(item);
    show();
}

void StateButton::setOverState(std::shared_ptr<DisplayItem> item)
{
    _over = std::move(item);
    show();
}

void StateButton::setDownState(std::shared_ptr<DisplayItem> item)
{
    _down = std::move(item);
    show();
}

void StateButton::setHitArea(std::shared_ptr<DisplayItem> item)
{
    _hitArea = std::move(item);
}

void StateButton::setState(State state)
{
    if (!_enabled)
        state = State::Up;
    if (_state == state)
        return;
    _state = state;
    show();
}

void StateButton::setEnabled(bool v)
{
    if (_enabled == v)
        return;
    _enabled = v;
    setMouseEnabled(v);
    if (!v) {
        // Forgets a press under way, so that enabling again starts with the pointer neither inside
        // nor down.
        _pressed = _inside = false;
        setState(State::Up);
    }
}

DisplayItem::Pick StateButton::pick(Point local)
{
    if (!visible() || isMask() || !maskAllows(local))
        return {};
    const DisplayItem* area = _hitArea ? _hitArea.get() : itemFor(_state).get();
    if (!area)
        return {};
    // The area is placed by its own matrix inside the button: with a shift of (10, 0), point (15,
    // 5) is tested at (5, 5). A matrix with no inverse, such as a zero scale, takes no hit.
    auto inv = area->matrix().inverted();
    if (!inv || !area->hitShape(inv->apply(local)))
        return {};
    return selfPick();
}

} // namespace qv::platform
