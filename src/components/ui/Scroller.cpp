/*
 * Shows content through a fixed area and keeps its position, the scroll bars and the
 * ContentScroller engine in step. A bar's SCROLLED leads to scrollHandler, which places the
 * content; a move by the engine leads to scrollerHandler, which sets the bars silently, so the two
 * do not answer each other in a loop. init builds the mask, the press area and the bars, and
 * setContent then builds a new engine for the content it is given. The scroller owns its content:
 * replacing it, or disposing of the scroller, disposes of it too.
 */
#include "components/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "components/base/api/IDisposable.h"
#include "components/ui/DataFactory.h"
#include "components/ui/Directions.h"
#include "components/ui/IScrollContent.h"
#include "components/ui/ScrollBarAbstract.h"
#include "components/ui/UIEvent.h"
#include "components/ui/UIFactory.h"
#include "components/ui/UnmaskedBounds.h"
#include "components/ui/display/IDisposable.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Shape.h"
#include "platform/tween/Tweener.h"

namespace qv {

using platform::DisplayItem;
using platform::Tweener;

namespace {

constexpr uint32_t kFill = 0xEEEEEE;

// Calls dispose through the first interface that matches, so an item with several of them is
// disposed of once. An item with none is left as it is.
void disposeObject(DisplayItem& item)
{
    if (auto* ui = dynamic_cast<IUIItem*>(&item))
        ui->dispose();
    else if (auto* d = dynamic_cast<display::IDisposable*>(&item))
        d->dispose();
    else if (auto* b = dynamic_cast<base::IDisposable*>(&item))
        b->dispose();
}

// The scale is used as a divisor in makeBar, so zero, negative and NaN values fall back to 1.
double barScale(double s) { return s > 0 ? s : 1; }

} // namespace

Scroller::Scroller(const ScrollerConfig& settings) : config(settings.clone()) {}

Scroller::Scroller(const Json& settings) : config(settings) {}

Scroller::~Scroller() = default;

void Scroller::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    const platform::Rect area = config.area();
    if (config.masked()) {
        mmask = std::make_shared<platform::Shape>();
        mmask->drawing().beginFill(kFill);
        mmask->drawing().drawRect(0, 0, area.width, area.height);
        mmask->drawing().endFill();
        mmask->setVisible(false);
        addChild(mmask);
    }
    // A container around the rectangle, so that a press on the empty view
    // names the view itself as its target.
    auto hitArea = std::make_shared<platform::Container>();
    auto shape = std::make_shared<platform::Shape>();
    // Outside debug the fill has zero alpha: the rectangle is there for presses but is not seen.
    shape->drawing().beginFill(kFill, config.debug() ? 1 : 0);
    shape->drawing().drawRect(0, 0, area.width, area.height);
    shape->drawing().endFill();
    hitArea->addChild(shape);
    mhit = hitArea;
    addChild(mhit);

    const std::string dir = config.direction();
    if (dir == Directions::BOTH || dir == Directions::VERTICAL)
        vscroll = makeBar(true);
    if (dir == Directions::BOTH || dir == Directions::HORIZONTAL)
        hscroll = makeBar(false);
    // Content given before init was only stored; passing it in again attaches it now that the mask
    // and the bars exist.
    if (content)
        setContent(content);
}

// Only the length along the axis and its offset are divided by the scale, because the whole bar is
// scaled afterwards. For an area 600 high and a scale of 2, the bar is configured for 300 and
// shown at 600.
std::shared_ptr<IScrollBar> Scroller::makeBar(bool vertical)
{
    const platform::Rect area = config.area();
    Json settings;
    double s;
    if (vertical) {
        const auto offset = config.vScrollOffset();
        s = barScale(config.vScrollScale());
        settings = {{"width", area.width},      {"height", area.height / s}, {"padding", offset.x},
                    {"offset", offset.y / s}, {"inner", config.innerVScroll()}};
    } else {
        const auto offset = config.hScrollOffset();
        s = barScale(config.hScrollScale());
        settings = {{"direction", Directions::HORIZONTAL}, {"width", area.width / s}, {"height", area.height},
                    {"padding", offset.y}, {"offset", offset.x / s}, {"inner", config.innerHScroll()}};
    }
    auto bar = UIFactory::getScrollBar(DataFactory::getScrollBarConfig(settings));
    bar->scale(s);
    // The bar is shifted by the same offset that shortens it twice over, which leaves an equal
    // margin at both ends.
    if (vertical)
        bar->setY(config.vScrollOffset().y);
    else
        bar->setX(config.hScrollOffset().x);

    // The listeners capture a bare pointer to tell which bar reported; the bar is kept in vscroll
    // or hscroll.
    IScrollBar* self = bar.get();
    auto on = [&](const char* type, std::function<void(platform::Event&)> fn) {
        _barListeners.listen(bar->displayItem(), type, std::move(fn));
    };
    on(UIEvent::SCROLL_CLICK, [this](platform::Event&) { relay(UIEvent::SCROLL_CLICK); });
    on(UIEvent::SCROLLED, [this, self](platform::Event&) { scrollHandler(self); });
    on(UIEvent::DRAGGED, [this](platform::Event&) { relay(UIEvent::DRAGGED, this); });
    on(UIEvent::NAV_CLICK, [this](platform::Event& e) { navClick(e); });
    // SCROLL_START, DRAG and DELAYED_SCROLL go out for the vertical bar only, and only its
    // RELEASED carries the bar as data.
    if (vertical) {
        on(UIEvent::SCROLL_START, [this](platform::Event&) { relay(UIEvent::SCROLL_START); });
        on(UIEvent::RELEASED, [this, self](platform::Event&) { relay(UIEvent::RELEASED, self); });
        on(UIEvent::DELAYED_SCROLL, [this](platform::Event&) { relay(UIEvent::DELAYED_SCROLL); });
        on(UIEvent::DRAG, [this](platform::Event&) { relay(UIEvent::DRAG); });
    } else {
        on(UIEvent::RELEASED, [this](platform::Event&) { relay(UIEvent::RELEASED); });
    }
    addChild(bar);
    return bar;
}

void Scroller::relay(const char* type, std::any data)
{
    UIEvent event(type, false, false, std::move(data));
    dispatchEvent(event);
}

// Takes off the mask, then removes the content only if it is still a child here, as it may have
// been moved to another parent.
void Scroller::detachContent()
{
    if (!content)
        return;
    content->setMask(nullptr);
    if (content->parent() == this)
        removeChild(content.get());
}

void Scroller::disposeEngine()
{
    if (!cscroller)
        return;
    // The member is emptied before dispose runs, so an update callback arriving meanwhile finds no
    // engine and returns.
    auto engine = std::move(cscroller);
    _engineListeners.clear();
    engine->dispose();
}

// Different content is detached and disposed of first. Passing the same object again only rebuilds
// the engine and measures the bars anew, and null leaves the view empty.
void Scroller::setContent(std::shared_ptr<DisplayItem> obj)
{
    auto keep = weak_from_this().lock();
    if (content && content != obj) {
        auto old = content;
        // The member is cleared before the old item is disposed of, so calls made back into the
        // scroller meanwhile see no content. The local pointer keeps the item alive until then.
        detachContent();
        content.reset();
        disposeObject(*old);
        disposeEngine();
    }
    if (obj && obj == content)
        disposeEngine();
    if (!obj)
        return;
    content = obj;
    if (!_inited)
        return;
    if (mmask)
        content->setMask(mmask);
    addChild(content);

    const platform::Rect area = config.area();
    for (auto* bar : {vscroll.get(), hscroll.get()}) {
        if (!bar)
            continue;
        auto& item = bar->displayItem();
        // The content has just been added on top, so each bar is added again to lie above it.
        addChild(item.sharedSelf());
        bar->setTarget(content);
        const platform::Rect size = unmaskedBounds(*content);
        // With hideScroll set, content 500 high in an area of 600 hides the vertical bar; without
        // it the bar stays visible even when nothing can scroll.
        const bool fits = bar == vscroll.get() ? size.height <= area.height : size.width <= area.width;
        bar->setVisible(!(config.hideScroll() && fits));
    }

    Json settings = {{"gap", config.gap()},
                     {"zoomable", config.zoomable()},
                     {"direction", config.direction()},
                     {"dragFPS", config.dragFPS()},
                     {"weakHitCheck", config.weakHitCheck()}};
    ContentScrollerConfig::Refs refs;
    refs.stage = stage();
    // Presses are taken from the press area, while the engine moves the content.
    refs.view = mhit;
    refs.target = content;
    refs.updateHandler = [this] { scrollerHandler(); };
    refs.completeHandler = [this] { scrollerComplete(); };
    cscroller = std::make_shared<ContentScroller>(
        DataFactory::getContentScrollerConfig(settings, std::move(refs)), config.autoStart());
    auto& engine = *cscroller;
    _engineListeners.listen(engine, UIEvent::ZOOM,
        [this](platform::Event&) {
            updateScrolls();
            relay(UIEvent::ZOOM, getZoom());
        });
    _engineListeners.listen(engine, UIEvent::RELEASED, [this](platform::Event&) { relay(UIEvent::RELEASED); });
    _engineListeners.listen(engine, UIEvent::KEYBOARD_SCROLL,
                            [this](platform::Event&) { relay(UIEvent::KEYBOARD_SCROLL, this); });
    _engineListeners.listen(engine, UIEvent::WHEEL_SCROLL,
                            [this](platform::Event&) { relay(UIEvent::WHEEL_SCROLL, this); });
    _engineListeners.listen(engine, UIEvent::SCROLL_START, [this](platform::Event&) { relay(UIEvent::SCROLL_START); });
    _engineListeners.listen(engine, UIEvent::DRAG, [this](platform::Event&) { relay(UIEvent::DRAG); });
    // The new engine starts from its reset state, and then the last requested zoom is applied,
    // including one requested while there was no engine. Both calls are silent.
    engine.reset(true);
    zoom(_zoom, true);
}

// For content whose size has changed: the engine goes first, then each bar measures its thumb
// again while keeping its own position.
void Scroller::updateContent()
{
    if (cscroller)
        cscroller->update();
    for (auto* bar : {vscroll.get(), hscroll.get()})
        if (bar)
            bar->update(bar->getPosition());
}

void Scroller::enable(bool flag)
{
    if (flag == _enabled)
        return;
    _enabled = flag;
    for (auto* bar : {vscroll.get(), hscroll.get()})
        if (bar)
            bar->enable(flag);
    if (cscroller) {
        if (flag)
            cscroller->turnOn();
        else
            cscroller->turnOff();
    }
}

// The delay is in seconds, so 0.5 waits 500 ms. Until launched is set, scrollHandler places
// content at once even when animation is configured. The weak pointer lets the scroller go away
// during the wait.
void Scroller::launch(double delay)
{
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop)
        return;
    loop->setTimeout(std::llround(delay * 1000), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<Scroller>(weak.lock()))
            self->launched = true;
    });
}

void Scroller::addMarker(std::shared_ptr<DisplayItem> marker, const std::string& direction)
{
    // Any direction other than vertical means the horizontal bar.
    auto& bar = direction == Directions::VERTICAL ? vscroll : hscroll;
    if (bar)
        bar->addMarker(std::move(marker));
}

// The step is kept for navClick, which passes it to the engine with each arrow press.
void Scroller::setShift(double step, bool vertical)
{
    (vertical ? _shifts.vertical : _shifts.horizontal) = step;
}

void Scroller::moveScrollBar(const std::string& direction, platform::Point by)
{
    auto& bar = direction == Directions::VERTICAL ? vscroll : hscroll;
    if (!bar)
        return;
    auto& item = bar->displayItem();
    item.moveTo(item.x() + by.x, item.y() + by.y);
}

// A bar moved: its position places the content.
void Scroller::scrollHandler(IScrollBar* bar)
{
    if (!content)
        return;
    auto keep = weak_from_this().lock();
    // The engine's own animation is stopped first, or it could go on moving the content against
    // the bar.
    if (cscroller)
        cscroller->resetAnimations();
    const platform::Rect area = config.area();
    const double g = config.gap();
    const double p = bar->getPosition();
    const bool vertical = bar == vscroll.get();
    const char* property = vertical ? "y" : "x";
    const platform::Rect size = unmaskedBounds(*content);
    // Position 0 hides one gap at the start and position 1 hides one at the end. With an area 600
    // high at 0, content of 1000 and a gap of 10, the content goes to -10 at 0, to -10 - 380 * 0.5
    // = -200 at one half, and to -390 at 1.
    const double to = vertical ? area.y - g - (size.height - area.height - 2 * g) * p
                               : area.x - g - (size.width - area.width - 2 * g) * p;
    // Only this axis is cancelled, so a tween of the other one runs on.
    Tweener::shared().killTweensOf(content.get(), {property});
    if (config.animatedScroll() && launched) {
        platform::TweenOptions options;
        options.ease = platform::Ease::cubicOut;
        // The tween may outlast the scroller, so its callbacks hold a weak pointer and do nothing
        // once it is gone.
        options.onUpdate = [weak = weak_from_this()] {
            if (auto self = std::static_pointer_cast<Scroller>(weak.lock()))
                self->relay(UIEvent::SCROLLED);
        };
        options.onComplete = [weak = weak_from_this()] {
            if (auto self = std::static_pointer_cast<Scroller>(weak.lock()))
                if (const auto& h = self->config.completeHandler())
                    h();
        };
        relay(UIEvent::SCROLL_START);
        Tweener::shared().to(content, config.animatedScrollTime(), {{property, to}}, options);
    } else if (vertical) {
        content->setY(to);
    } else {
        content->setX(to);
    }
    relay(UIEvent::SCROLLED);
}

// The engine moved the content: the bars follow without reporting back.
void Scroller::scrollerHandler()
{
    // The engine's callback can arrive while disposeEngine has already emptied the pointer.
    if (!cscroller)
        return;
    auto keep = weak_from_this().lock();
    if (vscroll)
        vscroll->scrollTo(cscroller->getPercent(Directions::VERTICAL), true);
    if (hscroll)
        hscroll->scrollTo(cscroller->getPercent(Directions::HORIZONTAL), true);
    relay(UIEvent::SCROLLED);
}

// Brings the bars to the final position before the configured handler runs, so that handler reads
// current values.
void Scroller::scrollerComplete()
{
    scrollerHandler();
    if (const auto& h = config.completeHandler())
        h();
}

// Unlike scrollTo, update also measures the thumb again, which is needed when a zoom has changed
// the content's size.
void Scroller::updateScrolls()
{
    if (vscroll)
        vscroll->update(cscroller ? cscroller->getPercent(Directions::VERTICAL) : 0);
    if (hscroll)
        hscroll->update(cscroller ? cscroller->getPercent(Directions::HORIZONTAL) : 0);
}

// Arrow presses arrive here from bars whose arrows do not move the thumb themselves. Horizontal
// bars use the same "up" and "down" names, so the axis is told by comparing the sending bar, and
// the direction goes into the matching argument.
void Scroller::navClick(const platform::Event& event)
{
    const auto* nav = dynamic_cast<const UIEvent&>(event).dataAs<ScrollBarAbstract::NavClick>();
    if (!cscroller || !nav)
        return;
    const int dir = nav->target == "up" ? 1 : -1;
    const bool immediate = !config.animatedScroll();
    if (nav->from == vscroll.get())
        cscroller->changePosition(0, dir, immediate, _shifts.vertical);
    else
        cscroller->changePosition(dir, 0, immediate, _shifts.horizontal);
}

// A running tween would overwrite the new y on its next step, so it is killed first. The engine is
// updated after the content has moved, and the bars come last because they read their percent from
// the engine.
void Scroller::updatePosition(double y)
{
    if (!content || !cscroller)
        return;
    Tweener::shared().killTweensOf(content.get(), {"y"});
    auto* scrollContent = dynamic_cast<IScrollContent*>(content.get());
    if (scrollContent)
        scrollContent->resetAnimations();
    content->setY(y);
    cscroller->update();
    if (scrollContent)
        scrollContent->updateContent();
    updateScrolls();
}

// The distance is counted from where the content stands now: what is shown at y moves to the top
// of the area. With the area at 0 and the content at -100, a y of 150 moves it to -250. NaN counts
// as 0.
void Scroller::scrollToY(double y)
{
    if (!content)
        return;
    if (std::isnan(y))
        y = 0;
    updatePosition(content->y() + config.area().y - y);
}

void Scroller::scrollToPercent(double p)
{
    if (!content)
        return;
    const platform::Rect area = config.area();
    const double g = config.gap();
    updatePosition(area.y - g - (unmaskedBounds(*content).height - area.height - 2 * g) * p);
}

// The fraction is remembered even without an engine, for setContent to apply later.
void Scroller::zoom(double fraction, bool silent)
{
    _zoom = fraction;
    if (!cscroller)
        return;
    cscroller->zoom(fraction, silent);
    updateScrolls();
}

void Scroller::resetZoom()
{
    if (!cscroller)
        return;
    cscroller->resetZoom();
    updateScrolls();
}

// Sizes the arrow step by the share of the content in view, so longer content moves by a smaller
// fraction. A mask of 600, content of 2400, a factor of 0.9 and a scale of 1 give 0.25 * 0.9 =
// 0.225, unless the ceiling is lower. An unmasked scroller keeps the bar's existing step.
void Scroller::updateUpDownFactor(double factor, bool vertical, double ceiling)
{
    auto& bar = vertical ? vscroll : hscroll;
    if (!mmask || !bar || !content)
        return;
    const platform::Rect size = unmaskedBounds(*content);
    const double shown = vertical ? mmask->height() / size.height : mmask->width() / size.width;
    bar->setUpDowFactor(std::min(ceiling, shown * factor * content->scaleX()));
}

void Scroller::reset(bool silent)
{
    if (cscroller)
        cscroller->reset(silent);
    if (hscroll)
        hscroll->reset();
    if (vscroll)
        vscroll->reset();
}

double Scroller::getScroll() const { return cscroller ? cscroller->getPercent(Directions::VERTICAL) : 0; }
// Without an engine this answers 0.5, whatever fraction zoom has stored.
double Scroller::getZoom() const { return cscroller ? cscroller->getZoom() : 0.5; }
bool Scroller::isScrolled() const { return cscroller && cscroller->isScrolled(); }
bool Scroller::isDragging() const { return cscroller && cscroller->isDragging(); }
bool Scroller::isGestureUsed() const { return cscroller && cscroller->isGestureUsed(); }

// A press held on a bar would otherwise keep stepping on its timer.
void Scroller::hideHandler()
{
    for (auto* bar : {vscroll.get(), hscroll.get()})
        if (bar)
            bar->forceStop();
}

// The engine goes before the content it works on, and the bar listeners are cleared before the
// bars are disposed of, so nothing a bar sends while closing is relayed.
void Scroller::dispose()
{
    if (_disposed)
        return;
    auto keep = weak_from_this().lock();
    UIAbstract::dispose();
    disposeEngine();
    if (content) {
        auto old = content;
        detachContent();
        content.reset();
        disposeObject(*old);
    }
    _barListeners.clear();
    for (auto* bar : {vscroll.get(), hscroll.get()})
        if (bar)
            bar->dispose();
}

} // namespace qv
