/*
 * Draws a bubble whose back stretches to fit its label, and fades it out after a time without
 * changes. A new label leads to redraw(), which sizes the back, places the label, shows the bubble
 * and restarts the idle countdown that ends in hide(). _shown holds the direction of the last
 * fade, so a repeated show() or hide() starts no second one. The countdown holds a bare pointer to
 * the bubble, so it has to be cleared before the bubble goes.
 */
#include "ebook/ui/InfoBubble.h"

#include <algorithm>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/display/Container.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/text/TextBox.h"
#include "platform/tween/Tweener.h"

namespace qv::ebook {

using platform::Tweener;

int InfoBubble::_counter = 0;

// Starts transparent, so the first show() has something to fade in from, and deaf to the mouse, so
// it does not catch clicks meant for what lies beneath.
InfoBubble::InfoBubble(const InfoBubbleConfig& config) : _id(_counter++), _config(config.clone())
{
    setMouseEnabled(false);
    setMouseChildren(false);
    setAlpha(0);
}

InfoBubble::~InfoBubble()
{
    // The bubble may outlive the run loop, hence the check for one before the timer is cleared.
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _idleTimer)
        loop->clearTimer(_idleTimer);
}

void InfoBubble::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    auto& classes = platform::ClassLibrary::instance();
    _back = classes.createAs<platform::Container>("ebook4_info_bubble");
    _labelClip = classes.createAs<platform::Container>("ebook4_info_bubble_label");
    if (!_back)
        _back = std::make_shared<platform::Container>();
    if (!_labelClip)
        _labelClip = std::make_shared<platform::Container>();
    _txt = _labelClip->childAs<platform::TextBox>("txt");
    if (_txt)
        _txt->setAutoSize(platform::AutoSize::Left);
    addChild(_back);
    addChild(_labelClip);
    // Applies the offset to a position given before init(). With an offset of 5, an x of 100
    // becomes 110, as move() adds it twice.
    move(x(), y());
    redraw();
}

void InfoBubble::setLabel(const std::string& value)
{
    _label = value;
    if (_inited && !_disposed)
        redraw();
}

double InfoBubble::backWidth() const { return _back ? _back->width() : 0; }

void InfoBubble::redraw()
{
    // The label is set on every move of the strip; the same text again would
    // lay the box out and draw it anew.
    if (_txt && _txt->text() != _label)
        _txt->setText(_label);
    auto left = _back->childByName("left");
    auto center = _back->childByName("center");
    auto right = _back->childByName("right");
    const double labelWidth = _labelClip->width();
    if (left && center && right) {
        // The centre's width at scale 1, measured without stretching it back
        // and forth: that would mark the bubble changed every frame.
        double centerNatural;
        if (center->rotation() == 0) {
            const platform::Matrix m = center->matrix();
            centerNatural = center->boundsAfter({1, 0, 0, m.d, m.tx, m.ty}).width;
        } else {
            // For a rotated centre the width is measured by really setting the scale to 1; the
            // width set further down stretches it again.
            center->setScaleX(1);
            centerNatural = center->width();
        }
        // Negative settings mean unset. With a natural width of 60, a label of 80 and a label
        // offset of 10, the width is max(80 + 20, 60) = 100. A fixed width of 120.5 gives 120
        // whatever the label's length.
        const double natural = left->width() + centerNatural + right->width();
        const double smallest = _config.minWidth() >= 0 ? _config.minWidth() : natural;
        const double width = _config.fixedWidth() >= 0
                                 ? std::floor(_config.fixedWidth())
                                 : std::floor(std::max(labelWidth + 2 * _config.labelOffset().x, std::floor(smallest)));
        // The end pieces keep their widths and the centre takes the rest: at a width of 100 with
        // ends of 15, the right one goes to 85 and the centre runs 70 from 15. It is held at 0
        // when the ends leave no room.
        right->setX(width - right->width());
        center->setX(left->x() + left->width());
        center->setWidth(std::max(0.0, right->x() - center->x()));
    }
    // Puts the bottom right corner of the back at the anchor, so it must follow the stretching.
    _back->moveTo(-_back->width(), -_back->height());
    // At a fixed width the label is centred, counting the right end as wide as the left: ends of
    // 15, a centre of 90 and a label of 40 put it 40 from the back's edge.
    if (_config.fixedWidth() >= 0 && left && center) {
        _labelClip->setX(_back->x() + (2 * left->width() + center->width() - labelWidth) / 2);
    } else {
        _labelClip->setX(_back->x() + _config.labelOffset().x);
    }
    _labelClip->setY(_back->y() + _config.labelOffset().y);
    show();
    restartIdle();
}

void InfoBubble::fade(double to, double time, double delay)
{
    // A fade still running would go on changing the alpha against the new one.
    Tweener::shared().killTweensOf(this, {"alpha"});
    if (time <= 0 && delay <= 0) {
        setAlpha(to);
        return;
    }
    Tweener::shared().to(std::static_pointer_cast<platform::TweenTarget>(sharedSelf()), std::max(0.0, time),
                         {{"alpha", to}}, {.ease = platform::Ease::linear, .delay = delay});
}

double InfoBubble::show(double delay)
{
    if (_shown)
        return delay;
    _shown = true;
    fade(1, _config.showTime(), delay);
    return delay + _config.showTime();
}

double InfoBubble::hide(double delay)
{
    if (!_shown)
        return delay;
    _shown = false;
    fade(0, _config.hideTime(), delay);
    return delay + _config.hideTime();
}

void InfoBubble::setBubbleX(double value)
{
    setX(value + _config.offset().x);
    restartIdle();
}

void InfoBubble::setBubbleY(double value)
{
    setY(value + _config.offset().y);
    restartIdle();
}

void InfoBubble::move(double x, double y)
{
    setBubbleX(x + _config.offset().x);
    setBubbleY(y + _config.offset().y);
}

// Each call replaces the running countdown, so the bubble hides only after a full spell without a
// new label or position. The setting is in seconds, 1.5 becoming 1500 ms; 0 or less means it never
// hides by itself.
void InfoBubble::restartIdle()
{
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop || _config.idle() <= 0)
        return;
    if (_idleTimer)
        loop->clearTimer(_idleTimer);
    _idleTimer = loop->setTimeout(std::llround(_config.idle() * 1000), [this] {
        // The timer has fired, so its id is forgotten before anything can try to clear it.
        _idleTimer = 0;
        hide();
    });
}

void InfoBubble::reset()
{
    if (auto* loop = platform::RunLoop::currentOrNull(); loop && _idleTimer)
        loop->clearTimer(_idleTimer);
    _idleTimer = 0;
    // The tweens must stop before the alpha is set, or a running fade would overwrite the 0.
    Tweener::shared().killTweensOf(this);
    setAlpha(0);
}

void InfoBubble::dispose()
{
    if (_disposed)
        return;
    reset();
    UIAbstract::dispose();
}

} // namespace qv::ebook
