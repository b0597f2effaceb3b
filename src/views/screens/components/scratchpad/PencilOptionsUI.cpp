/*
 * Keeps a pencil's thickness and colour in step with a slider, a row of dots and a sample stroke.
 * Slider moves pass through onSlider and dot taps through selectDot; both store the new value
 * before announcing it, so a listener can read it back from weight or colr.
 */
#include "views/screens/components/scratchpad/PencilOptionsUI.h"

#include <cmath>
#include <cstdio>

#include "components/sliders/SliderUI.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace qv {

PencilOptionsUI::PencilOptionsUI(std::shared_ptr<platform::Container> clip) : _clip(std::move(clip))
{
    auto art = _clip->childAs<platform::Container>("slidermc");
    if (!art)
        throw std::invalid_argument("the pencil tab needs \"slidermc\"");
    _slider = std::make_unique<SliderHorizontal>(art);
    // Set before the listener is added, so the starting position is not taken for a change; weight
    // 6 stands at 0.3.
    _slider->setval(static_cast<double>(_weight - weightmin) / (weightmax - weightmin));
    _listeners.listen(*art, SliderUI::CHANGE_EVENT, [this](platform::Event&) { onSlider(); });
    for (size_t i = 0; i < colors.size(); ++i) {
        auto dotClip = _clip->childAs<platform::Container>("dot" + std::to_string(i));
        if (!dotClip)
            throw std::invalid_argument("the pencil tab needs eight colour dots");
        auto dot = std::make_unique<ColorPickerDot>(dotClip);
        dot->setup({std::string(colors[i].hex), colors[i].h, colors[i].s, colors[i].b, 0});
        const int index = static_cast<int>(i);
        _listeners.listen(*dotClip, ColorPickerDot::COLOR_DOT_CLICKED,
                          [this, index](platform::Event&) { selectDot(index); });
        _dots.push_back(std::move(dot));
    }
    // Starts with the last dot, black, and already dispatches COLOR_CHANGED on the clip.
    selectDot(static_cast<int>(colors.size()) - 1);
}

// Defined here because the header merely declares SliderHorizontal, and destroying _slider needs
// the full type.
PencilOptionsUI::~PencilOptionsUI() { dispose(); }

void PencilOptionsUI::onSlider()
{
    // Rounds to the nearest whole weight: 0.47 gives 7.7, hence 8. Moves within the same weight
    // announce nothing.
    const int w = static_cast<int>(std::floor(weightmin + _slider->getval() * (weightmax - weightmin) + 0.5));
    if (w == _weight)
        return;
    _weight = w;
    drawSample();
    _clip->dispatch(WEIGHT_CHANGED);
}

void PencilOptionsUI::setWeight(int value)
{
    // Stored before the slider moves: for 9 the slider goes to 0.6, onSlider works out 9 again and
    // returns without sending WEIGHT_CHANGED.
    _weight = value;
    drawSample();
    _slider->setval(static_cast<double>(value - weightmin) / (weightmax - weightmin));
}

int PencilOptionsUI::setColor(uint32_t value)
{
    char hex[16];
    // Six padded upper-case digits match the way the table is written; a value above FFFFFF gives
    // more digits and finds no dot.
    std::snprintf(hex, sizeof hex, "%06X", static_cast<unsigned>(value));
    for (size_t i = 0; i < colors.size(); ++i)
        if (std::string_view(colors[i].hex) == hex) {
            selectDot(static_cast<int>(i));
            return static_cast<int>(i);
        }
    return -1;
}

// The index must name an existing dot. Choosing the dot already selected still sends
// COLOR_CHANGED.
void PencilOptionsUI::selectDot(int index)
{
    for (auto& d : _dots)
        d->deselect();
    auto& dot = *_dots[index];
    _colr = dot.color();
    if (auto shaft = _clip->childByName("shaftmc"))
        shaft->setFilters({dot.filter().getFilterData()});
    drawSample();
    dot.select();
    _clip->dispatch(COLOR_CHANGED);
}

void PencilOptionsUI::drawSample()
{
    auto holder = _clip->childAs<platform::Container>("strokemc");
    if (!holder)
        return;
    // Clears the old sample, so that lines do not pile up with each change.
    holder->removeChildren();
    auto line = std::make_shared<platform::Shape>();
    line->drawing().lineStyle(_weight, _colr);
    line->drawing().moveTo(0, 0);
    line->drawing().lineTo(55, 0);
    holder->addChild(line);
}

void PencilOptionsUI::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Disconnected before the dots and the slider go, as the callbacks reach both.
    _listeners.clear();
    for (auto& d : _dots)
        d->dispose();
    _dots.clear();
    _slider.reset();
}

} // namespace qv
