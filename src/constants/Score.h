#pragma once

#include <string>
#include <string_view>

namespace qv {

// One grade mark of a problem: "C" correct, "X" incorrect, "I" incomplete, "" new.
class Score {
public:
    static constexpr std::string_view CORRECT = "C";
    static constexpr std::string_view INCORRECT = "X";
    static constexpr std::string_view INCOMPLETE = "I";

    std::string result;

    void setCorrect() { result = std::string(CORRECT); }
    void setIncorrect() { result = std::string(INCORRECT); }
    void setIncomplete() { result = std::string(INCOMPLETE); }
    // Anything but an exact mark reads as incomplete.
    void setFromRawValue(std::string_view mark);
    // Correct becomes incorrect; anything else becomes correct.
    void change();
};

} // namespace qv
