/*
 * Runs one colour dot on a clip supplied by the caller. Pointer events on the clip drive the
 * highlight and are passed on as COLOR_DOT_CLICKED; a tap does not select the dot, which is left
 * to whoever calls select.
 */
#include "views/screens/components/scratchpad/ColorPickerDot.h"

#include "platform/display/Container.h"
#include "platform/input/InputEvents.h"

namespace qv {

ColorPickerDot::ColorPickerDot(std::shared_ptr<platform::Container> clip) : _clip(std::move(clip))
{
    if (!_clip || !_clip->childByName("dotmc") || !_clip->childByName("hilitemc"))
        throw std::invalid_argument("a colour dot needs \"dotmc\" and \"hilitemc\"");
    _clip->setMouseChildren(false);
    _clip->setButtonMode(true);
    _listeners.listen(*_clip, platform::InputEvents::CLICK,
                      [this](platform::Event&) { _clip->dispatch(COLOR_DOT_CLICKED); });
    // Hovering never dims a selected dot: its highlight stays at 1 both on entering and on
    // leaving.
    _listeners.listen(*_clip, platform::InputEvents::POINTER_OVER,
                      [this](platform::Event&) { showHighlight(_selected ? 1 : 0.3); });
    _listeners.listen(*_clip, platform::InputEvents::POINTER_OUT,
                      [this](platform::Event&) { showHighlight(_selected ? 1 : 0); });
    showHighlight(0);
}

ColorPickerDot::~ColorPickerDot() { dispose(); }

void ColorPickerDot::setup(const Setup& values)
{
    // Without a hex the dot keeps its earlier colour, at first "000000".
    if (values.hex)
        _hex = *values.hex;
    // The arguments go in as h, b, c, s, which is not the field order of Setup.
    _filter = ColorData(values.h, values.b, values.c, values.s);
    _clip->childByName("dotmc")->setColorTransform(platform::ColorTransform::solid(color()));
}

// Reads the text as base 16, so "EF8425" gives 0xEF8425; text with no leading hex digit makes
// stoul throw.
uint32_t ColorPickerDot::color() const { return static_cast<uint32_t>(std::stoul(_hex, nullptr, 16)); }

void ColorPickerDot::select(bool flag)
{
    _selected = flag;
    showHighlight(flag ? 1 : 0);
}

void ColorPickerDot::showHighlight(double alpha)
{
    if (auto h = _clip->childByName("hilitemc"))
        h->setAlpha(alpha);
}

void ColorPickerDot::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _listeners.clear();
}

} // namespace qv
