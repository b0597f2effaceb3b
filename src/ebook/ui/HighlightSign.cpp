/*
 * Pops a sign in by fading and growing it, and takes it away by shrinking and fading it. show()
 * and hide() each stop the other's tweens and flip _showed, which the callbacks check before they
 * change visibility.
 */
#include "ebook/ui/HighlightSign.h"

#include "platform/tween/Tweener.h"

namespace qv::ebook {

// The sign starts invisible at scale 0 and takes no mouse input at any time, as show() does not
// turn it on.
HighlightSign::HighlightSign(std::shared_ptr<platform::DisplayItem> design) : UIBasic(std::move(design))
{
    setVisible(false);
    setAlpha(0);
    setScale(0);
    setMouseEnabled(false);
    setMouseChildren(false);
}

HighlightSign::~HighlightSign() = default;

double HighlightSign::show(double delay)
{
    // A repeated call leaves the running animation alone. The result is the given delay, without
    // the time of the animation.
    if (_showed || _disposed)
        return delay;
    validate();
    _showed = true;
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    auto self = std::static_pointer_cast<platform::TweenTarget>(sharedSelf());
    std::weak_ptr<HighlightSign> weak = std::static_pointer_cast<HighlightSign>(sharedSelf());
    tweens.fromTo(self, FADE_IN_TIME, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = platform::Ease::linear, .delay = delay, .onStart = [weak] {
                       if (auto s = weak.lock(); s && s->_showed)
                           s->setVisible(true);
                   }});
    // backOut overshoots, so the sign grows slightly past full size before it settles at 1.
    tweens.fromTo(self, GROW_TIME, {{"scaleX", 0}, {"scaleY", 0}}, {{"scaleX", 1}, {"scaleY", 1}},
                  {.ease = platform::Ease::backOut, .delay = delay});
    return delay;
}

double HighlightSign::hide(double delay)
{
    if (!_showed)
        return delay;
    _showed = false;
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    auto self = std::static_pointer_cast<platform::TweenTarget>(sharedSelf());
    std::weak_ptr<HighlightSign> weak = std::static_pointer_cast<HighlightSign>(sharedSelf());
    tweens.to(self, SHRINK_TIME, {{"scaleX", 0}, {"scaleY", 0}}, {.ease = platform::Ease::backIn, .delay = delay});
    // The fade starts FADE_OUT_AT after the shrink does, and its end hides the sign unless show()
    // has been called again.
    tweens.to(self, FADE_OUT_TIME, {{"alpha", 0}},
              {.ease = platform::Ease::linear, .delay = delay + FADE_OUT_AT, .onComplete = [weak] {
                   if (auto s = weak.lock(); s && !s->_showed)
                       s->setVisible(false);
               }});
    return delay;
}

void HighlightSign::dispose()
{
    if (_disposed)
        return;
    // Tweens are stopped before the base is disposed, so none goes on changing a disposed sign.
    platform::Tweener::shared().killTweensOf(this);
    _showed = false;
    UIBasic::dispose();
}

} // namespace qv::ebook
