#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv::platform {
class Container;
}

namespace qv {

// One answered question of a Bonus Round: the question as shown, the typed
// answer and the check. The expected answer is worked out from the text
// ("a op b" with op one of + - x ÷; a quotient cut toward zero, ÷ 0 gives 0).
// A text that does not read has no expected answer, and every answer to it
// is wrong: -1 is a result like any other, never a marker.
class BonusQuestion {
public:
    // Reads the question (qText) and the typed answer (input1) from the
    // screen's question area; a field that is missing leaves the record empty.
    void initQuestion(const platform::Container* area);
    void setQuestion(std::string question, std::string userAnswer);

    const std::string& getUserAnswer() const { return userAnswer; }
    // The expected answer, -1 when the text does not read (see expected()).
    int getCorrectAnswer() const { return correctAnswer.value_or(-1); }
    const std::optional<int>& expected() const { return correctAnswer; }
    bool isCorrect() const;

    // The result of a question text, none when it does not read.
    static std::optional<int> expectedAnswer(std::string_view text);
    // A typed answer as a whole number: an optional minus, then digits
    // (leading zeros allowed); none for anything else, the empty text included.
    static std::optional<int> readAnswer(std::string_view text);

    std::string userAnswer;
    std::optional<int> correctAnswer;
    std::string question;
    int digitOne = -1;
    int digitTwo = -1;
    std::string operation;

private:
    void parse();
};

} // namespace qv
