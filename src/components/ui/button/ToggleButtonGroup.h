#pragma once

#include <memory>
#include <vector>

#include "components/ui/display/IDisposable.h"
#include "platform/events/ListenerScope.h"

namespace qv {

class ToggleButton;

// Makes a row of toggle buttons exclusive: the chosen one shows down and takes
// no taps until another is chosen; the others show up.
class ToggleButtonGroup : public display::IDisposable {
public:
    explicit ToggleButtonGroup(std::vector<std::shared_ptr<ToggleButton>> buttons);
    ~ToggleButtonGroup() override;

    // The index is clamped to the buttons there are; nothing for an empty group.
    void selectByIndex(int index);
    const std::vector<std::shared_ptr<ToggleButton>>& buttons() const { return _buttons; }
    // Disposes every button, from the last to the first.
    void dispose() override;

private:
    void onToggle(const ToggleButton* chosen);
    void updateSelection(const ToggleButton* chosen);

    std::vector<std::shared_ptr<ToggleButton>> _buttons;
    platform::ListenerScope _listeners; // on the buttons
};

} // namespace qv
