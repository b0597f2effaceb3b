/*
 * Names the keys under which list rows store their values, so code that builds a Json row and code
 * that reads it agree on the spelling.
 */
#pragma once

#include <string_view>

namespace qv {

// The keys of the gradebook lists' plain rows.
class FieldKeys {
public:
    // Never instantiated: every member is a compile-time constant. They are string views, so index
    // a Json row with them through std::string, as the row builders do.
    FieldKeys() = delete;
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view TITLE = "title";
    static constexpr std::string_view COMPLETE = "complete";
    // The stored key is "total", unlike the constant's name.
    static constexpr std::string_view PROBLEMS = "total";
    static constexpr std::string_view DONE = "done";
    static constexpr std::string_view PRAX_TRIED = "praxTried";
    static constexpr std::string_view PROB_TRIED = "probTried";
    static constexpr std::string_view CORRECT = "correct";
    static constexpr std::string_view BONUS = "bonus";
    static constexpr std::string_view PERCENT = "percent";
    static constexpr std::string_view LAST = "last";
    static constexpr std::string_view STUDENT = "student";
    static constexpr std::string_view CAN_VIEW = "canView";
    static constexpr std::string_view EMPTY = "empty";
    static constexpr std::string_view SECTION = "section";
    static constexpr std::string_view LESSON = "lesson";
    static constexpr std::string_view QUIZ = "quiz";
    // An award made up on the device, not earned.
    static constexpr std::string_view SAMPLE = "sample";
};

} // namespace qv
