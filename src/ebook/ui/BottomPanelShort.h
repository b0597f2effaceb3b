#pragma once

#include <memory>

#include "ebook/ui/ZoomPanel.h"

namespace qv::platform {
class StateButton;
}

namespace qv {
class ButtonsFactory;
class DynamicButton2;
} // namespace qv

namespace qv::ebook {

// The answer key's panel: the zoom slider, the full-screen button and Print
// (only where the device prints).
// Events (UIEvent): TAPPED with "full-screen" or "print", SCROLLED with the
// slider's position whenever it moves unless silently, SLIDER_CLICK.
class BottomPanelShort : public ZoomPanel {
public:
    BottomPanelShort(const BottomPanelConfig& config, ButtonsFactory& buttons, bool printing);
    ~BottomPanelShort() override;
    // The slider's width times the panel's scale; the buttons do not count.
    double panelWidth() const;
    const std::shared_ptr<platform::StateButton>& fullScreenButton() const { return _fullScreen; }
    const std::shared_ptr<platform::Clip>& printButton() const { return _print; }

protected:
    void init() override;

private:
    void tapped(const std::string& name);

    ButtonsFactory& _buttons;
    bool _printing;
    std::shared_ptr<platform::StateButton> _fullScreen;
    std::shared_ptr<platform::Clip> _print;
    std::shared_ptr<DynamicButton2> _printButton;
};

} // namespace qv::ebook
