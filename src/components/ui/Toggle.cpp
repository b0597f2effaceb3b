/*
 * Builds both buttons, then lets a click on either flip the flag, swap which one is visible and
 * announce the change.
 */
#include "components/ui/Toggle.h"

#include "components/ui/UIEvent.h"
#include "platform/input/InputEvents.h"

namespace qv {

Toggle::Toggle(std::shared_ptr<platform::StateButton> regular, std::shared_ptr<platform::StateButton> selected)
    : _regular(std::move(regular)), _selected(std::move(selected))
{
}

void Toggle::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    addChild(_regular);
    addChild(_selected);
    // The flag starts true, so this call gets past the equality check and hides the selected
    // button; from false it would return early and leave both showing.
    setSelected(false);
    for (auto* button : {_regular.get(), _selected.get()})
        _listeners.listen(*button, platform::InputEvents::CLICK, [this](platform::Event&) { flip(); });
}

void Toggle::setSelected(bool on)
{
    if (on == _isSelected)
        return;
    _isSelected = on;
    _selected->setVisible(on);
    _regular->setVisible(!on);
}

void Toggle::flip()
{
    // A CHANGED listener may drop the last owner, so this reference keeps the toggle alive until
    // dispatch ends.
    auto keep = weak_from_this().lock();
    setSelected(!_isSelected);
    UIEvent changed(UIEvent::CHANGED, false, false, this);
    dispatchEvent(changed);
}

void Toggle::dispose()
{
    _listeners.clear();
    UIAbstract::dispose();
}

} // namespace qv
