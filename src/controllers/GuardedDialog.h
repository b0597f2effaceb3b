#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/LifeToken.h"
#include "popups/PopupDialog.h"

namespace qv {

// Builds a controller's dialog buttons so that each runs only while their
// owner lives: a dialog may still be on screen, and tapped, after the road
// that opened it has gone. Made on the spot from the owner's token
// (GuardedDialog(_life).dialog(...)); the caller then sets header, layout
// and footer on what it gets back. A button without a step closes the
// dialog, as every dialog's does.
class GuardedDialog {
public:
    using Step = std::function<void()>;

    // A button's label and step; a step may take the tap's event.
    struct Button {
        Button(std::string_view label, Step step);
        Button(std::string_view label, PopupDialog::ButtonCallback step);

        std::string label;
        PopupDialog::ButtonCallback step;
    };

    explicit GuardedDialog(const LifeToken& owner) : _owner(owner.watch()) {}

    PopupDialog::Parameters dialog(Button first) const;
    PopupDialog::Parameters dialog(Button first, Button second) const;
    PopupDialog::Parameters dialog(Button first, Button second, Button third) const;

    // For the buttons of the alerts and messages that take a plain step; an
    // empty step stays empty, so that the alert still closes itself.
    Step guard(Step fn) const;

private:
    PopupDialog::ButtonCallback guarded(PopupDialog::ButtonCallback step) const;

    LifeToken::Watch _owner;
};

} // namespace qv
