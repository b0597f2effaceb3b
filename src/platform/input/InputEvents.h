#pragma once

namespace qv::platform {

// Names of the input events the router sends on display items.
//
// Pointer, wheel, touch, zoom and key events bubble from their target up to
// the stage. Over and out do not bubble: each item that the pointer entered or
// left gets its own, so a container hears one over when the pointer comes onto
// any of its children and no out while it moves between them.
struct InputEvents {
    static constexpr const char* POINTER_DOWN = "pointerDown";
    static constexpr const char* POINTER_UP = "pointerUp"; // always on the item that got the press
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";
    static constexpr const char* CLICK = "click";
    static constexpr const char* POINTER_OVER = "pointerOver";
    static constexpr const char* POINTER_OUT = "pointerOut";
    static constexpr const char* POINTER_MOVE = "pointerMove";
    static constexpr const char* MIDDLE_DOWN = "middleDown";
    static constexpr const char* MIDDLE_UP = "middleUp";
    static constexpr const char* RIGHT_DOWN = "rightDown";
    static constexpr const char* RIGHT_UP = "rightUp";
    static constexpr const char* STAGE_LEAVE = "stageLeave"; // on the stage only
    static constexpr const char* WHEEL = "wheel";

    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* ZOOM = "gestureZoom";

    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* TEXT_INPUT = "textInput"; // typed text, to the focus
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
};

// Modifier keys held during a pointer, wheel or key event.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool command = false;
    bool operator==(const KeyModifiers&) const = default;
};

// Key codes carried by key events; letters and digits are their upper-case
// ASCII codes (65-90, 48-57).
struct KeyCodes {
    static constexpr int BACKSPACE = 8;
    static constexpr int TAB = 9;
    static constexpr int ENTER = 13;
    static constexpr int SHIFT = 16;
    static constexpr int CONTROL = 17;
    static constexpr int ALT = 18;
    static constexpr int CAPS_LOCK = 20;
    static constexpr int ESCAPE = 27;
    static constexpr int SPACE = 32;
    static constexpr int PAGE_UP = 33;
    static constexpr int PAGE_DOWN = 34;
    static constexpr int END = 35;
    static constexpr int HOME = 36;
    static constexpr int LEFT = 37;
    static constexpr int UP = 38;
    static constexpr int RIGHT = 39;
    static constexpr int DOWN = 40;
    static constexpr int INSERT = 45;
    static constexpr int DELETE = 46;
    static constexpr int DIGIT_0 = 48;
    static constexpr int A = 65;
    static constexpr int Z = 90;
    static constexpr int COMMAND = 15;
    // The device's back key arrives as ESCAPE.
    static constexpr int BACK = ESCAPE;
};

} // namespace qv::platform
