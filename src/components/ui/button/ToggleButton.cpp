/*
 * Turns pointer input on a clip into an up or down state. Hover and press show a temporary state
 * while _toggleState remembers the one to return to; a click flips from that remembered state and
 * then sends TOGGLE. Listeners live on the clip and end when it leaves the stage or the button is
 * disposed or destroyed.
 */
#include "components/ui/button/ToggleButton.h"

#include "components/ui/button/ToggleButtonStateType.h"
#include "platform/display/Container.h"
#include "platform/input/InputEvents.h"

namespace qv {

using platform::Event;
using platform::InputEvents;

ToggleButton::ToggleButton(std::shared_ptr<platform::Container> clip) : _graphics(std::move(clip))
{
    // With a null clip no looks or listeners are set up, and the other methods check for it before
    // touching the clip.
    if (!_graphics)
        return;
    struct Look {
        const char* child;
        std::string_view state;
    };
    static constexpr Look looks[] = {{"upState", ToggleButtonStateType::UP},
                                     {"downState", ToggleButtonStateType::DOWN},
                                     {"disabledState", ToggleButtonStateType::DISABLED},
                                     {"overState", ToggleButtonStateType::OVER}};
    // Looks the clip does not have are left out of the map.
    for (const auto& look : looks)
        if (auto item = _graphics->childByName(look.child))
            _stateMap.emplace(std::string(look.state), std::move(item));

    // Children take no pointer input, so the clip acts as one target.
    _graphics->setMouseChildren(false);
    _graphics->setUseHandCursor(true);
    _graphics->setButtonMode(true);
    _listeners.listen(*_graphics, InputEvents::CLICK, [this](Event&) { onClick(); });
    _listeners.listen(*_graphics, InputEvents::POINTER_DOWN, [this](Event&) { onPress(); });
    _listeners.listen(*_graphics, InputEvents::RELEASE_OUTSIDE, [this](Event&) { onReleaseOutside(); });
    _listeners.listen(*_graphics, platform::DisplayEvents::REMOVED_FROM_STAGE,
        [this](Event& e) {
            // Only the clip's own removal finishes the button; an event targeting something inside
            // it is ignored.
            if (e.target() == _graphics.get())
                onRemovedFromStage();
        });
    // Without an over look there is nothing to show on hover, so the state never becomes OVER
    // through the pointer.
    if (_graphics->childByName("overState")) {
        _listeners.listen(*_graphics, InputEvents::POINTER_OVER, [this](Event&) { onRollOver(); });
        _listeners.listen(*_graphics, InputEvents::POINTER_OUT, [this](Event&) { onRollOut(); });
    }
}

ToggleButton::~ToggleButton()
{
    releaseClip();
}

void ToggleButton::setState(std::string_view name)
{
    StateComponent::setState(name);
    if (_graphics)
        _graphics->setMouseEnabled(name != ToggleButtonStateType::DISABLED);
}

void ToggleButton::onRollOver()
{
    _toggleState = _state;
    setState(ToggleButtonStateType::OVER);
}

void ToggleButton::onRollOut()
{
    // A press during the hover has already moved the state to DOWN, and then leaving the clip must
    // not undo it.
    if (_state == ToggleButtonStateType::OVER)
        setState(_toggleState);
}

void ToggleButton::onPress()
{
    if (_locked)
        return;
    // A press that follows a hover keeps the state remembered at hover start.
    if (_state != ToggleButtonStateType::OVER)
        _toggleState = _state;
    setState(ToggleButtonStateType::DOWN);
}

void ToggleButton::onReleaseOutside()
{
    if (_locked)
        return;
    // The press was abandoned, so the look from before it comes back and no TOGGLE is sent.
    setState(_toggleState);
    _toggleState.clear();
}

void ToggleButton::onClick()
{
    if (_locked)
        return;
    // Keeps the button alive should a TOGGLE listener release its last owner.
    auto keep = weak_from_this().lock();
    // Flipping comes before dispatch so that listeners calling isSelected read the new state.
    toggleButton();
    Event toggle(TOGGLE, true);
    dispatchEvent(toggle);
}

void ToggleButton::toggleButton()
{
    // The press already set DOWN, so the flip has to start from the state before it. From UP, the
    // press stores UP and shows DOWN; the click restores UP here and flips to DOWN. Without this
    // step it would flip back to UP.
    if (!_toggleState.empty())
        _state = _toggleState;
    if (_state == ToggleButtonStateType::DISABLED)
        return;
    setState(_state == ToggleButtonStateType::UP ? ToggleButtonStateType::DOWN : ToggleButtonStateType::UP);
}

void ToggleButton::move(double x, double y)
{
    if (_graphics)
        _graphics->moveTo(x, y);
}

void ToggleButton::setVisible(bool v)
{
    _visible = v;
    if (_graphics)
        _graphics->setVisible(v);
}

bool ToggleButton::isSelected() const
{
    return _state == ToggleButtonStateType::DOWN;
}

bool ToggleButton::enabled() const
{
    return _graphics && _graphics->mouseEnabled();
}

void ToggleButton::setEnabled(bool v)
{
    if (_graphics)
        _graphics->setMouseEnabled(v);
}

void ToggleButton::setButtonMode(bool v)
{
    if (!_graphics)
        return;
    _graphics->setUseHandCursor(v);
    _graphics->setButtonMode(v);
}

void ToggleButton::onRemovedFromStage()
{
    // Unlike dispose, this keeps the clip pointer, so clip() still returns it afterwards.
    _listeners.clear();
    StateComponent::dispose();
    removeAllEventListeners();
}

void ToggleButton::releaseClip()
{
    _listeners.clear();
}

void ToggleButton::dispose()
{
    releaseClip();
    _graphics.reset();
    StateComponent::dispose();
    removeAllEventListeners();
}

} // namespace qv
