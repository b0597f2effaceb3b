/*
 * Lays out the search field, the paging buttons, the slider and the full-screen button in one row
 * and turns their input into the panel's own events. init() creates the children, sizes and places
 * them from left to right, and only then listens for clicks, which pass through tapped(). The
 * _paging flag decides whether the two hit buttons get through there.
 */
#include "ebook/ui/BottomPanel.h"

#include <algorithm>

#include "components/dynamicButton/DynamicButton2.h"
#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/SliderConfig.h"
#include "components/ui/UIEvent.h"
#include "components/ui/ZoomSlider.h"
#include "ebook/factories/DataFactory.h"
#include "ebook/factories/UIFactory.h"
#include "ebook/ui/InputFrame.h"
#include "platform/codec/Json.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"

namespace qv::ebook {

BottomPanel::BottomPanel(const BottomPanelConfig& config, ButtonsFactory& buttons) : ZoomPanel(config), _buttons(buttons)
{
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    makeSlider();
    _search = UIFactory::getInputFrame(DataFactory::getInputConfig());
    _search->setName("searchField");
    _listeners.listen(*_search, UIEvent::CANCELLED, [this](platform::Event&) { send(UIEvent::CANCELLED); });
    _listeners.listen(*_search, UIEvent::TAPPED, [this](platform::Event& e) {
        // The event may carry no text; the search is then sent with an empty string.
        const auto* text = static_cast<UIEvent&>(e).dataAs<std::string>();
        send(UIEvent::SEARCH, text ? *text : std::string());
    });
    // The field is validated before its width and height are read for the layout below.
    _search->validate();
    auto rewind = _buttons.getDynamic(ButtonsKeys::REWIND);
    auto forward = _buttons.getDynamic(ButtonsKeys::FORWARD);
    _rewind = rewind.asset;
    _rewindButton = rewind.button;
    _forward = forward.asset;
    _forwardButton = forward.button;
    _fullScreen = ButtonsFactory::getButton(ButtonsKeys::FULL_SCREEN);
    _rewind->setName(ButtonsKeys::REWIND);
    _forward->setName(ButtonsKeys::FORWARD);
    _fullScreen->setName(ButtonsKeys::FULL_SCREEN);
    // Paging starts off, even if it was switched on before init().
    enablePaging(false);
    const double gap = _config.gap();
    _search->moveTo(0, 0);
    // The hit buttons' clips stand by their centres.
    const double middle = _search->height() / 2;
    // With a field 300 wide, a gap of 10 and buttons 40 wide, rewind's centre is at 330 and
    // forward's at 380, which leaves 10 between them. The slider stands by its left edge, at 380 +
    // 20 + 10 = 410.
    _rewind->moveTo(_search->width() + gap + _rewind->width() / 2, middle);
    _forward->moveTo(_rewind->x() + _rewind->width() + gap, middle);
    _slider->moveTo(_forward->x() + _forward->width() / 2 + gap, 0);
    _fullScreen->moveTo(_slider->x() + _slider->width() + gap, 0);
    addChild(_search);
    addChild(_rewind);
    addChild(_forward);
    addChild(_fullScreen);
    addChild(_slider);
    _listeners.listen(*_rewind, platform::InputEvents::CLICK, [this](platform::Event&) { tapped(ButtonsKeys::REWIND); });
    _listeners.listen(*_forward, platform::InputEvents::CLICK,
                      [this](platform::Event&) { tapped(ButtonsKeys::FORWARD); });
    _listeners.listen(*_fullScreen, platform::InputEvents::CLICK,
                      [this](platform::Event&) { tapped(ButtonsKeys::FULL_SCREEN); });
}

void BottomPanel::tapped(const std::string& key)
{
    // The hit buttons take no taps while paging is off.
    if (key != ButtonsKeys::FULL_SCREEN && !_paging)
        return;
    send(UIEvent::TAPPED, key);
}

// Sets the flag that tapped() checks, the buttons' enabled state and the clips' mouse input
// together, so that they agree. The null tests allow a call before init().
void BottomPanel::enablePaging(bool on)
{
    _paging = on;
    for (const auto& button : {_rewindButton, _forwardButton})
        if (button)
            button->enable(on);
    for (const auto& clip : {_rewind, _forward})
        if (clip)
            clip->setMouseEnabled(on);
}

void BottomPanel::updateSearch(const std::string& request, const std::string& counter)
{
    // Before init() there is no field, and the request is dropped rather than kept for later.
    if (!_search)
        return;
    _search->setLabel(request);
    _search->setNum(counter);
}

} // namespace qv::ebook
