#pragma once

#include <string>

#include "platform/display/Geometry.h"

namespace qv::platform {

class DisplayItem;
class KeyEvent;
class TextBox;

// The user's side of text boxes: the input router hands it the presses, drags,
// keys and typed text that reach a text box and nobody prevented, and it calls
// the box's editing operations (which keep the box's own rules).
class TextBoxInput {
public:
    // item as a text box the user can select in or type into, else nullptr.
    static TextBox* interactiveBox(DisplayItem* item);

    // A press puts the caret under the pointer (extend: moves the selection's end).
    static void press(TextBox& box, Point local, bool extend);
    // Moving with the button down selects from the press to the pointer.
    static void drag(TextBox& box, Point local);
    // Editing and caret keys, select all, copy, cut and paste; true when it acted.
    static bool key(TextBox& box, const KeyEvent& event);
    static bool typed(TextBox& box, const std::string& utf8);
};

} // namespace qv::platform
