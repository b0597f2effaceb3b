/*
 * Places the slider, the full-screen button and Print in a row and reports taps on the two buttons
 * through tapped(). The slider must be made first, because the other positions are worked out from
 * its right edge.
 */
#include "ebook/ui/BottomPanelShort.h"

#include <algorithm>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/SliderConfig.h"
#include "components/ui/UIEvent.h"
#include "components/ui/UIFactory.h"
#include "components/ui/ZoomSlider.h"
#include "platform/codec/Json.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"

namespace qv::ebook {

BottomPanelShort::BottomPanelShort(const BottomPanelConfig& config, ButtonsFactory& buttons, bool printing)
    : ZoomPanel(config), _buttons(buttons), _printing(printing)
{
}

BottomPanelShort::~BottomPanelShort() = default;

void BottomPanelShort::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    makeSlider();
    _fullScreen = ButtonsFactory::getButton(ButtonsKeys::FULL_SCREEN);
    _fullScreen->setName(ButtonsKeys::FULL_SCREEN);
    _fullScreen->moveTo(_slider->x() + _slider->width() + _config.gap(), 0);
    // Print is created, placed and listened to on every device, so printButton() is set after
    // init() even where the button is not added to the panel.
    auto print = _buttons.getDynamic(ButtonsKeys::PRINT);
    _print = print.asset;
    _printButton = print.button;
    _print->setName(ButtonsKeys::PRINT);
    _print->setMouseChildren(false);
    // Print stands by its centre, hence the half width. With full-screen at 200 and 40 wide, Print
    // 60 wide and a last gap of 10, x is 280 and the left edge 250.
    _print->moveTo(_fullScreen->x() + _fullScreen->width() + _print->width() / 2 + _config.lastGap(),
                   _print->height() / 2 - 13);
    addChild(_fullScreen);
    addChild(_slider);
    if (_printing)
        addChild(_print);
    _listeners.listen(*_fullScreen, platform::InputEvents::CLICK,
                      [this](platform::Event&) { tapped(ButtonsKeys::FULL_SCREEN); });
    _listeners.listen(*_print, platform::InputEvents::CLICK, [this](platform::Event&) { tapped(ButtonsKeys::PRINT); });
}

void BottomPanelShort::tapped(const std::string& name)
{
    // Taps are dropped while the panel's mouse input is off and after disposal.
    if (!mouseEnabled() || _disposed)
        return;
    send(UIEvent::TAPPED, name);
}

double BottomPanelShort::panelWidth() const { return _slider ? _slider->width() * scaleX() : 0; }

} // namespace qv::ebook
