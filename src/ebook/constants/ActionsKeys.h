/*
 * Holds the texts by which the reader's views, controller and models name actions and changes. The
 * controller's table spells its action keys as literals, so a value changed here must be changed
 * there too: the controller ignores a key it does not find.
 */
#pragma once

#include <string_view>

namespace qv::ebook {

// The keys views send to the controller's action, and the update keys with
// which the models announce their changes.
struct ActionsKeys {
    static constexpr std::string_view FIRST_LAUNCH = "first-launch";
    static constexpr std::string_view APP_READY = "app-ready";
    static constexpr std::string_view SHOW = "show";
    static constexpr std::string_view HIDE = "hide";
    static constexpr std::string_view DISPOSE = "dispose";
    // The first argument must be the boolean true to mute; a missing or different value is passed
    // on as false.
    static constexpr std::string_view MUTE = "mute";
    static constexpr std::string_view MAIN_MENU_SELECT = "main-menu-select";
    // Carries the menu index, then an optional true that suppresses the tap sound.
    static constexpr std::string_view INDEX_MENU_SELECT = "index-menu-select";
    static constexpr std::string_view CONTENT_ITEM_SELECT = "content-item-select";
    static constexpr std::string_view TESTS_CONTENT_ITEM_SELECT = "tests-content-item-select";
    static constexpr std::string_view INDICES_ITEM_SELECT = "indices-item-select";
    static constexpr std::string_view HIGHLIGHTS_UPDATED = "highlights-updated";
    // SoundsKeys::NAV_TAP has the same text, but there it names a sound rather than an action.
    static constexpr std::string_view NAVIGATION_TAP = "nav-tap";
    static constexpr std::string_view PANEL_ACTION = "panel-action";
    // For this key and the next, the controller skips the first argument and reads the value from
    // the second and a tests flag from the third.
    static constexpr std::string_view CONTENT_ZOOMED = "content-zoomed";
    static constexpr std::string_view CONTENT_SCROLLED = "content-scrolled";
    // This key and the two after it have empty handlers in the controller, so sending them changes
    // nothing.
    static constexpr std::string_view SCROLL_CLICKED = "scroll-clicked";
    static constexpr std::string_view SLIDER_CLICKED = "slider-clicked";
    static constexpr std::string_view PANEL_CLICKED = "panel-clicked";
    static constexpr std::string_view CLOSE_OVERLAY = "close-overlay";
    static constexpr std::string_view INNER_TAP = "inner-tap";
    // Start, cancel and keyboard share one handler, which goes by the sub-key in the first
    // argument and not by the action key.
    static constexpr std::string_view SEARCH_START = "search-start";
    static constexpr std::string_view SEARCH_CANCEL = "search-cancel";
    static constexpr std::string_view SEARCH_KEYBOARD = "search-keyboard";
    static constexpr std::string_view SEARCH_NEAREST = "search-nearest";
    static constexpr std::string_view PRINT = "print";

    static constexpr std::string_view APP_STATE_CHANGED = "app-state-changed";
    static constexpr std::string_view OVERLAY_STATE_CHANGED = "overlay-state-changed";
    static constexpr std::string_view SAVE_USER_DATA = "save-user-data";
    static constexpr std::string_view APP_DISPOSED = "app-disposed";
    static constexpr std::string_view CONTENT_CHANGED = "content-changed";
    static constexpr std::string_view PAGE_CHANGED = "page-changed";
    static constexpr std::string_view TO_NEXT_PAGE = "to-next-page";
    static constexpr std::string_view TO_PREV_PAGE = "to-prev-page";
    // Dispatched by the sounds model after it has stored the sound's key.
    static constexpr std::string_view SOUND_PLAYED = "sound-played";
    static constexpr std::string_view RESET = "reset";
    static constexpr std::string_view FULL_PRINT_REQUESTED = "full-print-request";
    // Also arrives as the first argument of a navigation tap; embedded in the application, the
    // controller then offers the print choice.
    static constexpr std::string_view PRINT_REQUESTED = "print-request";
    // The controller sends this to the reader model from both buttons of the print choice,
    // confirmed or not.
    static constexpr std::string_view PRINT_REQUEST_CANCELLED = "print-request-cancelled";
    static constexpr std::string_view SEARCH_UPDATED = "search-updated";
    static constexpr std::string_view READER_UPDATED = "reader-updated";
    static constexpr std::string_view READER_CONTENT_UPDATED = "reader-content-updated";
    static constexpr std::string_view PRINT_PDF = "printPDF";
};

} // namespace qv::ebook
