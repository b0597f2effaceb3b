#pragma once

#include <any>
#include <memory>

#include "components/ui/UIAbstract.h"
#include "ebook/vo/BottomPanelConfig.h"
#include "platform/events/ListenerScope.h"

namespace qv {
class ZoomSlider;
}

namespace qv::ebook {

// What both bottom panels share: the 800-wide zoom slider, set silently from
// code or announced as SCROLLED with its position, and its SLIDER_CLICK.
class ZoomPanel : public UIAbstract {
public:
    double getZoom() const;
    // Kept within 0 to 1; a silent move announces nothing.
    void zoom(double value, bool silent = false);
    void reset() { zoom(_config.sliderPosition()); }
    const std::shared_ptr<ZoomSlider>& slider() const { return _slider; }
    void dispose() override;

protected:
    explicit ZoomPanel(const BottomPanelConfig& config);
    ~ZoomPanel() override;
    // Makes the slider at the settings' position, built, and relays its events.
    void makeSlider();
    void send(const char* type, std::any data = {});

    BottomPanelConfig _config;
    std::shared_ptr<ZoomSlider> _slider;
    platform::ListenerScope _listeners;

private:
    double _pending;
    bool _silent = false;
};

} // namespace qv::ebook
