/*
 * Each button passes through guarded() on its way into the popup's parameters, which ties its step
 * to the owner's watch; guard() does the same for plain steps.
 */
#include "controllers/GuardedDialog.h"

#include <utility>

namespace qv {

GuardedDialog::Button::Button(std::string_view label, Step step) : label(label)
{
    // Wrapping an empty step would make a callback that tests as set and throws
    // std::bad_function_call when tapped.
    if (step)
        this->step = [step = std::move(step)](platform::Event&) { step(); };
}

GuardedDialog::Button::Button(std::string_view label, PopupDialog::ButtonCallback step)
    : label(label), step(std::move(step))
{
}

PopupDialog::ButtonCallback GuardedDialog::guarded(PopupDialog::ButtonCallback step) const
{
    if (!step)
        return nullptr;
    // Captures a copy of the watch, not this, so the callback can outlive a temporary
    // GuardedDialog; expiry is tested at the tap.
    return [owner = _owner, step = std::move(step)](platform::Event& event) {
        if (!owner.expired())
            step(event);
    };
}

GuardedDialog::Step GuardedDialog::guard(Step fn) const
{
    if (!fn)
        return nullptr;
    return [owner = _owner, fn = std::move(fn)] {
        if (!owner.expired())
            fn();
    };
}

PopupDialog::Parameters GuardedDialog::dialog(Button first) const
{
    PopupDialog::Parameters p;
    p.label1 = std::move(first.label);
    p.callback1 = guarded(std::move(first.step));
    return p;
}

PopupDialog::Parameters GuardedDialog::dialog(Button first, Button second) const
{
    // The shorter overload has already guarded the first button, so only the second is wrapped
    // here.
    auto p = dialog(std::move(first));
    p.label2 = std::move(second.label);
    p.callback2 = guarded(std::move(second.step));
    return p;
}

PopupDialog::Parameters GuardedDialog::dialog(Button first, Button second, Button third) const
{
    auto p = dialog(std::move(first), std::move(second));
    p.label3 = std::move(third.label);
    p.callback3 = guarded(std::move(third.step));
    return p;
}

} // namespace qv
