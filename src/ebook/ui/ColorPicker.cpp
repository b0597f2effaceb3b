/*
 * Replaces the placeholders of a design clip with working buttons and fades the resulting palette
 * in and out. init() builds the swatches and the trash button, and each click goes through
 * tapped(), which sends the colour or the trash string. show() and hide() share the _open flag
 * with the tween callbacks, so a callback that arrives after the state has changed back does
 * nothing to visibility or touches when it finishes.
 */
#include "ebook/ui/ColorPicker.h"

#include <string>

#include "components/factories/ButtonsFactory.h"
#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Container.h"
#include "platform/display/StateButton.h"
#include "platform/input/InputEvents.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

namespace {
constexpr uint32_t SPARE = 0xFFFFFF;
constexpr double SWATCH = 32;

// Puts the button where the placeholder stood, in its place among the base's children.
void replace(platform::Container& base, const std::shared_ptr<platform::DisplayItem>& placeholder,
             const std::shared_ptr<platform::StateButton>& button, const std::string& name)
{
    button->setName(name);
    // Without a placeholder the button goes to the origin, on top of the base's other children.
    if (!placeholder) {
        button->moveTo(0, 0);
        base.addChild(button);
        return;
    }
    button->moveTo(placeholder->x(), placeholder->y());
    // The index must be read before the placeholder is removed; the button then takes the same
    // place in the drawing order.
    const int index = base.childIndex(placeholder.get());
    base.removeChild(placeholder.get());
    base.addChildAt(button, index);
}
} // namespace

ColorPicker::ColorPicker(std::vector<uint32_t> colors, std::shared_ptr<platform::Container> base)
    : _colors(std::move(colors)), _base(std::move(base))
{
    // The picker starts hidden, transparent and deaf to touches, the state from which show()
    // brings it in.
    setVisible(false);
    setAlpha(0);
    touches(false);
}

ColorPicker::~ColorPicker() = default;

void ColorPicker::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    if (!_base)
        _base = platform::ClassLibrary::instance().createAs<platform::Container>("ebook4_color_picker");
    if (!_base)
        _base = std::make_shared<platform::Container>();
    // The loop ends at the first missing number, so the placeholders must be numbered without
    // gaps. With 3 colours and 5 placeholders, color3 and color4 become white; colours beyond the
    // last placeholder get no button.
    for (size_t i = 0;; ++i) {
        const auto name = "color" + std::to_string(i);
        auto placeholder = _base->childByName(name);
        if (!placeholder)
            break;
        const uint32_t color = i < _colors.size() ? _colors[i] : SPARE;
        auto button = ButtonsFactory::getButton(ButtonsKeys::COLOR_ITEM, SWATCH, SWATCH, color);
        replace(*_base, placeholder, button, name);
        _colorOf[button.get()] = color;
        _buttons.push_back(button);
        _listeners.listen(*button, platform::InputEvents::CLICK, [this, color](platform::Event&) { tapped(color); });
    }
    _trash = ButtonsFactory::getButton(ButtonsKeys::COLOR_TRASH);
    replace(*_base, _base->childByName("trash"), _trash, "trash");
    _listeners.listen(*_trash, platform::InputEvents::CLICK,
                      [this](platform::Event&) { tapped(std::string(TRASH)); });
    addChild(_base);
}

void ColorPicker::touches(bool on)
{
    setMouseEnabled(on);
    setMouseChildren(on);
}

void ColorPicker::tapped(std::any data)
{
    // _open turns false as soon as hide() is called, so a click during the fade-out sends nothing.
    if (!_open)
        return;
    UIEvent event(UIEvent::TAPPED, false, false, std::move(data));
    dispatchEvent(event);
}

double ColorPicker::show(double delay)
{
    if (_open || _disposed)
        return delay + SHOW_TIME;
    // Validated first, because the slide distance below depends on the height.
    validate();
    _open = true;
    _showed = true;
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    const double rest = y();
    auto self = std::static_pointer_cast<platform::TweenTarget>(sharedSelf());
    std::weak_ptr<ColorPicker> weak = std::static_pointer_cast<ColorPicker>(sharedSelf());
    // With a height of 100 and a resting y of 400, the slide runs from 420 to 400.
    tweens.fromTo(self, SHOW_TIME, {{"y", rest + height() / 5}}, {{"y", rest}},
                  {.ease = platform::Ease::cubicOut, .delay = delay, .onStart = [weak] {
                       if (auto p = weak.lock())
                           p->setVisible(true);
                   }});
    tweens.fromTo(self, SHOW_TIME, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = platform::Ease::linear, .delay = delay, .onComplete = [weak] {
                       // Touches are accepted only at the end of the fade, and only if the picker
                       // is still open.
                       if (auto p = weak.lock(); p && p->_open)
                           p->touches(true);
                   }});
    return delay + SHOW_TIME;
}

double ColorPicker::hide(double delay)
{
    if (!_open)
        return delay + HIDE_TIME;
    _open = false;
    _showed = false;
    touches(false);
    auto& tweens = platform::Tweener::shared();
    // Only the fade is stopped; a slide still under way runs on to its resting place.
    tweens.killTweensOf(this, {"alpha"});
    std::weak_ptr<ColorPicker> weak = std::static_pointer_cast<ColorPicker>(sharedSelf());
    tweens.to(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), HIDE_TIME, {{"alpha", 0}},
              {.ease = platform::Ease::linear, .delay = delay, .onComplete = [weak] {
                   // A picker opened again in the meantime must stay visible.
                   if (auto p = weak.lock(); p && !p->_open)
                       p->setVisible(false);
               }});
    return delay + HIDE_TIME;
}

void ColorPicker::dispose()
{
    if (_disposed)
        return;
    platform::Tweener::shared().killTweensOf(this);
    _listeners.clear();
    _open = false;
    UIAbstract::dispose();
}

} // namespace qv::ebook
