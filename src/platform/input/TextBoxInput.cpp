/*
 * Translates presses, drags, keys and typed text into caret, selection and editing calls on a text
 * box. Callers pass an item through interactiveBox first and use the other functions on the box it
 * returns. No state is kept here: the fixed end of a selection is worked out anew from the box's
 * caret and selection range.
 */
#include "platform/input/TextBoxInput.h"

#include "platform/input/Clipboard.h"
#include "platform/input/InputEvents.h"
#include "platform/input/KeyEvent.h"
#include "platform/text/TextBox.h"

namespace qv::platform {

// A null item, another kind of item and a box that is neither editable nor selectable all give
// nullptr.
TextBox* TextBoxInput::interactiveBox(DisplayItem* item)
{
    auto* box = dynamic_cast<TextBox*>(item);
    if (!box || !(box->editable() || box->selectable()))
        return nullptr;
    return box;
}

void TextBoxInput::press(TextBox& box, Point local, bool extend)
{
    int at = box.caretIndexAtPoint(local);
    // The end opposite the caret stays fixed. With 3 to 7 selected and the caret at 7, a press at
    // 10 selects from 3 to 10; with the caret at 3, the fixed end is 7. Without a selection, the
    // caret itself is the fixed end.
    if (extend && box.selectable())
        box.setSelection(box.caretIndex() == box.selectionEndIndex() ? box.selectionBeginIndex()
                                                                     : box.selectionEndIndex(),
                         at);
    else
        box.setSelection(at, at);
}

void TextBoxInput::drag(TextBox& box, Point local)
{
    if (!box.selectable())
        return;
    // The anchor stays where the press put it; the caret follows the pointer.
    int anchor = box.caretIndex() == box.selectionEndIndex() ? box.selectionBeginIndex() : box.selectionEndIndex();
    box.setSelection(anchor, box.caretIndexAtPoint(local));
}

bool TextBoxInput::key(TextBox& box, const KeyEvent& e)
{
    const bool shortcut = e.ctrlKey() || e.commandKey();
    const bool extend = e.shiftKey();
    switch (e.keyCode()) {
    case KeyCodes::BACKSPACE:
        return box.backspace();
    case KeyCodes::DELETE:
        return box.deleteForward();
    case KeyCodes::LEFT:
        box.moveCaret(CaretMove::Left, extend);
        return true;
    case KeyCodes::RIGHT:
        box.moveCaret(CaretMove::Right, extend);
        return true;
    case KeyCodes::UP:
        box.moveCaret(CaretMove::Up, extend);
        return true;
    case KeyCodes::DOWN:
        box.moveCaret(CaretMove::Down, extend);
        return true;
    case KeyCodes::HOME:
        box.moveCaret(shortcut ? CaretMove::TextStart : CaretMove::LineStart, extend);
        return true;
    case KeyCodes::END:
        box.moveCaret(shortcut ? CaretMove::TextEnd : CaretMove::LineEnd, extend);
        return true;
    case KeyCodes::ENTER:
        // In a single-line box this returns false and inserts nothing.
        return box.multiline() && box.insertText("\n");
    default:
        break;
    }
    if (!shortcut)
        return false;
    // A password box never gives its characters away.
    const bool canCopy = !box.displayAsPassword() && box.selectionBeginIndex() != box.selectionEndIndex();
    switch (e.keyCode()) {
    case KeyCodes::A:
        box.selectAll();
        return true;
    // The letter codes are offsets from A, here 2 for C.
    case KeyCodes::A + ('C' - 'A'):
        if (canCopy)
            Clipboard::setText(box.selectedText());
        return canCopy;
    case KeyCodes::A + ('X' - 'A'):
        if (!canCopy || !box.editable())
            return false;
        Clipboard::setText(box.selectedText());
        // canCopy ensures that the selection isn't empty here; the text is copied before it is
        // removed.
        return box.backspace();
    case KeyCodes::A + ('V' - 'A'):
        return box.insertText(Clipboard::text());
    default:
        return false;
    }
}

bool TextBoxInput::typed(TextBox& box, const std::string& utf8)
{
    return box.insertText(utf8);
}

} // namespace qv::platform
