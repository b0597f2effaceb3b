/*
 * Turns pointer events and the enabled and selected flags into one skin state name. Each listener
 * or setter changes a flag and calls refresh, which has stateName derive the name from all flags
 * afresh and passes it to the skin. No state name is stored, so a flag changed without a refresh
 * leaves the skin showing the old state.
 */
#include "skins/SkinnedButton.h"

#include "platform/input/InputEvents.h"
#include "platform/text/TextBox.h"
#include "skins/Skin.h"

namespace qv {

using platform::InputEvents;

SkinnedButton::SkinnedButton(std::shared_ptr<Skin> skin, bool toggle) : _skin(std::move(skin)), _toggle(toggle)
{
    // The argument has already been moved into _skin, so only the member is usable here. It must
    // not be null, because refresh dereferences it.
    addChild(_skin);
    setMouseChildren(false);
    // The listeners sit on the button itself and die with it.
    addEventListener(InputEvents::POINTER_OVER, [this](platform::Event&) {
        _hovered = true;
        refresh();
    });
    addEventListener(InputEvents::POINTER_OUT, [this](platform::Event&) {
        _hovered = false;
        refresh();
    });
    addEventListener(InputEvents::POINTER_DOWN, [this](platform::Event&) {
        _pressed = true;
        // A press counts as hovering too, so one that arrives without a preceding POINTER_OVER
        // still shows "down".
        _hovered = true;
        refresh();
    });
    addEventListener(InputEvents::POINTER_UP, [this](platform::Event&) {
        _pressed = false;
        refresh();
    });
    addEventListener(InputEvents::RELEASE_OUTSIDE, [this](platform::Event&) {
        _pressed = false;
        _hovered = false;
        refresh();
    });
    addEventListener(InputEvents::CLICK, [this](platform::Event&) {
        if (_toggle && _enabled)
            setSelected(!_selected);
    });
    refresh();
}

SkinnedButton::~SkinnedButton() = default;

void SkinnedButton::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!enabled)
        _pressed = false;
    refresh();
}

void SkinnedButton::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    refresh();
}

void SkinnedButton::setLabel(std::string label)
{
    if (_label == label)
        return;
    _label = std::move(label);
    if (auto* box = dynamic_cast<platform::TextBox*>(_skin->labelDisplay()))
        box->setText(_label);
}

std::string SkinnedButton::stateName() const
{
    // Disabled outranks the pointer flags. A press dragged off the button gives "over", not
    // "down".
    std::string name;
    if (!_enabled)
        name = "disabled";
    else if (_pressed && _hovered)
        name = "down";
    else if (_hovered || _pressed)
        name = "over";
    else
        name = "up";
    if (_toggle && _selected)
        name += "AndSelected";
    return name;
}

void SkinnedButton::refresh()
{
    _skin->setCurrentState(stateName());
}

} // namespace qv
