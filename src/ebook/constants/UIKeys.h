/*
 * Holds the sub-keys that travel with actions, the tutorial names and the name of the tap sound.
 * For search and panel actions the controller hands the sub-key, not the action key, on to the
 * models.
 */
#pragma once

#include <string_view>

namespace qv::ebook {

// Sub-keys that travel as the first argument of some actions, and the names of
// the views' tutorials.
struct UIKeys {
    // Together with search-start and search-cancel, one of the three sub-keys for which a search
    // action plays the tap sound.
    static constexpr std::string_view SEARCH = "search";
    static constexpr std::string_view SEARCH_START = "search-start";
    static constexpr std::string_view SEARCH_CANCEL = "search-cancel";
    static constexpr std::string_view SEARCH_NEAREST = "search-nearest";
    static constexpr std::string_view SOFT_KEYBOARD = "soft-keyboard";
    static constexpr std::string_view SOFT_KEYBOARD_CLOSE = "soft-keyboard-close";
    // The controller sends this to the reader model for a content-scrolled action, as it sends
    // "zoom" for content-zoomed.
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view PRINT = "print";
    static constexpr std::string_view ZOOM = "zoom";
    static constexpr std::string_view ZOOM_SLIDER = "zoom-slider";
    static constexpr std::string_view PREVIOUS = "previous";
    static constexpr std::string_view NEXT = "next";
    static constexpr std::string_view COMPLETED = "completed";
    static constexpr std::string_view CONTENT_TUTORIAL = "content-tutorial";
    static constexpr std::string_view INDEXES_TUTORIAL = "indexes-tutorial";
    static constexpr std::string_view HIGHLIGHT_TUTORIAL = "highlight-tutorial";
};

// The reader's one sound.
struct SoundsKeys {
    static constexpr std::string_view NAV_TAP = "nav-tap";
};

} // namespace qv::ebook
