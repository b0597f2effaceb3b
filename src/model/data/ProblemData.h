#pragma once

#include <string>
#include <string_view>

namespace qv {

// One problem of a lesson's problem list, as it stood in the grade's
// progress strings when the list was built; the lecture entry and an empty
// entry have no problem index.
class ProblemData {
public:
    static constexpr int MAX_ATTEMPTS = 2;
    static constexpr std::string_view PROB_CORRECT = "C";
    static constexpr std::string_view PROB_INCOMPLETE = "I";
    static constexpr std::string_view PROB_WRONG = "X";
    static constexpr std::string_view PROB_NOT_ATTEMPTED = "-";
    static constexpr std::string_view HINT_VIEWED = "V";
    static constexpr std::string_view HINT_NOT_VIEWED = "-";
    static constexpr std::string_view HINT_NON_EXISTANT = "_";
    static constexpr std::string_view SOLTN_VIEWED = "V";
    static constexpr std::string_view SOLTN_NOT_VIEWED = "-";
    static constexpr std::string_view VIEW_THE_ANSWER_VALUE = "#VIEWED_ANSWER#";

    bool isPracticeProblem = false;
    int field_attempts = -1;
    std::string field_problems;
    std::string field_hints;
    std::string field_solutions;
    std::string lti;
    bool hasSecondChance = false;
    std::string lessonConfigID;
    std::string userAnswer;

    const std::string& getLabel() const { return _label; }
    void setLabel(std::string label) { _label = std::move(label); }
    int getProblemIndex() const { return _problemIndex; }
    void setProblemIndex(int index) { _problemIndex = index; }

    bool isValid() const { return _problemIndex > -1; }
    bool hasBeenAnswered() const;
    // "N/A", "Yes" or "No", as the gradebook details show it.
    std::string usedSecondChance() const;

private:
    std::string _label;
    int _problemIndex = -1;
};

} // namespace qv
