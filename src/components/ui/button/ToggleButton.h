#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "components/ui/state/StateComponent.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Container;
}

namespace qv {

// A two-state button over a design clip with the looks "upState" and
// "downState" (and optionally "disabledState" and "overState"): each tap
// flips it between up and down and sends TOGGLE from the button itself. The
// owner sets the first state. When the clip leaves the stage the button is
// finished: it stops handling input and forgets its looks and listeners.
class ToggleButton : public StateComponent, public platform::EventDispatcher {
public:
    static constexpr const char* TOGGLE = "ToggleButton.TOGGLE";

    explicit ToggleButton(std::shared_ptr<platform::Container> clip);
    ~ToggleButton() override;

    // Besides the look: the clip takes pointer input unless the state is DISABLED.
    void setState(std::string_view name) override;
    void move(double x, double y);
    bool visible() const { return _visible; }
    void setVisible(bool v);
    bool isSelected() const;
    // The clip's pointer input.
    bool enabled() const;
    void setEnabled(bool v);
    // While locked, presses and taps are ignored; hovering still shows.
    void setLocked(bool v) { _locked = v; }
    // The hand cursor and button mode together.
    void setButtonMode(bool v);
    void dispose() override;

    const std::shared_ptr<platform::Container>& clip() const { return _graphics; }

protected:
    // The state a tap leaves.
    virtual void toggleButton();

    std::string _toggleState; // the state to return to after a hover or a press

private:
    void onRollOut();
    void onRollOver();
    void onReleaseOutside();
    void onPress();
    void onClick();
    void onRemovedFromStage();
    void releaseClip();

    std::shared_ptr<platform::Container> _graphics;
    bool _visible = false;
    bool _locked = false;
    platform::ListenerScope _listeners; // on the clip
};

} // namespace qv
