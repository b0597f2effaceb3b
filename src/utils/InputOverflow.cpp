/*
 * Slides a text field sideways under its mask so that the caret stays in view. The setters store
 * the highlight and, when it has changed, run checkInput, which widens and moves the field and
 * then has checkCursor place the caret from the field's new x. The end of the highlight serves as
 * the caret's index throughout.
 */
#include "utils/InputOverflow.h"

#include <algorithm>

#include "platform/text/TextBox.h"

namespace qv {

InputOverflow::InputOverflow(std::shared_ptr<platform::TextBox> field, std::shared_ptr<platform::DisplayItem> mask)
    : _field(std::move(field)), _mask(std::move(mask))
{
    if (_field && _mask)
        _field->setMask(_mask);
}

platform::Rect InputOverflow::validateHighlight(double x, double width) const
{
    if (!_mask)
        return {x, 0, width, 0};
    const double left = _mask->x();
    const double right = _mask->x() + _mask->width();
    bool raised = false;
    // With a mask from 100 to 300, x 80 becomes 100 and the width stays. From x 280 a width of 50
    // is cut to 20, and x 320 becomes 300 with width 0.
    if (x < left) {
        x = left;
        raised = true;
    } else if (x > right) {
        x = right;
    }
    if (!raised)
        width = std::min(width, right - x);
    return {x, 0, width, 0};
}

void InputOverflow::setHighlight(int start, int end)
{
    if (start == _highlightFrom && end == _highlightTo)
        return;
    _highlightFrom = start;
    _highlightTo = end;
    checkInput();
}

void InputOverflow::setHighlightStart(int v)
{
    if (v == _highlightFrom)
        return;
    _highlightFrom = v;
    checkInput();
}

void InputOverflow::setHighlightEnd(int v)
{
    if (v == _highlightTo)
        return;
    _highlightTo = v;
    checkInput();
}

void InputOverflow::checkInput()
{
    if (!_mask || !_field)
        return;
    const double textWidth = _field->textWidth();
    const int length = _field->length();
    const int caret = _highlightTo;
    double fieldWidth = _field->boxWidth();
    if (fieldWidth < textWidth) {
        // Grows about its centre, and never shrinks again.
        const double grown = textWidth * 2;
        // A box 100 wide at x 50 with text 150 wide becomes 300 wide at x -50: the centre stays at
        // 100.
        _field->setX(_field->x() - (grown - fieldWidth) / 2);
        _field->setWidth(grown);
        fieldWidth = grown;
    }
    const double maskX = _mask->x();
    const double maskWidth = _mask->width();
    if (maskWidth >= textWidth) {
        _field->setX(maskX + (maskWidth - fieldWidth) / 2);
    } else if (caret >= length) {
        // The centred text ends at the field's x plus half of both widths, so this leaves that end
        // 3 points inside the mask's right edge.
        _field->setX(maskX + maskWidth - fieldWidth / 2 - textWidth / 2 - 3);
    } else {
        int leftEdge = -1;
        int rightEdge = length;
        // Going down from the last character, leftEdge keeps the highest index cut off on the left
        // and rightEdge ends as the lowest one cut off on the right. A caret between them leaves
        // the field where it is.
        for (int i = length - 1; i >= 0; --i) {
            auto box = _field->charBoundaries(i);
            if (!box)
                continue;
            if (leftEdge < 0 && _field->x() + box->x - 3 < maskX)
                leftEdge = i;
            if (_field->x() + box->right() + 3 > maskX + maskWidth)
                rightEdge = i;
        }
        if (auto caretBox = _field->charBoundaries(std::max(caret, 0))) {
            if (caret < leftEdge)
                _field->setX(maskX - caretBox->x);
            else if (caret > rightEdge)
                _field->setX(maskX + maskWidth / 2 - caretBox->x);
        }
    }
    checkCursor(caret, textWidth);
}

void InputOverflow::checkCursor(int caretIndex, double textWidth)
{
    if (!_caret)
        return;
    // Stands in when the character has no box: the end of the centred text.
    _caret->setX(_field->x() + _field->boxWidth() / 2 + textWidth / 2);
    // The caret follows the character before it; at index 0 it takes the left side of the first.
    if (auto box = _field->charBoundaries(std::max(caretIndex - 1, 0)))
        _caret->setX(_field->x() + box->x + (caretIndex > 0 ? box->width : 0));
}

void InputOverflow::reset()
{
    _highlightFrom = 0;
    _highlightTo = 0;
}

void InputOverflow::dispose()
{
    _field.reset();
    _mask.reset();
    _caret.reset();
    reset();
}

} // namespace qv
