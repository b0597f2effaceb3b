#pragma once

namespace qv {

// What the players ask of the popup layer above them; the lectures module
// fills the seam with the popup manager.
class IPlayerPopups {
public:
    virtual ~IPlayerPopups() = default;
    virtual void removePopup() = 0;
    virtual void removeSmallKeyboard() = 0;
    virtual void showKeyboardIcon(bool show) = 0;
};

} // namespace qv
