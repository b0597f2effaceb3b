#pragma once

#include <string>
#include <string_view>

namespace qv {

// Who owns the on-screen keyboard, and whether the student opened or closed
// the lesson keypad by hand. Screens write their source name when they open;
// the controller and the popup manager read it when the keyboard icon is
// tapped or the small keypad is made.
class SoftKeyboardSource {
public:
    SoftKeyboardSource() = delete;

    static constexpr std::string_view SCREEN_STUDENT_LOGIN = "SCREEN_STUDENT_LOGIN";
    static constexpr std::string_view PARENT_LOGIN_SCREEN = "PARENT_LOGIN_SCREEN";
    static constexpr std::string_view FIRST_TIME_LOGIN_SCREEN = "FIRST_TIME_LOGIN";
    static constexpr std::string_view PARENT_SETTINGS_PASSWORD = "PARENT_SETTINGS_PASSWORD";
    static constexpr std::string_view LESSON_SCREEN = "LESSON_SCREEN";
    static constexpr std::string_view LECTURE_PROBLEM = "LECTURE_PROBLEM";
    static constexpr std::string_view EBOOK_SEARCH = "EBOOK_SEARCH";
    static constexpr std::string_view CHANGE_PASSWORDS = "CHANGE_PASSWORDS";
    static constexpr std::string_view SETUP_STUDENT_CHANGE_PASSWORD = "SETUP_STUDENT_CHANGE_PASSWORD";
    static constexpr std::string_view SETUP_STUDENT_CHANGE_NICKNAME = "SETUP_STUDENT_CHANGE_NICKNAME";
    static constexpr std::string_view ADD_NEW_STUDENT_SCREEN = "ADD_NEW_STUDENT_SCREEN";
    static constexpr std::string_view ADD_NEW_STUDENT_PASSWORD = "ADD_NEW_STUDENT_PASSWORD";

    // Per-student key of the keypad choice, holding "OPEN" or "CLOSED".
    static constexpr std::string_view LESSON_KEYPAD_STATE = "LESSON_KEYPAD_STATE";
    // The warning written when the keyboard icon is tapped for an unknown source.
    static constexpr std::string_view UNKNOWN_SOURCE_WARNING =
        "WARNING - a keyboard ICON was clicked in a screen that was not set in SoftKeyboardSource";

    // The last source written, stored as given; "" until a screen writes one.
    static inline std::string source;
    static void clear() { source.clear(); }

    // The two flags are never both true: setting one sets the other false.
    static bool userOpenedLessonKeypad() { return _userOpenedLessonKeypad; }
    static bool userClosedLessonKeypad() { return _userClosedLessonKeypad; }
    static void setUserOpenedLessonKeypad(bool value);
    static void setUserClosedLessonKeypad(bool value);

private:
    static inline bool _userOpenedLessonKeypad = false;
    static inline bool _userClosedLessonKeypad = false;
};

} // namespace qv
