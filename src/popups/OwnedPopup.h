#pragma once

#include <memory>

namespace qv {

class PopupManager;

// A popup that takes itself down or asks for its drag bounds reaches the
// manager that put it up: the manager hands itself over as it shows the
// popup. Held weakly: the manager owns the popup, not the other way round.
class OwnedPopup {
public:
    virtual ~OwnedPopup() = default;

    void setOwner(std::weak_ptr<PopupManager> owner) { _owner = std::move(owner); }
    // The manager that showed it, or none (never shown, or the manager has gone).
    std::shared_ptr<PopupManager> owner() const { return _owner.lock(); }

private:
    std::weak_ptr<PopupManager> _owner;
};

} // namespace qv
