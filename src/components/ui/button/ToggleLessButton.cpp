/*
 * Puts the button into UP at construction and again on each toggleButton, so a tap leaves nothing
 * latched.
 */
#include "components/ui/button/ToggleLessButton.h"

#include "components/ui/button/ToggleButtonStateType.h"

namespace qv {

ToggleLessButton::ToggleLessButton(std::shared_ptr<platform::Container> clip) : ToggleButton(std::move(clip))
{
    setState(ToggleButtonStateType::UP);
}

void ToggleLessButton::toggleButton()
{
    setState(ToggleButtonStateType::UP);
}

} // namespace qv
