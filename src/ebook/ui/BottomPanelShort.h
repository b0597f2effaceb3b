#pragma once

#include <memory>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/BottomPanelConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class StateButton;
}

namespace qv {
class ZoomSlider;
class DynamicButton2;
} // namespace qv

namespace qv::ebook {

// The answer key's panel: the zoom slider, the full-screen button and Print.
// Events (UIEvent): TAPPED with "full-screen" or "print", SCROLLED with the
// slider's position whenever it moves unless silently, SLIDER_CLICK.
class BottomPanelShort : public UIAbstract {
public:
    explicit BottomPanelShort(const BottomPanelConfig& config);
    ~BottomPanelShort() override;
    double getZoom() const;
    void zoom(double value, bool silent = false);
    void reset();
    // The slider's width times the panel's scale; the buttons do not count.
    double panelWidth() const;
    const std::shared_ptr<ZoomSlider>& slider() const { return _slider; }
    const std::shared_ptr<platform::StateButton>& fullScreenButton() const { return _fullScreen; }
    const std::shared_ptr<platform::Clip>& printButton() const { return _print; }
    void dispose() override;

protected:
    void init() override;

private:
    void tapped(const std::string& name);

    BottomPanelConfig _config;
    std::shared_ptr<ZoomSlider> _slider;
    std::shared_ptr<platform::StateButton> _fullScreen;
    std::shared_ptr<platform::Clip> _print;
    std::shared_ptr<DynamicButton2> _printButton;
    double _pending;
    bool _silentMove = false;
    platform::ListenerScope _listeners;
};

} // namespace qv::ebook
