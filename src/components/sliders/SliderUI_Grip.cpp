#include "components/sliders/SliderUI_Grip.h"

#include <algorithm>
#include <cmath>

#include "components/sliders/SliderEvents.h"
#include "components/sliders/SliderUI.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayItem.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"

namespace qv {

using platform::ColorMatrixFilter;
using platform::InputEvents;

namespace {

// Stretch compensation of the travel: values 0 and 1 sit a little inside the bounds.
constexpr double kFactor = 1.013;

double rounded(double v) { return std::floor(v * 1000 + 0.5) / 1000; }

double unit(double v) { return std::clamp(v, 0.0, 1.0); }

} // namespace

SliderUI_Grip::SliderUI_Grip(std::shared_ptr<platform::DisplayItem> clip, std::string direction)
    : dir(std::move(direction)), asset(std::move(clip))
{
    colr = std::make_shared<ColorMatrixFilter>();
    brite = std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(20, 0, -20, 0));
    dark = std::make_shared<ColorMatrixFilter>(ColorMatrixFilter::adjustment(-30, 0, 10, 0));
    Gx = asset->x();
    Gy = asset->y();
    asset->setButtonMode(true);
    _listeners.listen(*asset, InputEvents::POINTER_DOWN, [this](platform::Event&) { press(); });
    _listeners.listen(*asset, InputEvents::POINTER_UP, [this](platform::Event&) { release(); });
    _listeners.listen(*asset, InputEvents::POINTER_OVER, [this](platform::Event&) { look(dragging ? dark : brite); });
    _listeners.listen(*asset, InputEvents::POINTER_OUT, [this](platform::Event&) { look(dragging ? dark : colr); });
    followStage();
}

void SliderUI_Grip::followStage()
{
    auto* stage = asset->stage();
    if (!stage || !_stageMoves.empty())
        return;
    _stageMoves.listen(*stage, InputEvents::POINTER_MOVE, [this](platform::Event&) {
        if (!dragging)
            return;
        getval();
        sendChange();
    });
}

SliderUI_Grip::~SliderUI_Grip()
{
    // Off before the drag stops, so that its release finds nobody here.
    _listeners.clear();
    if (dragging)
        if (auto* router = platform::InputRouter::forStage(asset->stage()); router && router->dragItem() == asset.get())
            router->stopDrag();
}

double SliderUI_Grip::length() const { return horizontal() ? asset->width() : asset->height(); }

double SliderUI_Grip::coordinate() const { return horizontal() ? asset->x() : -asset->y(); }

void SliderUI_Grip::setLimits()
{
    range = traklength - length() + 4;
    if (horizontal())
        limits = platform::Rect{-range / 2, Gy, range, 0};
    else
        limits = platform::Rect{Gx, -range / 2, 0, range};
}

double SliderUI_Grip::getval()
{
    val = unit(rounded((kFactor * coordinate() + range / 2) / range));
    return val;
}

void SliderUI_Grip::setval(double v, bool relimit)
{
    if (relimit)
        setLimits();
    val = unit(rounded(v));
    const double p = (range * val - range / 2) / kFactor;
    if (horizontal())
        asset->setX(p);
    else
        asset->setY(-p);
    sendChange();
}

void SliderUI_Grip::hop(double c)
{
    if (horizontal())
        asset->setX(c);
    else
        asset->setY(c);
    setval(getval());
}

void SliderUI_Grip::settraklength(const platform::DisplayItem& track)
{
    traklength = horizontal() ? track.width() : track.height();
    setLimits();
}

void SliderUI_Grip::sendChange() { asset->dispatch(SliderUI::CHANGE_EVENT); }

void SliderUI_Grip::look(const std::shared_ptr<const ColorMatrixFilter>& filter) { asset->setFilters({filter}); }

void SliderUI_Grip::press()
{
    followStage(); // a grip made off the stage starts following at its first press
    look(dark);
    setLimits();
    dragging = true;
    if (auto* router = platform::InputRouter::forStage(asset->stage()))
        router->startDrag(*asset, true, limits);
    asset->dispatch(SliderEvents::SLIDER_DRAG_START);
}

void SliderUI_Grip::release()
{
    look(colr);
    dragging = false;
    if (auto* router = platform::InputRouter::forStage(asset->stage()); router && router->dragItem() == asset.get())
        router->stopDrag();
    asset->dispatch(SliderEvents::SLIDER_DRAG_STOP);
    getval();
    sendChange();
}

} // namespace qv
