/*
 * Builds a faint black backing with a spinner at its centre and fades the whole in on show; resize
 * fits both to the stage.
 */
#include "mail/ui/LoadScreen.h"

#include "mail/factories/UIFactory.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace qv::mail {

LoadScreen::LoadScreen(const UIFactory& widgets) : _widgets(widgets) {}

void LoadScreen::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    setAlpha(0);
    setVisible(false);
    _backing = std::make_shared<platform::Shape>();
    // Added before the spinner, so it lies beneath it.
    addChild(_backing);
    _spinner = _widgets.getLoadSpinner();
    if (_spinner)
        addChild(_spinner);
    if (auto* s = stage())
        resize(s->stageWidth(), s->stageHeight());
}

void LoadScreen::resize(double width, double height)
{
    // The backing exists only after init, so earlier sizes are ignored; init itself applies the
    // stage size.
    if (!_inited)
        return;
    auto& d = _backing->drawing();
    // Without the clear, each resize would add another layer: two fills of 0.1 cover 0.19.
    d.clear();
    d.beginFill(0x000000, BACKING_ALPHA);
    d.drawRect(0, 0, width, height);
    d.endFill();
    if (_spinner)
        _spinner->moveTo(width / 2, height / 2);
}

double LoadScreen::show(double delay)
{
    UIAbstract::show(delay);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    platform::TweenOptions o;
    o.ease = platform::Ease::linear;
    o.delay = delay;
    tweens.to(sharedSelf(), FADE, {{"alpha", 1}}, o);
    // The moment the fade ends: a delay of 0.5 gives 0.6.
    return delay + FADE;
}

double LoadScreen::hide(double delay)
{
    UIAbstract::hide(delay);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    platform::TweenOptions o;
    o.ease = platform::Ease::linear;
    tweens.to(sharedSelf(), FADE, {{"alpha", 1}}, o);
    return delay + FADE;
}

} // namespace qv::mail
