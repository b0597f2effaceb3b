/*
 * Holds the states as text, so two values match when their characters do, whatever their
 * addresses. Each constant points at a string literal, which lives for the whole run, so a copy of
 * the view can be kept without owning anything.
 */
#pragma once

#include <string_view>

namespace qv::mail {

// The messages module's states, and the overlay values.
class AppStates {
public:
    // Constants only: no object can be made.
    AppStates() = delete;
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view INITIALIZING = "initializing";
    static constexpr std::string_view PENDING_DATA = "pending-data";
    static constexpr std::string_view INITIALIZED = "initialized";
    static constexpr std::string_view LAUNCHED = "launched";
    static constexpr std::string_view BLOCKED = "blocked";
    static constexpr std::string_view HIDDEN = "hidden";
    static constexpr std::string_view INBOX = "inbox";
    static constexpr std::string_view INBOX_EMPTY = "inbox-empty";
    static constexpr std::string_view ARCHIVED = "archived";
    static constexpr std::string_view ARCHIVED_EMPTY = "archived-empty";
    static constexpr std::string_view MAIL_DETAILS = "mail-details";
};

} // namespace qv::mail
