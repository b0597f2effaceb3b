#pragma once

#include <memory>

#include "popups/IPopupView.h"

namespace qv::platform {
class ScreenNavigator;
}

namespace qv {

// The popup manager's view over a screen navigator: the active screen is the
// navigator's, and enable calls the screen's own enable when it is a
// QVScreenView.
class NavigatorPopupView : public IPopupView {
public:
    NavigatorPopupView(std::weak_ptr<platform::ScreenNavigator> navigator,
                       std::weak_ptr<platform::Container> application = {});

    std::shared_ptr<platform::Container> activeScreen() const override;
    std::shared_ptr<platform::Container> application() const override;
    void enable(bool flag) override;
    bool isEnabled() const override { return _isEnabled; }

private:
    std::weak_ptr<platform::ScreenNavigator> _navigator;
    std::weak_ptr<platform::Container> _application;
    bool _isEnabled = true;
};

} // namespace qv
