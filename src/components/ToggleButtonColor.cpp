/*
 * Turns each click into a state change: toggle picks the fill colour from the current flag, flips
 * the flag and reports its new value. The flag starts at true, so with the default colours the
 * first click gives green and false, the second yellow and true. A subclass can replace toggle and
 * keep the click wiring.
 */
#include "components/ToggleButtonColor.h"

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"

namespace qv {

ToggleButtonColor::ToggleButtonColor(std::shared_ptr<platform::Clip> clip) : _clip(std::move(clip))
{
    if (!_clip)
        return;
    _mcFill = _clip->childByName("mcFill");
    _clip->setMouseChildren(false);
    _clip->setUseHandCursor(true);
    _clip->setButtonMode(true);
    _listeners.listen(*_clip, platform::InputEvents::CLICK, [this](platform::Event&) { eventToggleClick(); });
}

// The button has no dispose; its clip may outlive it, and the scope takes the
// listener off.
ToggleButtonColor::~ToggleButtonColor() = default;

void ToggleButtonColor::dye(uint32_t rgb)
{
    if (_mcFill)
        _mcFill->setColorTransform(platform::ColorTransform::solid(rgb));
}

void ToggleButtonColor::toggle()
{
    if (_firstState) {
        dye(_firstColor);
        _firstState = false;
    } else {
        dye(_offColor);
        _firstState = true;
    }
    report();
}

void ToggleButtonColor::report()
{
    if (_callBackFunction) {
        // A copy, so a callback that replaces itself or releases the button does not destroy the
        // function it is running in.
        auto callback = _callBackFunction;
        callback(_firstState);
    }
}

void ToggleButtonColor::eventToggleClick()
{
    toggle();
}

} // namespace qv
