/*
 * Gives string keys that callers pass as plain text and PopupManager and the alerts compare by
 * value. PopupManager uses some of them to choose a size, a sound or whether the popup may be
 * removed, so changing a value here changes which of those branches a request takes.
 */
#pragma once

#include <string_view>

namespace qv {

// The popup keys: the frame label of a lesson popup, or what a parent alert
// shows (its buttons, default message and backdrop).
struct PopupLabel {
    static constexpr std::string_view SYS_SECOND_TRY = "SYS_SECOND_TRY";
    // showPopupNormalOnLayer does not lock this popup against removePopup, as it does the others
    // it builds.
    static constexpr std::string_view SYS_PUZZLE_INTRO = "SYS_PUZZLE_INTRO";
    // PopupManager answers this key with a sound and builds no popup.
    static constexpr std::string_view SYS_END_LESSON = "SYS_END_LESSON";
    static constexpr std::string_view SYS_START_ASSIGNMENT = "SYS_START_ASSIGNMENT";
    static constexpr std::string_view SYS_PRINT_HOWMANY = "SYS_PRINT_HOWMANY";
    // The only key whose value differs from its name.
    static constexpr std::string_view SYS_POPUP_TEXT = "SYS_PRINT_PROGRESS";
    static constexpr std::string_view SYS_USER_IDLE = "SYS_USER_IDLE";
    static constexpr std::string_view SYS_MODAL_TEXT = "SYS_MODAL_TEXT";
    // The text key PopupManager::show uses for its wait message.
    static constexpr std::string_view SYS_MODAL_SMALL_TEXT = "SYS_MODAL_SMALL_TEXT";
    static constexpr std::string_view PS_NO_INPUT_TXT = "PS_NO_INPUT_TXT";
    static constexpr std::string_view PS_COMMA_WARNING = "PS_COMMA_WARNING";
    static constexpr std::string_view PS_NO_INPUT_MC = "PS_NO_INPUT_MC";
    static constexpr std::string_view PS_NO_INPUT_MIX = "PS_NO_INPUT_MIX";
    static constexpr std::string_view PS_ONE_ANSWER = "PS_ONE_ANSWER";
    static constexpr std::string_view DYNAMIC_YES_NO = "DYNAMIC_YES_NO";
    static constexpr std::string_view DYNAMIC_PRINT_CANCEL = "DYNAMIC_PRINT_CANCEL";
    static constexpr std::string_view DYNAMIC_OK = "DYNAMIC_OK";
    static constexpr std::string_view DYNAMIC_OK_NOT_NOW = "DYNAMIC_OK_NOT_NOW";
    static constexpr std::string_view DYNAMIC_LOGOUT_LESSON = "DYNAMIC_LOGOUT_LESSON";
    static constexpr std::string_view PA_ASK_DELETE = "PA_ASK_DELETE";
    static constexpr std::string_view PA_ASK_DELETELESSON = "PA_ASK_DELETELESSON";
    static constexpr std::string_view PA_ASK_EDITLESSON = "PA_ASK_EDITLESSON";
    static constexpr std::string_view PA_ASK_RIGHTWRONG = "PA_ASK_RIGHTWRONG";
    // As the text of a PARENT popup, this selects the large alert size as the reference for
    // centering.
    static constexpr std::string_view PA_ALERT_LARGE = "PA_ALERT_LARGE";
    static constexpr std::string_view PA_BLANK_LOADING = "PA_BLANK_LOADING";
};

} // namespace qv
