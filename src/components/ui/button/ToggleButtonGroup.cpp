/*
 * Listens for TOGGLE on each button and answers by setting the state of the whole row, so a tap
 * and selectByIndex end in the same update.
 */
#include "components/ui/button/ToggleButtonGroup.h"

#include <algorithm>

#include "components/ui/button/ToggleButton.h"
#include "components/ui/button/ToggleButtonStateType.h"

namespace qv {

ToggleButtonGroup::ToggleButtonGroup(std::vector<std::shared_ptr<ToggleButton>> buttons)
    : _buttons(std::move(buttons))
{
    for (auto& button : _buttons) {
        // Null entries are skipped but keep their place, so indexes still match the list passed
        // in.
        if (!button)
            continue;
        // The listener names the button by address only, so it holds nothing alive.
        const ToggleButton* member = button.get();
        _listeners.listen(*button, ToggleButton::TOGGLE, [this, member](platform::Event&) { onToggle(member); });
    }
}

ToggleButtonGroup::~ToggleButtonGroup() = default;

void ToggleButtonGroup::selectByIndex(int index)
{
    if (_buttons.empty())
        return;
    // With three buttons, -1 selects the first and 7 the last.
    index = std::clamp(index, 0, static_cast<int>(_buttons.size()) - 1);
    updateSelection(_buttons[index].get());
}

void ToggleButtonGroup::onToggle(const ToggleButton* chosen)
{
    updateSelection(chosen);
}

void ToggleButtonGroup::updateSelection(const ToggleButton* chosen)
{
    for (auto& button : _buttons) {
        if (!button)
            continue;
        const bool isChosen = button.get() == chosen;
        // State goes first because setState turns pointer input back on for UP and DOWN; in the
        // reverse order the chosen button would still take taps.
        button->setState(isChosen ? ToggleButtonStateType::DOWN : ToggleButtonStateType::UP);
        button->setEnabled(!isChosen);
    }
}

void ToggleButtonGroup::dispose()
{
    _listeners.clear();
    while (!_buttons.empty()) {
        auto button = std::move(_buttons.back());
        // Taken off the list before its disposal, so buttons() no longer shows it while dispose
        // runs.
        _buttons.pop_back();
        if (!button)
            continue;
        button->dispose();
    }
}

} // namespace qv
