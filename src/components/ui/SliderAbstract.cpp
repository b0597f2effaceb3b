/*
 * Runs a slider whose position lives in its thumb once that exists; until then the slider's own
 * percent stands in. On init the subclass builds the parts in addContent, and the stored percent
 * is then applied to them; wireParts needs all parts made before it runs. A press on a button or
 * the track steps at once and starts a timer that repeats the step until the stage reports a
 * release. Each SCROLLED from the thumb refreshes the end buttons and is sent on as the slider's
 * own.
 */
#include "components/ui/SliderAbstract.h"

#include <cmath>
#include <stdexcept>

#include "components/ui/ButtonsKeys.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"

namespace qv {

using platform::InputEvents;
using platform::RunLoop;

namespace {

double clampPercent(double p)
{
    // NaN fails both comparisons below and would pass through unchanged, so it is caught first.
    if (std::isnan(p))
        return 0;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

void setButtonEnabled(platform::StateButton& button, bool on)
{
    button.setEnabled(on);
    button.setMouseEnabled(on);
    button.setAlpha(on ? 1 : 0.5);
}

} // namespace

SliderAbstract::SliderAbstract(const SliderConfig& settings) : config(settings.clone()) {}

SliderAbstract::~SliderAbstract()
{
    // The timer callbacks capture this, so a pending one must not outlive the slider. The run loop
    // may already be gone by now.
    if (auto* loop = RunLoop::currentOrNull(); loop && timer != -1)
        loop->clearTimer(timer);
}

void SliderAbstract::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    addContent();
    // The slider itself takes no pointer; its parts keep theirs.
    setMouseEnabled(false);
    // Applies a position asked for before the thumb existed.
    setPosition(percent);
}

void SliderAbstract::addContent()
{
    throw std::logic_error("SliderAbstract\"addContent\" error! Implementation needed");
}

void SliderAbstract::wireParts()
{
    up->setName(ButtonsKeys::UP);
    down->setName(ButtonsKeys::DOWN);
    track->setName(ButtonsKeys::TRACK);
    thumb->setMouseEnabled(true);
    _partListeners.listen(*thumb, UIEvent::SCROLLED,
        [this](platform::Event&) {
            // Holds the slider alive through the dispatch, as a listener may drop the last
            // reference to it.
            auto keep = weak_from_this().lock();
            updateButtons();
            UIEvent scrolled(UIEvent::SCROLLED);
            dispatchEvent(scrolled);
        });
    // The names set above become the step keys, captured by value, so they must be assigned before
    // this loop.
    for (auto* button : {up.get(), down.get(), track.get()}) {
        std::string key = button->name();
        _partListeners.listen(*button, InputEvents::POINTER_DOWN, [this, key](platform::Event&) { stepHandler(key); });
    }
    addChild(back);
    addChild(track);
    addChild(up);
    addChild(down);
    addChild(thumb);
}

double SliderAbstract::getPosition() const { return thumb ? thumb->getPercent() : percent; }

void SliderAbstract::setPosition(double p, bool silent)
{
    percent = clampPercent(p);
    if (!thumb)
        return;
    // A silent placement sends no SCROLLED, so the handler that refreshes the buttons does not
    // run; they are updated directly below.
    thumb->setPercent(percent, silent);
    updateButtons();
}

void SliderAbstract::updateButtons()
{
    if (!thumb)
        return;
    const double p = thumb->getPercent();
    // The 0.01 margins absorb rounding: ten steps of 0.1 from 0 add up to slightly less than 1,
    // yet the increasing button is still dimmed.
    setButtonEnabled(*down, p > 0.01);
    setButtonEnabled(*up, p < 0.99);
}

void SliderAbstract::enable(bool flag)
{
    if (!thumb)
        return;
    setMouseEnabled(flag);
    setMouseChildren(flag);
    thumb->setMouseEnabled(flag);
}

void SliderAbstract::stepHandler(const std::string& key)
{
    auto keep = weak_from_this().lock();
    double change = STEP;
    if (key == ButtonsKeys::DOWN) {
        change = -STEP;
    } else if (key == ButtonsKeys::TRACK) {
        // At the thumb's middle exactly, the step goes back.
        auto* router = platform::InputRouter::forStage(stage());
        double at = router ? globalToLocal(router->pointerPosition()).x : 0;
        change = at > thumb->x() + thumb->width() / 2 ? STEP : -STEP;
    }
    thumb->setPercent(clampPercent(thumb->getPercent() + change));
    // The thumb's SCROLLED has just run listeners, and one of them may have disposed the slider.
    if (_disposed)
        return;
    updateButtons();
    // A running timer means this is a repeat, or another press during a hold. Only the first step
    // goes on to listen for the release and send SLIDER_CLICK.
    if (timer != -1)
        return;
    _releaseListener.clear();
    if (auto* s = stage())
        _releaseListener.listen(*s, InputEvents::POINTER_UP, [this](platform::Event&) { releaseHandler(); });
    // The timeout does not step; it starts the interval and stores that id in the same field, so
    // stopHold cancels whichever is active. By default the interval begins 250 ms after the press
    // and repeats every 150 ms.
    timer = RunLoop::current().setTimeout(std::llround(config.firstHold()), [this, key] {
        timer = RunLoop::current().setInterval(std::llround(config.hold()), [this, key] { stepHandler(key); });
    });
    UIEvent click(UIEvent::SLIDER_CLICK, false, false, this);
    dispatchEvent(click);
}

void SliderAbstract::stopHold()
{
    if (timer != -1)
        if (auto* loop = RunLoop::currentOrNull())
            loop->clearTimer(timer);
    timer = -1;
}

void SliderAbstract::releaseHandler()
{
    stopHold();
    _releaseListener.clear();
}

void SliderAbstract::dispose()
{
    UIAbstract::dispose();
    stopHold();
    _releaseListener.clear();
    setMouseEnabled(false);
    config.dispose();
}

} // namespace qv
