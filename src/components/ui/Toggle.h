#pragma once

#include <memory>

#include "components/ui/UIAbstract.h"
#include "platform/display/StateButton.h"
#include "platform/events/ListenerScope.h"

namespace qv {

// Two plain buttons of which one shows at a time. Each click flips the
// selection and sends UIEvent::CHANGED with the toggle (a Toggle*) as data.
// It reads selected until it is built, then starts unselected.
class Toggle : public UIAbstract {
public:
    Toggle(std::shared_ptr<platform::StateButton> regular, std::shared_ptr<platform::StateButton> selected);

    bool isSelected() const { return _isSelected; }
    void setSelected(bool on);
    void dispose() override;

protected:
    void init() override;

private:
    void flip();

    bool _isSelected = true;
    std::shared_ptr<platform::StateButton> _regular;
    std::shared_ptr<platform::StateButton> _selected;
    platform::ListenerScope _listeners; // on the two buttons
};

} // namespace qv
