/*
 * Turns presses on the arrows and the track into steps of the thumb, repeats them while the press
 * lasts, and passes the thumb's events on in the bar's name. The build is left to an axis class,
 * whose addContent has to create the parts before init goes on to use the thumb. A single timer id
 * serves both the first delay and the repeats, and -1 in it means that no press is running.
 * Handlers that send events hold a strong reference to the bar, because a listener may drop the
 * last one.
 */
#include "components/ui/ScrollBarAbstract.h"

#include <cmath>
#include <stdexcept>

#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "components/ui/UnmaskedBounds.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"

namespace qv {

using platform::InputEvents;
using platform::RunLoop;

namespace {

double clampPercent(double p)
{
    // NaN fails both comparisons below and would reach the thumb unchanged, so it is turned into 0
    // first.
    if (std::isnan(p))
        return 0;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

} // namespace

ScrollBarAbstract::ScrollBarAbstract(const ScrollBarConfig& settings) : config(settings.clone()) {}

ScrollBarAbstract::~ScrollBarAbstract()
{
    // The timer callbacks capture a bare this, so a running timer must not outlive the bar. The
    // loop itself may already be gone at shutdown.
    if (auto* loop = RunLoop::currentOrNull(); loop && timer != -1)
        loop->clearTimer(timer);
}

// Runs once. The bar starts disabled, and a target given earlier is set again because setTarget
// could only store it until the parts existed.
void ScrollBarAbstract::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    addContent();
    enable(false);
    setTarget(target);
    if (marker)
        thumb->addMarker(marker, true);
}

void ScrollBarAbstract::addContent()
{
    throw std::logic_error("ScrollBarAbstract\"addContent\" error! Implementation needed");
}

void ScrollBarAbstract::update(double)
{
    throw std::logic_error("ScrollBarAbstract\"update\" error! Implementation needed");
}

void ScrollBarAbstract::wireParts()
{
    // The literal's pointer is captured by value, so each listener sends on the type it was
    // registered for.
    for (const char* type : {UIEvent::SCROLL_START, UIEvent::DRAG, UIEvent::DRAGGED, UIEvent::SCROLLED})
        _partListeners.listen(*thumb, type, [this, type](platform::Event&) { passOn(type); });
    up->setName(ButtonsKeys::UP);
    down->setName(ButtonsKeys::DOWN);
    track->setName(ButtonsKeys::TRACK);
    for (auto* button : {up.get(), down.get(), track.get()}) {
        // Both axes use the same three names; stepHandler tells the buttons apart by this copied
        // key.
        std::string key = button->name();
        _partListeners.listen(*button, InputEvents::POINTER_DOWN, [this, key](platform::Event&) { stepHandler(key); });
    }
    timer = -1;
    // Later children lie on top: the thumb covers the track, and the arrows cover the thumb.
    addChild(trackBack);
    addChild(track);
    addChild(thumb);
    addChild(up);
    addChild(down);
}

// The thumb takes the share of the track that the area takes of the content. With a track of 160,
// an area of 200 and content of 801 less a gap of 1, the length is 160 * 200 / 800 = 40. Content
// that fits gives the full track length, which also avoids dividing by a zero content size.
void ScrollBarAbstract::measureThumb()
{
    auto t = target;
    if (!t || !thumb || config.fixedThumb())
        return;
    const bool v = isVertical();
    double area = v ? config.area().height : config.area().width;
    double trackLength = v ? trackBack->height() : trackBack->width();
    const platform::Rect size = unmaskedBounds(*t);
    double content = (v ? size.height : size.width) - config.targetGap();
    double length = content > area ? trackLength * area / content : trackLength;
    thumb->setSize(static_cast<int>(std::trunc(length)));
}

void ScrollBarAbstract::passOn(const char* type)
{
    if (!contentExceeds())
        return;
    UIEvent event(type, false, false, static_cast<IScrollBar*>(this));
    dispatchEvent(event);
}

// Remembers where the target stood, for dispose to restore, then puts the thumb back and measures
// it against the new target. Before init only the pointer is kept.
void ScrollBarAbstract::setTarget(std::shared_ptr<platform::DisplayItem> t)
{
    target = t;
    if (!_inited)
        return;
    tposition = t ? platform::Point{t->x(), t->y()} : platform::Point{};
    thumb->reset();
    update();
}

void ScrollBarAbstract::scrollTo(double percent, bool silent)
{
    if (thumb)
        thumb->setPercent(clampPercent(percent), silent);
}

double ScrollBarAbstract::getPosition() const { return thumb ? thumb->getPercent() : 0; }

void ScrollBarAbstract::reset()
{
    if (thumb)
        thumb->reset();
}

void ScrollBarAbstract::enable(bool flag)
{
    setMouseEnabled(flag);
    setMouseChildren(flag);
    if (thumb)
        thumb->setMouseEnabled(flag);
}

void ScrollBarAbstract::addMarker(std::shared_ptr<platform::DisplayItem> m, bool active)
{
    marker = m;
    if (m && !active) {
        m->setMouseEnabled(false);
        if (auto* c = dynamic_cast<platform::Container*>(m.get()))
            c->setMouseChildren(false);
    }
    // Before init the marker is only stored, and init hands it to the thumb.
    if (_inited)
        thumb->addMarker(m, active);
}

// Makes one step and, on the first call of a press, starts the hold. Repeats come back here with
// the timer already set, so they step without starting another.
void ScrollBarAbstract::stepHandler(const std::string& key)
{
    auto keep = weak_from_this().lock();
    const bool inner = config.inner();
    if (key == ButtonsKeys::UP || key == ButtonsKeys::DOWN) {
        const bool isUp = key == ButtonsKeys::UP;
        if (inner) {
            thumb->changePercent(isUp ? -upDownChange : upDownChange);
        } else {
            UIEvent nav(UIEvent::NAV_CLICK, false, false, NavClick{this, key});
            dispatchEvent(nav);
        }
    } else {
        // At the thumb's middle exactly, the step goes back.
        auto* router = platform::InputRouter::forStage(stage());
        platform::Point p = router ? globalToLocal(router->pointerPosition()) : platform::Point{};
        const bool v = isVertical();
        double middle = v ? thumb->y() + thumb->height() / 2 : thumb->x() + thumb->width() / 2;
        double at = v ? p.y : p.x;
        thumb->changePercent(at > middle ? TRACK_STEP : -TRACK_STEP);
    }
    // A listener may have disposed of the bar during the step; a timer started now would run on
    // after dispose had stopped the hold.
    if (_disposed)
        return;
    if (timer == -1) {
        _releaseListener.clear();
        // The release is awaited on the stage, since the pointer may have left the button by then.
        if (auto* s = stage())
            _releaseListener.listen(*s, InputEvents::POINTER_UP, [this](platform::Event&) { releaseHandler(); });
        // The one-shot timer replaces its own id with that of the interval, so stopHold can cancel
        // either phase. With the defaults, the first repeat steps come 400 ms after the press,
        // then every 150 ms.
        timer = RunLoop::current().setTimeout(std::llround(config.firstHold()), [this, key] {
            timer = RunLoop::current().setInterval(std::llround(config.hold()), [this, key] { stepHandler(key); });
        });
    }
    UIEvent click(UIEvent::SCROLL_CLICK, false, false, static_cast<IScrollBar*>(this));
    dispatchEvent(click);
}

void ScrollBarAbstract::stopHold()
{
    if (timer != -1)
        if (auto* loop = RunLoop::currentOrNull())
            loop->clearTimer(timer);
    timer = -1;
}

void ScrollBarAbstract::releaseHandler()
{
    auto keep = weak_from_this().lock();
    // This has to be tested before stopHold clears the timer. After a forceStop during the press,
    // the release therefore sends RELEASED without DELAYED_SCROLL.
    if (timer != -1 && contentExceeds()) {
        UIEvent delayed(UIEvent::DELAYED_SCROLL, false, false, static_cast<IScrollBar*>(this));
        dispatchEvent(delayed);
    }
    stopHold();
    _releaseListener.clear();
    UIEvent released(UIEvent::RELEASED, false, false, static_cast<IScrollBar*>(this));
    dispatchEvent(released);
}

void ScrollBarAbstract::forceStop()
{
    stopHold();
    if (thumb)
        thumb->forceStop();
}

void ScrollBarAbstract::dispose()
{
    UIAbstract::dispose();
    if (thumb)
        thumb->dispose();
    stopHold();
    _releaseListener.clear();
    enable(false);
    // Only the vertical position comes back, for either axis.
    if (auto t = target; t && _inited)
        t->setY(tposition.y);
}

} // namespace qv
