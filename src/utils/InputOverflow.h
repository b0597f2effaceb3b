#pragma once

#include <memory>

#include "platform/display/Geometry.h"

namespace qv::platform {
class DisplayItem;
class TextBox;
} // namespace qv::platform

namespace qv {

// Keeps the caret of one faux input visible when the field has a mask
// narrower than its text: the (centred) text slides under the mask. Without
// a mask it only keeps the selection.
class InputOverflow {
public:
    explicit InputOverflow(std::shared_ptr<platform::TextBox> field, std::shared_ptr<platform::DisplayItem> mask = nullptr);

    void init(std::shared_ptr<platform::DisplayItem> caret) { _caret = std::move(caret); }
    bool isMasked() const { return _mask != nullptr; }
    // The highlight's x and width kept within the mask; (x, 0, width, 0).
    platform::Rect validateHighlight(double x, double width) const;
    void setHighlight(int start, int end);
    int highlightStart() const { return _highlightFrom; }
    int highlightEnd() const { return _highlightTo; }
    void setHighlightStart(int v);
    void setHighlightEnd(int v);
    // Re-positions the field under its mask and the caret after it.
    void checkInput();
    void reset();
    void dispose();

private:
    void checkCursor(int caretIndex, double textWidth);

    std::shared_ptr<platform::TextBox> _field;
    std::shared_ptr<platform::DisplayItem> _mask;
    std::shared_ptr<platform::DisplayItem> _caret;
    int _highlightFrom = 0;
    int _highlightTo = 0;
};

} // namespace qv
