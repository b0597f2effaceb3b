#pragma once

#include <string_view>

namespace qv::ebook {

// The kinds of textbook page movies; each kind has its own file-name scheme (EBookUtils).
struct MoviesTypes {
    static constexpr std::string_view LESSON = "lesson";
    static constexpr std::string_view ANSWERS = "answers";
    static constexpr std::string_view APPENDIX = "appendix";
    static constexpr std::string_view DEFINITIONS = "definitions";
    static constexpr std::string_view QUIZ = "quiz";
    static constexpr std::string_view TEST = "test";
};

} // namespace qv::ebook
