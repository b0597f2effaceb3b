/*
 * Holds the show, close and placing steps of a tutorial and keeps its dimmed layer in line with
 * them. hide sends CLOSED at once but leaves the hiding to a timer, which acts only if _generation
 * is still the number it was started with.
 */
#include "ebook/ui/TutorialOverlay.h"

#include <algorithm>

#include "components/ui/UIEvent.h"
#include "ebook/ui/HoledBack.h"
#include "platform/tween/Tweener.h"
#include "utils/Later.h"

namespace qv::ebook {

TutorialOverlay::TutorialOverlay(std::string key, double width, double height, std::vector<std::string> texts)
    : _key(std::move(key)), _width(width), _height(height), _texts(std::move(texts))
{
    setVisible(false);
    setMouseChildren(false);
}

TutorialOverlay::~TutorialOverlay()
{
    // Ended first, so that steps timed on this token do not run on a destroyed overlay.
    _life.end();
    if (_back)
        platform::Tweener::shared().killTweensOf(_back.get());
}

// Rounds to the nearest millisecond and lifts negative times to zero: 0.0016 gives 2, and -1 gives
// 0.
int64_t TutorialOverlay::ms(double seconds) { return static_cast<int64_t>(std::max(0.0, seconds) * 1000 + 0.5); }

void TutorialOverlay::fadeBackIn(double delay, double duration)
{
    setVisible(true);
    if (_back)
        _back->hold(true);
    setMouseChildren(true);
    auto& tweens = platform::Tweener::shared();
    tweens.killTweensOf(_back.get());
    tweens.fromTo(std::static_pointer_cast<platform::TweenTarget>(_back), duration, {{"alpha", 0}}, {{"alpha", 1}},
                  {.ease = platform::Ease::linear, .delay = delay});
}

double TutorialOverlay::hide(double delay)
{
    // If two calls take numbers 5 and 6, the timer of 5 finds 6 and does nothing.
    const int generation = ++_generation;
    // No second close from a tap while it goes.
    setMouseChildren(false);
    later(_life, ms(delay), [this, generation] {
        if (generation == _generation) {
            setVisible(false);
            if (_back)
                _back->hold(false);
        }
    });
    UIEvent closed(UIEvent::CLOSED, false, false, _key);
    dispatchEvent(closed);
    return delay;
}

void TutorialOverlay::resize(double x, double y, double stageWidth, double stageHeight, double scale)
{
    // Written as a negation so that NaN is refused too, along with zero and negative scales.
    if (!(scale > 0))
        return;
    setScale(scale);
    moveTo(x, y);
    if (_back) {
        _back->hold(visible());
        _back->resize(x, y, stageWidth, stageHeight, scale);
    }
}

void TutorialOverlay::dispose()
{
    if (_disposed)
        return;
    // Makes a hide step that is still waiting do nothing.
    ++_generation;
    _listeners.clear();
    if (_back)
        _back->dispose();
    UIAbstract::dispose();
}

} // namespace qv::ebook
