/*
 * Moves and zooms a content item behind a view in answer to drags, wheel turns, pinches and keys.
 * turnOn subscribes to the stage; a press then adds short-lived listeners that follow the pointer
 * until the release, which throws the content on with the speed of its last moves. Wheel and key
 * steps go through changePosition, and zooms go through doZoom, which uses changePosition to bring
 * the content back within its limits. getWorkArea supplies those limits to all these paths,
 * measured afresh from the current content size. Each frame eFr turns the position into the
 * fractions that getPercent returns.
 */
#include "components/ui/ContentScroller.h"

#include <algorithm>
#include <cmath>

#include "components/ui/Align.h"
#include "components/ui/Directions.h"
#include "components/ui/EBookUtils.h"
#include "components/ui/IScrollContent.h"
#include "components/ui/Positions.h"
#include "components/ui/UIEvent.h"
#include "components/ui/UnmaskedBounds.h"
#include "platform/core/RunLoop.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/input/KeyEvent.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/ZoomEvent.h"
#include "platform/tween/Tweener.h"

namespace qv {

using platform::DisplayEvents;
using platform::InputEvents;
using platform::KeyCodes;
using platform::Point;
using platform::RunLoop;
using platform::Tweener;

namespace {

int64_t nowMs() { return RunLoop::current().now(); }

// Limits may come the wrong way round when the gap is wider than the overhang.
double between(double v, double a, double b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

} // namespace

ContentScroller::ContentScroller(std::shared_ptr<ContentScrollerConfig> settings, bool autoStart)
    : config(std::move(settings))
{
    // turnOn may run inside the constructor because its listeners capture plain this;
    // weak_from_this is still empty at this point and is read only when an event arrives.
    if (autoStart)
        turnOn();
}

ContentScroller::~ContentScroller() = default;

// A direction that is neither VERTICAL nor HORIZONTAL passes both tests, so both axes move.
bool ContentScroller::movesX() const { return config->direction() != Directions::VERTICAL; }
bool ContentScroller::movesY() const { return config->direction() != Directions::HORIZONTAL; }

double ContentScroller::targetWidth() const { return unmaskedBounds(*config->target()).width; }
double ContentScroller::targetHeight() const { return unmaskedBounds(*config->target()).height; }

bool ContentScroller::taller() const { return targetHeight() > config->view()->height(); }
bool ContentScroller::wider() const { return targetWidth() > config->view()->width(); }

bool ContentScroller::exceeds() const
{
    const std::string d = config->direction();
    if (d == Directions::VERTICAL)
        return taller();
    if (d == Directions::HORIZONTAL)
        return wider();
    return taller() || wider();
}

void ContentScroller::turnOn()
{
    auto* stage = config->stage();
    // Without a stage the scroller stays off and turned stays false, so turnOn can be called again
    // once there is one.
    if (turned || !stage)
        return;
    turned = true;
    if (auto* router = platform::InputRouter::forStage(stage))
        router->setMultitouchMode(platform::MultitouchMode::Gesture);
    _onListeners.listen(*stage, InputEvents::ZOOM, [this](platform::Event& e) {
        if (auto* zoomEvent = dynamic_cast<platform::ZoomEvent*>(&e))
            zoomHandler(*zoomEvent);
    });
    // A press is validated here, before mDown; the wheel and zoom handlers validate for
    // themselves, and keys have no pointer to test.
    _onListeners.listen(*stage, InputEvents::POINTER_DOWN, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e); p && validateAction(e, p->stagePoint()))
            mDown(*p);
    });
    _onListeners.listen(*stage, DisplayEvents::ENTER_FRAME, [this](platform::Event&) { eFr(); });
    _onListeners.listen(*stage, InputEvents::WHEEL, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e))
            mWheel(*p);
    });
    _onListeners.listen(*stage, InputEvents::KEY_DOWN, [this](platform::Event& e) {
        if (auto* k = dynamic_cast<platform::KeyEvent*>(&e))
            kDown(*k);
    });
}

void ContentScroller::turnOff()
{
    if (!turned)
        return;
    // Running tweens are stopped first, so that a throw does not go on moving the content after
    // the listeners are gone.
    resetAnimations();
    turned = false;
    _onListeners.clear();
    _releaseListener.clear();
    _followListeners.clear();
}

void ContentScroller::dispose()
{
    // turnOff has to come before the config is disposed, since it reads the target from it to stop
    // the tweens.
    turnOff();
    config->dispose();
}

void ContentScroller::resetAnimations()
{
    if (const auto& t = config->target())
        Tweener::shared().killTweensOf(t.get());
}

void ContentScroller::setStageRate(double fps) const
{
    auto& loop = RunLoop::current();
    // Setting the rate restarts the frame grid, so an equal rate is left alone.
    if (loop.frameRate() != fps)
        loop.setFrameRate(fps);
}

Point ContentScroller::getInitPosition() const
{
    const auto& v = *config->view();
    const double g = config->gap();
    if (config->align() == Align::TOP_CENTER)
        return {(v.width() - targetWidth()) / 2, v.y() - g}; // the view's x is not added
    return {v.x() - g, v.y() - g};
}

// The position range that keeps the content over the view, with the gap left at either end. With a
// view at x 0 and 800 wide, content 1200 wide and a gap of 10, x runs from -390 to -10. Content
// only 805 wide gives 5 to -10, minimum above maximum, so callers can't assume the order.
Border ContentScroller::getWorkArea() const
{
    const auto& v = *config->view();
    const double g = config->gap();
    const Point start = getInitPosition();
    Border b;
    if (wider())
        b.setXTo(v.x() + v.width() - targetWidth() + g, v.x() - g);
    else
        b.setXTo(start.x);
    if (taller())
        b.setYTo(v.y() + v.height() - targetHeight() + g, v.y() - g);
    else
        b.setYTo(start.y);
    return b;
}

Point ContentScroller::getViewCenter() const
{
    const auto& v = *config->view();
    return {v.x() + v.width() / 4, v.y() + v.height() / 4};
}

void ContentScroller::eFr()
{
    const auto& v = config->view();
    const auto& t = config->target();
    if (!v || !t)
        return;
    const double g = config->gap();
    auto fraction = [](double pos, double lo, double hi) {
        // 0 at the start of the content and 1 at its end. With limits of -390 and -10, a y of -200
        // gives 1 - 190 / 380 = 0.5. Positions pulled beyond a limit are clamped below.
        double f = 1 - (pos - lo) / (hi - lo);
        // An empty range (hi equal to lo) has nowhere to go: it reads as the start.
        if (std::isnan(f))
            return 0.0;
        return std::clamp(f, 0.0, 1.0);
    };
    // Measured once: a long content costs a walk of all its items.
    const platform::Rect target = unmaskedBounds(*t);
    percent.y = fraction(t->y(), v->y() + v->height() - target.height + g, v->y() - g);
    percent.x = fraction(t->x(), v->x() + v->width() - target.width + g, v->x() - g);
}

double ContentScroller::getPercent(const std::string& direction) const
{
    // Any direction but VERTICAL reads the horizontal fraction.
    return direction == Directions::VERTICAL ? percent.y : percent.x;
}

double ContentScroller::getYByPercent(double p) const
{
    const auto& v = *config->view();
    const double g = config->gap();
    double lo = v.y() + v.height() - targetHeight() + g;
    double hi = v.y() - g;
    return -(hi - p * (hi - lo));
}

// The inverse of zoom(): in a range of 1 to 3, a scale of 1.5 gives 0.25.
double ContentScroller::getZoom() const
{
    const auto& s = config->scale();
    return (config->target()->scaleX() - s.min()) / (s.max() - s.min());
}

Point ContentScroller::pointerInView(Point stagePoint) const { return config->view()->globalToLocal(stagePoint); }

bool ContentScroller::validateAction(const platform::Event& event, Point stagePoint) const
{
    const auto& v = config->view();
    const auto& t = config->target();
    if (!turned || !v || !t || !v->hitTestPoint(stagePoint, true))
        return false;
    if (config->weakHitCheck())
        return true;
    // Strict: a press on an interactive child of the content does not drag.
    const auto* under = event.target();
    return under == t.get() || under == v.get();
}

void ContentScroller::mDown(platform::PointerEvent& event)
{
    // Event listeners and config handlers may drop the last outside reference to this scroller, so
    // keep holds it until the method returns. The other handlers do the same.
    auto keep = weak_from_this().lock();
    auto& t = *config->target();
    resetAnimations();
    dragging = true;
    // The content position and the pointer at the press are the fixed origin from which mMove
    // works out each new position.
    curPos = {t.x(), t.y()};
    mousePos = pointerInView(event.stagePoint());
    wasScrolled = false;
    scrollWatch = {};
    const int64_t now = nowMs();
    // Both records start at the press, so a release without a move finds equal positions and a
    // velocity of 0.
    dt = {now, t.x(), t.y(), now, t.x(), t.y()};
    gestureUsed = false;

    UIEvent start(UIEvent::SCROLL_START);
    dispatchEvent(start);
    setStageRate(config->dragFPS());

    auto* stage = config->stage();
    // A SCROLL_START listener may have turned the scroller off, in which case no follow listeners
    // may be added.
    if (!stage || !turned)
        return;
    // A new press takes over from one not yet released.
    _releaseListener.clear();
    _followListeners.clear();
    _releaseListener.listen(*stage, InputEvents::POINTER_UP, [this](platform::Event&) { mUp(); });
    _followListeners.listen(*stage, DisplayEvents::ENTER_FRAME, [this](platform::Event&) { rmMove(); });
    _followListeners.listen(*stage, InputEvents::POINTER_MOVE, [this](platform::Event& e) {
        if (auto* p = dynamic_cast<platform::PointerEvent*>(&e))
            mMove(*p);
    });
}

// Runs on each frame while the press is followed, whether or not the pointer has moved.
void ContentScroller::rmMove()
{
    UIEvent drag(UIEvent::DRAG);
    dispatchEvent(drag);
}

void ContentScroller::mMove(platform::PointerEvent& event)
{
    // A pinch has taken over this press: following ends, while the release listener stays so that
    // mUp can clear the flag.
    if (gestureUsed) {
        _followListeners.clear();
        return;
    }
    auto keep = weak_from_this().lock();
    auto& t = *config->target();
    const Point pointer = pointerInView(event.stagePoint());
    // Reckoned from the press rather than from the last position, so the damping and truncation
    // below do not add up from move to move.
    Point p{curPos.x + pointer.x - mousePos.x, curPos.y + pointer.y - mousePos.y};
    const Border b = getWorkArea();
    const double edge = config->edgeLimit();
    const auto& edgeHandler = config->edgeHandler();

    // Beyond a limit the content follows half the pointer, and at most edgeLimit.
    auto damp = [edge](double& v, double lo, double hi, bool exceeds) -> int {
        if (v > hi) {
            // With a limit of -10 and an edge of 20, a wanted 50 is halved to 20, which is 30
            // beyond the limit, so it becomes 10.
            v = (v + hi) / 2;
            if (v - hi > edge)
                v = hi + edge;
            return 1;
        }
        if (v < lo && exceeds) {
            v = (v + lo) / 2;
            if (lo - v > edge)
                v = lo - edge;
            return -1;
        }
        // Content that fits has lo equal to hi, and the branch above skips it; here it is damped
        // the same way when pulled below its pinned position.
        if (v < hi && !exceeds) {
            v = (v + hi) / 2;
            if (lo - v > edge)
                v = lo - edge;
            return -1;
        }
        return 0;
    };
    // The edge handler is told before the test for content that fits, so it also hears of pulls
    // that then move nothing.
    if (movesY()) {
        if (int side = damp(p.y, b.minY(), b.maxY(), taller()); side && edgeHandler)
            edgeHandler(side > 0 ? Positions::TOP : Positions::BOTTOM);
    }
    if (movesX()) {
        if (int side = damp(p.x, b.minX(), b.maxX(), wider()); side && edgeHandler)
            edgeHandler(side > 0 ? Positions::LEFT : Positions::RIGHT);
    }
    if (!config->alwaysScroll() && !exceeds())
        return;

    // Keeps the last two samples, each taken before its move is applied. The older one lets mUp
    // measure across the last two moves instead of a single, possibly tiny, one.
    dt.t2 = dt.t1;
    dt.x2 = dt.x1;
    dt.y2 = dt.y1;
    dt.t1 = nowMs();
    dt.x1 = t.x();
    dt.y1 = t.y();

    scrollWatch = {std::abs(curPos.x - p.x), std::abs(curPos.y - p.y)};
    // Once the drag has gone SCROLL_MIN along an allowed axis the flag holds until the next press,
    // even if the pointer comes back.
    if (!wasScrolled) {
        const std::string d = config->direction();
        if (d == Directions::HORIZONTAL)
            wasScrolled = scrollWatch.x >= SCROLL_MIN;
        else if (d == Directions::VERTICAL)
            wasScrolled = scrollWatch.y >= SCROLL_MIN;
        else
            wasScrolled = scrollWatch.x >= SCROLL_MIN || scrollWatch.y >= SCROLL_MIN;
    }
    // Whole pixels only; the fraction is dropped toward zero.
    if (movesX())
        t.setX(std::trunc(p.x));
    if (movesY())
        t.setY(std::trunc(p.y));
    event.updateAfterEvent();
    if (const auto& h = config->updateHandler())
        h();
}

void ContentScroller::endPress()
{
    dragging = false;
    _releaseListener.clear();
    _followListeners.clear();
}

void ContentScroller::mUp()
{
    auto keep = weak_from_this().lock();
    // Comes before the early returns, so the follow listeners go away however the press ends.
    endPress();
    // The release that ends a pinch must not throw the content.
    if (gestureUsed) {
        gestureUsed = false;
        return;
    }
    const auto& target = config->target();
    if (!target || (!config->alwaysScroll() && !exceeds()))
        return;
    const int64_t now = nowMs();
    // A release in the same millisecond as the older record throws nothing.
    const double seconds = (now - dt.t2) / 1000.0;
    auto velocity = [seconds](double from, double to) { return seconds > 0 ? (to - from) / seconds : 0.0; };
    const double vx = velocity(dt.x2, target->x());
    const double vy = velocity(dt.y2, target->y());
    const Border b = getWorkArea();

    // Each axis gets a throw of its own with its own callbacks, so when both move, the update and
    // complete handlers can run once for each.
    auto throwAxis = [&](const char* property, double v, double lo, double hi) {
        platform::ThrowSettings desc;
        desc.velocity = v;
        desc.min = lo;
        desc.max = hi;
        desc.resistance = THROW_RESISTANCE;
        desc.minDuration = THROW_MIN;
        desc.maxDuration = THROW_MAX;
        desc.overshootTolerance = THROW_OVERSHOOT;
        platform::TweenOptions options;
        options.ease = platform::Ease::quintOut;
        // A weak reference keeps a running tween from prolonging the scroller's life; after its
        // release the callback does nothing.
        options.onUpdate = [weak = weak_from_this()] {
            if (auto self = std::static_pointer_cast<ContentScroller>(weak.lock()))
                self->throwHandler();
        };
        options.onComplete = [weak = weak_from_this()] {
            if (auto self = std::static_pointer_cast<ContentScroller>(weak.lock()))
                self->throwComplete();
        };
        Tweener::shared().throwProperty(target, property, desc, options);
    };
    if (movesX())
        throwAxis("x", vx, b.minX(), b.maxX());
    if (movesY())
        throwAxis("y", vy, b.minY(), b.maxY());

    // Sent after the throws are set up, and not at all after a pinch or for content that may not
    // scroll.
    UIEvent released(UIEvent::RELEASED);
    dispatchEvent(released);
}

void ContentScroller::throwHandler()
{
    if (const auto& h = config->updateHandler())
        h();
}

void ContentScroller::throwComplete()
{
    // The fractions come with the next frame tick, after the throw's last
    // frame has run: at rest the bars must show where the content stopped.
    eFr();
    // Replaces the drag rate set in mDown.
    setStageRate(REST_FPS);
    if (const auto& h = config->completeHandler())
        h();
}

// Positive dx and dy move the content right and down, toward its start: dy -1 with a step of 40
// takes y from -100 to -140. The target is held within the work area, so a call with 0, 0 only
// brings stray content back.
void ContentScroller::changePosition(int dx, int dy, bool immediate, std::optional<double> step)
{
    const auto& target = config->target();
    if (!target || !config->view())
        return;
    auto keep = weak_from_this().lock();
    // An earlier throw or step would otherwise go on writing the same x and y.
    resetAnimations();
    const Border b = getWorkArea();
    const double s = step.value_or(config->scrollStep());
    // An axis on which the content fits ignores dx and goes to its pinned position.
    double x = wider() ? between(target->x() + dx * s, b.minX(), b.maxX()) : b.minX();
    double y = taller() ? between(target->y() + dy * s, b.minY(), b.maxY()) : b.minY();
    if (immediate) {
        target->moveTo(x, y);
        eFr();
        throwComplete();
        return;
    }
    platform::TweenOptions options;
    options.ease = platform::Ease::quintOut;
    options.onUpdate = [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<ContentScroller>(weak.lock()))
            self->throwHandler();
    };
    options.onComplete = [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<ContentScroller>(weak.lock()))
            self->throwComplete();
    };
    Tweener::shared().to(target, STEP_TIME, {{"x", x}, {"y", y}}, options);
}

void ContentScroller::mWheel(platform::PointerEvent& event)
{
    if (!validateAction(event, event.stagePoint()))
        return;
    auto keep = weak_from_this().lock();
    // Cut toward zero: a delta of 2.7 moves two steps, one of 0.4 none. Zooming below uses the
    // full delta.
    const int d = static_cast<int>(event.delta());
    if (event.commandKey() || event.ctrlKey()) {
        changePosition(d, 0);
    } else if (event.altKey()) {
        doZoom(config->target()->scaleX() + event.delta() * ZOOM_STEP, event.stagePoint());
        // Leaves before WHEEL_SCROLL; doZoom sends ZOOM instead.
        return;
    } else {
        changePosition(0, d);
    }
    UIEvent wheel(UIEvent::WHEEL_SCROLL, false, false, this);
    dispatchEvent(wheel);
}

void ContentScroller::kDown(platform::KeyEvent& event)
{
    if (!turned || !config->target() || !config->view())
        return;
    auto keep = weak_from_this().lock();
    const int code = event.keyCode();
    if (event.shiftKey()) {
        // Zooms about the default centre, given as a point so that a zoom event follows.
        if (code == KeyCodes::UP)
            doZoom(config->target()->scaleX() + ZOOM_STEP, getViewCenter());
        else if (code == KeyCodes::DOWN)
            doZoom(config->target()->scaleX() - ZOOM_STEP, getViewCenter());
        // With Shift held, the other keys do nothing, arrows to the side included.
        return;
    }
    switch (code) {
    // The content moves against the arrow: Right shifts it left to show what lies further right.
    case KeyCodes::RIGHT: changePosition(-1, 0); break;
    case KeyCodes::DOWN: changePosition(0, -1); break;
    case KeyCodes::LEFT: changePosition(1, 0); break;
    case KeyCodes::UP: changePosition(0, 1); break;
    default: return;
    }
    UIEvent keyboard(UIEvent::KEYBOARD_SCROLL, false, false, this);
    dispatchEvent(keyboard);
}

void ContentScroller::zoomHandler(platform::ZoomEvent& event)
{
    if (!validateAction(event, event.stagePoint()))
        return;
    auto keep = weak_from_this().lock();
    // Marks the press in progress as a pinch, which mMove and mUp check; mDown clears the mark for
    // the next press.
    gestureUsed = true;
    // The mean of both factors as a change from 1: 1.1 and 1.3 give 0.2.
    const double change = (event.scaleX() + event.scaleY()) / 2 - 1;
    doZoom(config->target()->scaleX() + change * GESTURE_ZOOM_STEP, event.stagePoint());
}

// Common end of every zoom. silent holds back only the ZOOM event, and a call without a point
// sends none either; the complete handler still runs, through changePosition.
void ContentScroller::doZoom(double s, std::optional<Point> stagePoint, bool silent)
{
    const auto& target = config->target();
    if (!config->zoomable() || !target || !config->view())
        return;
    const auto& range = config->scale();
    // std::clamp requires the range's minimum to be no greater than its maximum.
    s = std::clamp(s, range.min(), range.max());
    // Taken before the scale changes, because the conversion depends on the current scale.
    const Point centre = target->globalToLocal(stagePoint.value_or(getViewCenter()));
    EBookUtils::relativeZoom(*target, centre, s);
    // A new scale changes the content's size and so its limits; this puts it back inside them at
    // once.
    changePosition(0, 0, true);
    if (auto* content = dynamic_cast<IScrollContent*>(target.get()))
        content->updateContent();
    if (stagePoint && !silent) {
        UIEvent zoomed(UIEvent::ZOOM);
        dispatchEvent(zoomed);
    }
}

void ContentScroller::resetZoom(bool silent)
{
    if (!config->view() || !config->target())
        return;
    doZoom(config->scale().middle(), getViewCenter(), silent);
}

void ContentScroller::zoom(double fraction, bool silent)
{
    const auto& range = config->scale();
    // In a range of 1 to 3, a fraction of 0.25 asks for 1.5. Fractions outside 0 to 1 end at the
    // nearer limit, clamped in doZoom.
    doZoom(range.min() + (range.max() - range.min()) * fraction, std::nullopt, silent);
}

void ContentScroller::reset(bool silent)
{
    resetAnimations();
    const auto& target = config->target();
    if (!config->view() || !target)
        return;
    // The zoom comes first because a centred start position depends on the scaled width.
    resetZoom(silent);
    const Point start = getInitPosition();
    target->moveTo(start.x, start.y);
    // Refreshes the fractions before the update handler, which may read them.
    eFr();
    if (!silent)
        if (const auto& h = config->updateHandler())
            h();
}

} // namespace qv
