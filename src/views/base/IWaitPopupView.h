#pragma once

#include <string>

namespace qv {

// What the countdown needs of the view manager: the wait popup and its text.
class IWaitPopupView {
public:
    virtual ~IWaitPopupView() = default;
    // Shows the wait popup with the text.
    virtual void addPopupWaitMessage(const std::string& text) = 0;
    // Replaces the text of the popup on show.
    virtual void updatePopupWaitMessage(const std::string& text) = 0;
};

} // namespace qv
