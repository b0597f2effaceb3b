/*
 * Turns a percent from 0 to 1 into the holder's place along one axis, and a dragged place back
 * into a percent. Setting the percent and dragging both store it, place the holder through
 * placeHolder and report SCROLLED. A press adds a frame listener and a release listener on the
 * stage, and their presence alone is what marks a drag as running. The start point, end point and
 * size should be set before the holder is placed, since the placement is computed from all three.
 */
#include "components/ui/ThumbAbstract.h"

#include <cmath>
#include <stdexcept>

#include "components/ui/Directions.h"
#include "components/ui/UIEvent.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"

namespace qv {

using platform::DisplayEvents;
using platform::InputEvents;

namespace {

double clampPercent(double p)
{
    if (std::isnan(p))
        return 0;
    return p < 0 ? 0 : (p > 1 ? 1 : p);
}

} // namespace

ThumbAbstract::ThumbAbstract(std::string direction) : _direction(std::move(direction))
{
    addChild(holder);
}

ThumbAbstract::~ThumbAbstract() = default;

// Any direction other than the horizontal one counts as vertical.
bool ThumbAbstract::vertical() const { return _direction != Directions::HORIZONTAL; }

void ThumbAbstract::init()
{
    if (_inited || _disposed)
        return;
    UIAbstract::init();
    addContent();
    placeHolder();
    UIEvent scrolled(UIEvent::SCROLLED);
    dispatchEvent(scrolled);
}

void ThumbAbstract::addContent()
{
    throw std::logic_error("ThumbAbstract\"addContent\" error! Implementation needed");
}

void ThumbAbstract::setPosition(int x, int y)
{
    position = {static_cast<double>(x), static_cast<double>(y)};
    // Goes straight to the start point whatever the percent is. The next placeHolder corrects the
    // place along the axis; the other coordinate stays as set here.
    holder->moveTo(x, y);
}

void ThumbAbstract::setMaxPosition(int x, int y) { maxPosition = {static_cast<double>(x), static_cast<double>(y)}; }

void ThumbAbstract::setSize(int size) { _size = size; }

double ThumbAbstract::width() const { return movie ? movie->width() : holder->width(); }

double ThumbAbstract::height() const { return movie ? movie->height() : holder->height(); }

// The travel is the track less the thumb's own size. With start 10, end 210 and size 40 it is 160,
// so a percent of 0.5 places the holder at 90.
void ThumbAbstract::placeHolder()
{
    if (vertical())
        holder->setY(position.y + (maxPosition.y - position.y - _size) * percent);
    else
        holder->setX(position.x + (maxPosition.x - position.x - _size) * percent);
}

void ThumbAbstract::setPercent(double p, bool silent)
{
    percent = clampPercent(p);
    // Before init the percent is only remembered; init places the holder from it.
    if (!_inited)
        return;
    placeHolder();
    if (!silent) {
        UIEvent scrolled(UIEvent::SCROLLED);
        dispatchEvent(scrolled);
    }
}

void ThumbAbstract::changePercent(double fraction)
{
    // Measured against the far end of the track, not the thumb's travel.
    double end = vertical() ? maxPosition.y : maxPosition.x;
    // With size 40, end 210 and a fraction of 1, the percent grows by 40 / 170, about 0.24.
    // setPercent clamps the sum.
    setPercent(percent + _size * fraction / (end - _size));
}

void ThumbAbstract::setMouseEnabled(bool on)
{
    UIAbstract::setMouseEnabled(on);
    _pressEnabled = on;
    rewirePress();
}

void ThumbAbstract::rewirePress()
{
    // Clearing first keeps repeated calls from stacking listeners, which would handle one press
    // several times.
    _pressListeners.clear();
    _markerListeners.clear();
    if (!_pressEnabled)
        return;
    auto press = [this](platform::Event& e) { startDrag(e); };
    if (hit)
        _pressListeners.listen(*hit, InputEvents::POINTER_DOWN, press);
    else
        _pressListeners.listen(*this, InputEvents::POINTER_DOWN, press);
    if (marker && markerActive)
        _markerListeners.listen(*marker, InputEvents::POINTER_DOWN, press);
}

void ThumbAbstract::addMarker(std::shared_ptr<platform::DisplayItem> m, bool active)
{
    removeMarker();
    if (!m)
        return;
    marker = std::move(m);
    markerActive = active;
    if (!_inited)
        return;
    holder->addChild(marker);
    // Runs the wiring again with the unchanged state, so the new marker gets its press listener.
    if (markerActive)
        setMouseEnabled(_pressEnabled);
}

void ThumbAbstract::removeMarker()
{
    _markerListeners.clear();
    if (!marker)
        return;
    // The marker may have been moved to another parent since; it is taken out only if it is still
    // in this holder.
    if (marker->parent() == holder.get())
        holder->removeChild(marker.get());
    marker.reset();
    markerActive = false;
}

void ThumbAbstract::startDrag(platform::Event&)
{
    auto* stage = this->stage();
    auto* router = platform::InputRouter::forStage(stage);
    // A second press during a drag is ignored, so the first grabbed point stays in force.
    if (!stage || !router || isDragging())
        return;
    // Stored in the holder's own coordinates, where the grabbed point stays the same while the
    // holder moves.
    pressed = holder->globalToLocal(router->pointerPosition());
    _dragListeners.clear();
    _dragListeners.listen(*stage, DisplayEvents::ENTER_FRAME, [this](platform::Event&) { dragFrame(); });
    _dragListeners.listen(*stage, InputEvents::POINTER_UP, [this](platform::Event&) { stopDrag(true); });
    UIEvent start(UIEvent::SCROLL_START);
    dispatchEvent(start);
}

void ThumbAbstract::dragFrame()
{
    auto* router = platform::InputRouter::forStage(stage());
    if (!router)
        return;
    // Listeners of the events below may release the last reference to the thumb.
    auto keep = weak_from_this().lock();
    platform::Point p = globalToLocal(router->pointerPosition());
    const bool v = vertical();
    double start = v ? position.y : position.x;
    double end = (v ? maxPosition.y : maxPosition.x) - _size;
    double c = (v ? p.y - pressed.y : p.x - pressed.x);
    // A thumb longer than its track has its end before its start and is pinned to the start.
    c = end < start ? start : std::fmin(std::fmax(c, start), end);
    // The inverse of placeHolder: with start 10, end 170 and a holder place of 90, the percent is
    // 80 / 160 = 0.5. A thumb that exactly fills the track gives 0 / 0, which clampPercent turns
    // into 0.
    percent = clampPercent((c - start) / (end - start));
    placeHolder();
    UIEvent scrolled(UIEvent::SCROLLED);
    dispatchEvent(scrolled);
    // A SCROLLED listener can end the drag, for example through forceStop, and then no DRAG
    // follows.
    if (!isDragging())
        return;
    UIEvent drag(UIEvent::DRAG);
    dispatchEvent(drag);
}

void ThumbAbstract::stopDrag(bool report)
{
    if (!isDragging())
        return;
    // Cleared before the event goes out, so a DRAGGED listener already sees isDragging() as false.
    _dragListeners.clear();
    if (report) {
        UIEvent dragged(UIEvent::DRAGGED);
        dispatchEvent(dragged);
    }
}

void ThumbAbstract::forceStop() { stopDrag(false); }

void ThumbAbstract::onStageChanged(platform::Stage* oldStage, platform::Stage* newStage)
{
    UIAbstract::onStageChanged(oldStage, newStage);
    // The drag listens on the stage, so leaving it ends the drag, without a DRAGGED event.
    if (!newStage)
        forceStop();
}

void ThumbAbstract::dispose()
{
    removeMarker();
    forceStop();
    _pressListeners.clear();
    UIAbstract::dispose();
}

} // namespace qv
