/*
 * Shows a notice by fading it in over 0.1 seconds after the delay, and hides it at once; show(2)
 * returns 2.1, the end of the fade.
 */
#include "mail/ui/NoMails.h"

#include "platform/tween/Tweener.h"

namespace qv::mail {

NoMails::NoMails(std::shared_ptr<platform::DisplayItem> clip) : _clip(std::move(clip))
{
    if (_clip)
        addChild(_clip);
    setAlpha(0);
    setVisible(false);
}

double NoMails::show(double delay)
{
    UIAbstract::show(delay);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(this);
    setAlpha(0);
    platform::TweenOptions o;
    o.ease = platform::Ease::linear;
    o.delay = delay;
    tweens.to(sharedSelf(), 0.1, {{"alpha", 1}}, o);
    return delay + 0.1;
}

double NoMails::hide(double delay)
{
    UIAbstract::hide(delay);
    // A fade still waiting or running would raise the alpha again.
    platform::Tweener::shared().killTweensOf(this);
    setAlpha(0);
    return delay;
}

} // namespace qv::mail
