#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// One lesson or test in lists: its number and its kind.
class LessonInfo {
public:
    static constexpr std::string_view LESSONTYPE = "lesson";
    static constexpr std::string_view QUIZTYPE = "quiz";

    LessonInfo() = default;
    explicit LessonInfo(std::uint32_t id, std::string type = {}, std::string label = {})
        : id(id), type(std::move(type)), label(std::move(label))
    {
    }

    std::uint32_t id = 0;
    std::string type;
    std::string label;
    bool locked = false;
    std::string completionState = "NEW";
    std::string scoreData;
};

} // namespace qv
