/*
 * Holds its keys as static constexpr pointers to literals, so they are used without an instance
 * and need no source file of their own. Comparing two such pointers with == compares addresses,
 * not characters, so a comparison needs std::string or std::string_view on one side. Each value is
 * distinct, which lets one key stand for one thing wherever they share a lookup.
 */
#pragma once

namespace qv {

// Keys of the buttons factory, the names of a scroll bar's parts and three
// navigation requests of the reader.
struct ButtonsKeys {
    static constexpr const char* DEFAULT = "default";
    static constexpr const char* ARROW_UP = "arrow-up";
    static constexpr const char* ARROW_LEFT = "arrow-left";
    static constexpr const char* ARROW_DOWN = "arrow-down";
    static constexpr const char* ARROW_RIGHT = "arrow-right";
    static constexpr const char* ZOOM_IN = "zoom-in";
    static constexpr const char* ZOOM_OUT = "zoom-out";
    static constexpr const char* REWIND = "rewind";
    static constexpr const char* FORWARD = "forward";
    static constexpr const char* MAGNIFY = "magnify";
    static constexpr const char* INPUT_CROSS = "input-cross";
    static constexpr const char* COLOR_ITEM = "color-item";
    static constexpr const char* COLOR_TRASH = "color-trash";
    static constexpr const char* GO = "go";
    static constexpr const char* FLAT = "flat";
    // A different key from "arrow-up", as "down" is from "arrow-down": swapping them selects
    // another entry.
    static constexpr const char* UP = "up";
    static constexpr const char* DOWN = "down";
    static constexpr const char* TRACK = "track";
    static constexpr const char* FULL_SCREEN = "full-screen";
    // "print" begins this value and the next, so keys must be matched whole, not by prefix.
    static constexpr const char* PRINT_REQUEST = "print-request";
    static constexpr const char* PRINT_REQUEST_CANCELLED = "print-request-cancelled";
    static constexpr const char* PRINT = "print";
    static constexpr const char* PREVIOUS = "previous";
    static constexpr const char* NEXT = "next";
    static constexpr const char* GOT_IT = "got-it";
    static constexpr const char* MENU = "menu";
    static constexpr const char* TUTORIAL_REQUEST = "tutorial-request";
    static constexpr const char* BACK = "back";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* ROTATE = "rotate";
    static constexpr const char* ARCHIVE = "archive";
    static constexpr const char* RESTORE = "restore";
    static constexpr const char* CANCEL = "cancel";
};

} // namespace qv
