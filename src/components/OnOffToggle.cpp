/*
 * Flips a switch and shows its state by moving a knob and recolouring it. Pointer presses and
 * setState both end in doToggle, which changes the flag first, then the knob and colour, and last
 * sends the event, so listeners find the new state in place. A missing child clip just drops its
 * part of the picture.
 */
#include "components/OnOffToggle.h"

#include "platform/display/Clip.h"
#include "platform/input/InputEvents.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

namespace qv {

namespace {
constexpr double DISABLED_ALPHA = 0.7;
}

OnOffToggle::OnOffToggle(std::shared_ptr<platform::Clip> clip) : _asset(std::move(clip))
{
    // Without a clip no press listener is made, but the state can still be flipped from code.
    if (!_asset)
        return;
    _toggleMC = _asset->childByName("toggle");
    if (auto knob = std::dynamic_pointer_cast<platform::Container>(_toggleMC))
        _toggleColor = knob->childByName("toggleColor");
    _background = _asset->childByName("background");
    _asset->setMouseChildren(false);
    _asset->setUseHandCursor(true);
    _asset->setButtonMode(true);
    _pressListener.listen(*_asset, platform::InputEvents::POINTER_DOWN, [this](platform::Event&) { OnToggle(); });
}

OnOffToggle::~OnOffToggle()
{
    removePressListener();
}

void OnOffToggle::dye(uint32_t rgb)
{
    if (_background)
        _background->setColorTransform(platform::ColorTransform::solid(rgb));
}

void OnOffToggle::setState(bool on, bool instant, bool silent)
{
    if (on != _isOn)
        doToggle(instant, silent);
}

void OnOffToggle::OnToggle()
{
    doToggle();
}

bool OnOffToggle::isEnable() const
{
    return _asset && _asset->mouseEnabled();
}

void OnOffToggle::enable(bool flag)
{
    if (!_asset)
        return;
    _asset->setAlpha(flag ? 1 : DISABLED_ALPHA);
    _asset->setMouseEnabled(flag);
    _asset->setEnabled(flag);
    _asset->setMouseChildren(flag);
    _asset->setUseHandCursor(flag);
    _asset->setButtonMode(flag);
}

// Clearing the listener is what makes this permanent, because enable(true) restores only the look
// and pointer settings of the clip.
void OnOffToggle::lock()
{
    enable(false);
    removePressListener();
}

void OnOffToggle::removePressListener()
{
    _pressListener.clear();
}

void OnOffToggle::doToggle(bool instant, bool silent)
{
    // Always inverts: from on, the knob heads for x -3 and takes OFF_COLOR; silent holds back only
    // the event.
    const bool toOn = !_isOn;
    _isOn = toOn;
    if (_toggleMC) {
        auto& tweener = platform::Tweener::shared();
        // The knob stays where a running slide left it and goes on from there.
        tweener.killTweensOf(_toggleMC.get());
        const double targetX = toOn ? ON_X : OFF_X;
        if (instant)
            _toggleMC->setX(targetX);
        else
            tweener.to(_toggleMC, TOGGLE_ANIMATION_DURATION, {{"x", targetX}},
                       platform::TweenOptions{platform::Ease::sineIn});
    }
    if (_toggleColor)
        _toggleColor->setColorTransform(platform::ColorTransform::solid(toOn ? ON_COLOR : OFF_COLOR));
    if (!silent) {
        // A listener may drop the last owner of this switch, so a shared reference is held until
        // dispatch returns.
        auto keep = weak_from_this().lock();
        platform::Event change(CHANGE);
        dispatchEvent(change);
    }
}

void OnOffToggle::dispose()
{
    if (!_asset)
        return;
    // Taken first, so a change listener that disposes again finds nothing to do.
    auto clip = std::move(_asset);
    // doToggle inverts, so starting from off ends at on with x 34, whatever the state was before.
    _isOn = false;
    doToggle(true);
    _isOn = true;
    _pressListener.clear();
    _toggleMC.reset();
    _toggleColor.reset();
    _background.reset();
}

} // namespace qv
