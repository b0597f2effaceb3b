#pragma once

#include <string_view>

namespace qv {

// The status words of a lesson in the lesson book and the gradebook.
class LessonCompletionState {
public:
    LessonCompletionState() = delete;
    static constexpr std::string_view NEW = "NEW";
    static constexpr std::string_view INCOMPLETE = "INCOMPLETE";
    static constexpr std::string_view COMPLETE = "COMPLETE";
};

} // namespace qv
