#include "ebook/ui/BottomPanelShort.h"

#include <algorithm>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/SliderConfig.h"
#include "components/ui/UIEvent.h"
#include "components/ui/UIFactory.h"
#include "components/ui/ZoomSlider.h"
#include "model/QVModel.h"
#include "platform/codec/Json.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"

namespace qv::ebook {

BottomPanelShort::BottomPanelShort(const BottomPanelConfig& config)
    : _config(config.clone()), _pending(config.sliderPosition())
{
}

BottomPanelShort::~BottomPanelShort() = default;

void BottomPanelShort::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    _slider = qv::UIFactory::getInstance().getZoomSlider(SliderConfig(Json{{"width", 800}}));
    _slider->setPosition(_pending, true);
    _slider->setName("zoomSlider");
    _fullScreen = ButtonsFactory::getInstance().getButton(ButtonsKeys::FULL_SCREEN);
    _fullScreen->setName(ButtonsKeys::FULL_SCREEN);
    _slider->validate();
    _fullScreen->moveTo(_slider->x() + _slider->width() + _config.gap(), 0);
    auto print = ButtonsFactory::getInstance().getDynamic(ButtonsKeys::PRINT);
    _print = print.asset;
    _printButton = print.button;
    _print->setName(ButtonsKeys::PRINT);
    _print->setMouseChildren(false);
    _print->moveTo(_fullScreen->x() + _fullScreen->width() + _print->width() / 2 + _config.lastGap(),
                   _print->height() / 2 - 13);
    addChild(_fullScreen);
    addChild(_slider);
    // Every device of this system prints (to a PDF when it has no printer).
    if (auto* model = QVModel::getInstance(); !model || model->isPrintingSupported())
        addChild(_print);
    _listeners.listen(*_fullScreen, platform::InputEvents::CLICK,
                      [this](platform::Event&) { tapped(ButtonsKeys::FULL_SCREEN); });
    _listeners.listen(*_print, platform::InputEvents::CLICK, [this](platform::Event&) { tapped(ButtonsKeys::PRINT); });
    _listeners.listen(*_slider, UIEvent::SCROLLED, [this](platform::Event&) {
        if (_silentMove)
            return;
        UIEvent event(UIEvent::SCROLLED, false, false, _slider->getPosition());
        dispatchEvent(event);
    });
    _listeners.listen(*_slider, UIEvent::SLIDER_CLICK, [this](platform::Event&) {
        UIEvent event(UIEvent::SLIDER_CLICK);
        dispatchEvent(event);
    });
}

void BottomPanelShort::tapped(const std::string& name)
{
    if (!mouseEnabled() || _disposed)
        return;
    UIEvent event(UIEvent::TAPPED, false, false, name);
    dispatchEvent(event);
}

double BottomPanelShort::getZoom() const { return _slider ? _slider->getPosition() : _pending; }

void BottomPanelShort::zoom(double value, bool silent)
{
    value = std::clamp(value, 0.0, 1.0);
    _pending = value;
    if (!_slider)
        return;
    _silentMove = silent;
    _slider->setPosition(value, silent);
    _silentMove = false;
}

void BottomPanelShort::reset() { zoom(_config.sliderPosition()); }

double BottomPanelShort::panelWidth() const { return _slider ? _slider->width() * scaleX() : 0; }

void BottomPanelShort::dispose()
{
    if (_disposed)
        return;
    _listeners.clear();
    if (_slider)
        _slider->dispose();
    UIAbstract::dispose();
}

} // namespace qv::ebook
