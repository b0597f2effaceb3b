#pragma once

#include <string>
#include <string_view>

namespace qv::ebook {

// The textbook's chapter modes. Only "chapters" changes behaviour: the wider
// print choice is then bounded by the chapter starts instead of the quizzes.
struct ChapModes {
    static constexpr std::string_view NO_CHAP = "no-chap";
    static constexpr std::string_view CHAPTERS = "chapters";
    static constexpr std::string_view MANUAL = "manual";
    static constexpr std::string_view BY_QUIZ = "by-quiz";

    // The mode of a description's "chap-mode" text (compared in lower case).
    static std::string fromText(std::string_view text);
};

} // namespace qv::ebook
