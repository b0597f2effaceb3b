#pragma once

#include <memory>

#include "platform/display/Geometry.h"
#include "platform/text/Forward.h"
#include "platform/text/TextFormat.h"

namespace qv {

// How a label was laid out in its design clip, captured once, so that every
// new title is fitted from the designed geometry and format rather than from
// the result of the previous fit.
class DefaultTextFieldOptions {
public:
    explicit DefaultTextFieldOptions(std::shared_ptr<platform::TextBox> textField);

    const std::shared_ptr<platform::TextBox>& txt() const { return _txt; }
    // x, y, width and height as designed.
    const platform::Rect& border() const { return _border; }
    const platform::TextFormat& format() const { return _format; }
    platform::AutoSize autoSize() const { return _autoSize; }

    // Auto-size, x, y, width and height as designed, an empty text, and the
    // designed format, also for the text set next.
    void reset();

private:
    std::shared_ptr<platform::TextBox> _txt;
    platform::Rect _border;
    platform::TextFormat _format;
    platform::AutoSize _autoSize{};
};

} // namespace qv
