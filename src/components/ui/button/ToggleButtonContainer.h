#pragma once

#include <memory>

#include "components/ui/display/IDisposable.h"
#include "platform/display/Container.h"

namespace qv {

class ToggleButton;

// Wraps a loose button clip (the keyboard icon) in a container of its own with
// a toggle button on it, starting up. Owners listen to the container's click.
class ToggleButtonContainer : public platform::Container, public display::IDisposable {
public:
    explicit ToggleButtonContainer(std::shared_ptr<platform::Container> clip);
    ~ToggleButtonContainer() override;

    const std::shared_ptr<ToggleButton>& button() const { return _button; }
    void dispose() override;

private:
    std::shared_ptr<ToggleButton> _button;
};

} // namespace qv
