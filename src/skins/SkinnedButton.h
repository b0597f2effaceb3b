#pragma once

#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace qv {

class Skin;

// A push or toggle button that wears a skin: it follows the pointer (over,
// pressed, released, left) and its enabled and selected flags, and asks the
// skin for the matching state by name ("up", "over", "down", "disabled" and,
// on a toggle, the same with "AndSelected"). A click flips a toggle.
class SkinnedButton : public platform::Container {
public:
    explicit SkinnedButton(std::shared_ptr<Skin> skin, bool toggle = false);
    ~SkinnedButton() override;

    Skin& skin() const { return *_skin; }
    bool isToggle() const { return _toggle; }

    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    // Drawn only by a skin that declares a label part.
    const std::string& label() const { return _label; }
    void setLabel(std::string label);

    // The state name the button asks of its skin now.
    std::string stateName() const;

private:
    void refresh();

    std::shared_ptr<Skin> _skin;
    bool _toggle;
    bool _enabled = true;
    bool _selected = false;
    bool _hovered = false;
    bool _pressed = false;
    std::string _label;
};

} // namespace qv
