/*
 * Shows the clip as a child and gives the same clip to a ToggleButton that drives it.
 */
#include "components/ui/button/ToggleButtonContainer.h"

#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonStateType.h"

namespace qv {

ToggleButtonContainer::ToggleButtonContainer(std::shared_ptr<platform::Container> clip)
{
    // Must precede the next line, which moves the pointer away.
    addChild(clip);
    _button = std::make_shared<ToggleButton>(std::move(clip));
    _button->setState(ToggleButtonStateType::UP);
}

ToggleButtonContainer::~ToggleButtonContainer() = default;

void ToggleButtonContainer::dispose()
{
    if (_button)
        _button->dispose();
}

} // namespace qv
