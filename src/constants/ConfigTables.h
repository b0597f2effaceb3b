#pragma once

#include <array>
#include <string_view>

namespace qv {

// Names of the course-configuration tables that the server supplies and the
// course database stores.
class ConfigTables {
public:
    ConfigTables() = delete;
    static constexpr std::string_view COURSE = "course";
    static constexpr std::string_view PROBLEM_TYPES = "problemtypes_ps";
    static constexpr std::string_view LECTURE_PROBLEM_TYPES = "problemtypes_lc";
    static constexpr std::string_view LESSONS = "lesson";
    static constexpr std::string_view QUIZZES = "quiz";
    static constexpr std::string_view PROBLEMS_LECTURE = "lectprob";
    static constexpr std::string_view PROBLEMS_LESSON = "lssnprob";
    static constexpr std::string_view PROBLEMS_PRACTICE = "praxprob";
    static constexpr std::string_view PROBLEMS_QUIZ = "quizprob";
    static constexpr std::string_view PROBLEMS_BONUS = "bonusprob";
    static constexpr std::string_view WALLPAPER = "wallpaper";
    static constexpr std::string_view STICKER = "sticker";
    static constexpr std::string_view HINT_SOUND = "hintsound";

    // Lessons per request of the lesson-problem table.
    static constexpr int MAX_LESSONS_QUERY = 10;

    // Download order; lectprob comes after quizprob, not in member order.
    static constexpr std::array<std::string_view, 13> all = {
        COURSE, PROBLEM_TYPES, LECTURE_PROBLEM_TYPES, LESSONS, QUIZZES, PROBLEMS_LESSON, PROBLEMS_PRACTICE,
        PROBLEMS_QUIZ, PROBLEMS_LECTURE, PROBLEMS_BONUS, WALLPAPER, STICKER, HINT_SOUND};
};

} // namespace qv
