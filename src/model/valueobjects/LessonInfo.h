#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "model/valueobjects/LessonCompletionState.h"

namespace qv {

// One lesson or test in lists: its number, its kind and its label. The
// lock of a lesson lives on its LessonGrade; locked and scoreData are for
// the lists that show it.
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
    std::string completionState{LessonCompletionState::NEW};
    std::string scoreData;
};

} // namespace qv
