#pragma once

#include <memory>

#include "platform/display/Container.h"

namespace qv::platform {

// The four-state simple button: it shows its up, over or down item as the
// pointer comes over, presses and leaves, and takes hits on its hit-area item
// (never drawn; without one, on the item shown). It is the pointer target
// itself, never one of its state items.
class StateButton : public Container {
public:
    enum class State { Up, Over, Down };

    StateButton(std::shared_ptr<DisplayItem> up = nullptr, std::shared_ptr<DisplayItem> over = nullptr,
                std::shared_ptr<DisplayItem> down = nullptr, std::shared_ptr<DisplayItem> hitArea = nullptr);
    ~StateButton() override;

    const std::shared_ptr<DisplayItem>& upState() const { return _up; }
    const std::shared_ptr<DisplayItem>& overState() const { return _over; }
    const std::shared_ptr<DisplayItem>& downState() const { return _down; }
    const std::shared_ptr<DisplayItem>& hitArea() const { return _hitArea; }
    void setUpState(std::shared_ptr<DisplayItem> item);
    void setOverState(std::shared_ptr<DisplayItem> item);
    void setDownState(std::shared_ptr<DisplayItem> item);
    void setHitArea(std::shared_ptr<DisplayItem> item);

    State state() const { return _state; }
    // Shows a state's item; the pointer listeners call this.
    void setState(State state);
    // A disabled button stays in its up state.
    bool enabled() const { return _enabled; }
    void setEnabled(bool v);

protected:
    Pick pick(Point local) override;
    bool hitsOnlyWithinBounds() const override { return false; } // the hit area may lie anywhere

private:
    void show();
    const std::shared_ptr<DisplayItem>& itemFor(State state) const;

    std::shared_ptr<DisplayItem> _up;
    std::shared_ptr<DisplayItem> _over;
    std::shared_ptr<DisplayItem> _down;
    std::shared_ptr<DisplayItem> _hitArea;
    State _state = State::Up;
    bool _enabled = true;
    bool _pressed = false;
    bool _inside = false;
};

} // namespace qv::platform
