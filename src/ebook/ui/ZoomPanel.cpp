/*
 * Wraps the zoom slider and passes its events on as the panel's own. The position lives in
 * _pending until makeSlider runs, and from then on getZoom reads the slider.
 */
#include "ebook/ui/ZoomPanel.h"

#include <algorithm>

#include "components/ui/SliderConfig.h"
#include "components/ui/UIEvent.h"
#include "components/ui/ZoomSlider.h"
#include "ebook/factories/UIFactory.h"
#include "platform/codec/Json.h"

namespace qv::ebook {

ZoomPanel::ZoomPanel(const BottomPanelConfig& config) : _config(config.clone()), _pending(config.sliderPosition()) {}

ZoomPanel::~ZoomPanel() = default;

void ZoomPanel::makeSlider()
{
    _slider = UIFactory::getZoomSlider(SliderConfig(Json{{"width", 800}}));
    // Set before the listeners are attached, so the starting position is not announced as a
    // scroll.
    _slider->setPosition(_pending, true);
    _slider->setName("zoomSlider");
    _slider->validate();
    _listeners.listen(*_slider, UIEvent::SCROLLED, [this](platform::Event&) {
        if (!_silent)
            send(UIEvent::SCROLLED, _slider->getPosition());
    });
    _listeners.listen(*_slider, UIEvent::SLIDER_CLICK, [this](platform::Event&) { send(UIEvent::SLIDER_CLICK); });
}

void ZoomPanel::send(const char* type, std::any data)
{
    if (_disposed)
        return;
    UIEvent event(type, false, false, std::move(data));
    dispatchEvent(event);
}

double ZoomPanel::getZoom() const { return _slider ? _slider->getPosition() : _pending; }

void ZoomPanel::zoom(double value, bool silent)
{
    value = std::clamp(value, 0.0, 1.0);
    // Kept even without a slider, so makeSlider later starts from it. A value of 1.4 is stored as
    // 1.
    _pending = value;
    if (!_slider)
        return;
    // Raised only around this call, so a SCROLLED sent from inside it is swallowed while later
    // drags are still announced.
    _silent = silent;
    _slider->setPosition(value, silent);
    _silent = false;
}

void ZoomPanel::dispose()
{
    if (_disposed)
        return;
    _listeners.clear();
    if (_slider)
        _slider->dispose();
    UIAbstract::dispose();
}

} // namespace qv::ebook
