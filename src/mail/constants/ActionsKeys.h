/*
 * Names the messages module's keys as compile-time text. MailsController looks an action key up by
 * its content in a map of handlers and ignores one without an entry, so a new action needs both a
 * constant here and a handler there. Arguments travel beside the key as a vector of std::any, and
 * a handler finds one only at its expected position and with its exact type.
 */
#pragma once

#include <string_view>

namespace qv::mail {

// The module's keys: update keys that the models announce, action keys that
// the views hand the controller, and the store's tags of its running action.
class ActionsKeys {
public:
    ActionsKeys() = delete;
    // Update keys.
    static constexpr std::string_view APP_STATE_CHANGED = "app-state-changed";
    static constexpr std::string_view OVERLAY_STATE_CHANGED = "overlay-state-changed";
    static constexpr std::string_view APP_DISPOSED = "app-disposed";
    static constexpr std::string_view SOUND_PLAYED = "sound-played";
    static constexpr std::string_view MAIL_READ = "mail-read";
    // One letter short of MAIL_ARCHIVED, yet a separate key; the restore pair below is alike.
    static constexpr std::string_view MAIL_ARCHIVE = "mail-archive";
    static constexpr std::string_view MAIL_RESTORE = "mail-restore";
    static constexpr std::string_view MAIL_ARCHIVED = "mail-archived";
    static constexpr std::string_view MAIL_RESTORED = "mail-restored";
    static constexpr std::string_view MAILS_SORTING = "mail-sorting";
    static constexpr std::string_view MAILS_SORTED = "mail-sorted";
    static constexpr std::string_view INBOX_CHANGED = "inbox-changed";
    static constexpr std::string_view ARCHIVE_CHANGED = "archive-changed";
    // Action keys.
    static constexpr std::string_view FIRST_LAUNCH = "first-launch";
    static constexpr std::string_view APP_READY = "app-ready";
    // A true first argument asks for the archive instead, which makes the same model call as
    // GO_ARCHIVED.
    static constexpr std::string_view GO_INBOX = "go-inbox";
    static constexpr std::string_view GO_ARCHIVED = "go-archived";
    static constexpr std::string_view SET_DATA = "set-data";
    // The controller reads the selection from argument 1 and a flag from argument 2.
    static constexpr std::string_view LIST_ITEM_SELECT = "list-item-select";
    static constexpr std::string_view CHANGE_SORTING = "change-sorting";
    // Shares its text with SoundsKeys::NAV_TAP, which is a sound and not an action.
    static constexpr std::string_view NAVIGATION_TAP = "nav-tap";
    static constexpr std::string_view CLOSE_OVERLAY = "close-overlay";
    static constexpr std::string_view ARCHIVE_MESSAGE = "archive-message";
    static constexpr std::string_view RESTORE_MESSAGE = "restore-message";
    static constexpr std::string_view SHOW = "show";
    static constexpr std::string_view HIDE = "hide";
    // The last action that the controller obeys.
    static constexpr std::string_view DISPOSE = "dispose";
    static constexpr std::string_view MUTE = "mute";
    // The store's tags (never sent to the controller).
    static constexpr std::string_view SORT_INBOX = "sort-inbox";
    static constexpr std::string_view SORT_ARCHIVE = "sort-archive";
};

} // namespace qv::mail
