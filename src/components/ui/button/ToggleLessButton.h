#pragma once

#include "components/ui/button/ToggleButton.h"

namespace qv {

// A toggle button that always springs back up after a tap: the keys of the
// on-screen keyboards. It still sends TOGGLE on every tap.
class ToggleLessButton : public ToggleButton {
public:
    explicit ToggleLessButton(std::shared_ptr<platform::Container> clip);

protected:
    void toggleButton() override;
};

} // namespace qv
