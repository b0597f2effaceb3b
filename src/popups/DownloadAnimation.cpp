/*
 * Shows a download's progress on a design clip and drops a character in from above. Construction
 * fetches the clip, then init finds its parts and picks the character, which starts a frame count
 * that ends in the drop tween. Progress calls move the meter and the text independently of that. A
 * missing clip or part is tolerated, and the steps that need it are skipped.
 */
#include "popups/DownloadAnimation.h"

#include <cmath>
#include <string>

#include "platform/display/Clip.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"
#include "testing/Debug.h"

namespace qv {

using platform::Clip;

// The virtual init called here resolves to this class's version, so a subclass uses the other
// constructor and runs its own init afterwards.
DownloadAnimation::DownloadAnimation(int characterIndex) : DownloadAnimation(characterIndex, true)
{
    init();
}

DownloadAnimation::DownloadAnimation(int characterIndex, bool) : _animationIndex(characterIndex)
{
    setMouseEnabled(false);
    setMouseChildren(false);
    std::string error;
    _popup = platform::ClassLibrary::instance().createAs<Clip>("downloadAnimation", &error);
    if (!_popup) {
        Debug::msg("DownloadAnimation: design clip downloadAnimation is missing: " + error);
        return;
    }
    _popup->setMouseEnabled(false);
    _popup->setMouseChildren(false);
    addElement(_popup);
}

DownloadAnimation::~DownloadAnimation() = default;

void DownloadAnimation::init()
{
    if (!_popup)
        return;
    _percentMC = _popup->childAs<Clip>("pencilmetermc");
    _percentTxt = _popup->childAs<platform::TextBox>("pctloadedtf");
    _characterMC = _popup->childAs<Clip>("charMC");
    setCharacterByIndex(_animationIndex);
}

void DownloadAnimation::setCharacterByIndex(int index)
{
    // Clip frames start at 1, so 0 or 8 falls back to the first character.
    if (index < 1 || index > ANIMATION_COUNT)
        index = 1;
    _shownIndex = index;
    _characterEnterFrameCount = 0;
    if (!_characterMC)
        return;
    _characterMC->gotoAndStop(index);
    _counting = true;
    // Dropping the old listener first keeps a repeated call from counting each frame twice.
    _frames.clear();
    _frames.listen(*_characterMC, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { countTick(); });
}

void DownloadAnimation::countTick()
{
    // Ten frames pass untouched; the eleventh starts the drop.
    if (!_counting || ++_characterEnterFrameCount <= 10)
        return;
    _counting = false;
    _frames.clear();
    const double home = _characterMC->y();
    // Starts one character height above home: with y 300 and height 120 it falls from 180 to 300.
    _characterMC->setY(home - _characterMC->height());
    platform::TweenOptions options;
    options.ease = platform::Ease::bounceOut;
    // Held weakly, so the callback doesn't keep the clip alive.
    std::weak_ptr<Clip> weak = _characterMC;
    options.onComplete = [weak] {
        if (auto c = weak.lock())
            c->setAlpha(1);
    };
    platform::Tweener::shared().to(_characterMC, 2, {{"y", home}, {"alpha", 1}}, options);
}

void DownloadAnimation::scalePopup(platform::Point point, double ratio)
{
    if (!_popup)
        return;
    _popup->moveTo(point.x, point.y);
    _popup->setScale(ratio);
}

void DownloadAnimation::udpatePercent(double value)
{
    // Stops NaN and negative infinity; positive infinity goes on and is capped at 100.
    if (!std::isfinite(value) && !(value > 0))
        return;
    const double capped = std::min(value, 100.0);
    // The meter rounds up and the text down: 42.3 gives frame 43 and "42%", 0.5 gives frame 1 and
    // "0%".
    const double frame = std::ceil(capped);
    if (!(frame > 0))
        return;
    if (_percentMC)
        _percentMC->gotoAndStop(int(frame));
    if (_percentTxt)
        _percentTxt->setText(std::to_string(int(std::floor(capped))) + "%");
}

int DownloadAnimation::percent() const
{
    return _percentMC ? _percentMC->currentFrame() : 0;
}

} // namespace qv
