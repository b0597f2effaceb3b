#pragma once

#include <optional>
#include <string>

#include "model/data/QuizGrade.h"

namespace qv {

// A lesson or test grade; isQuiz tells which table stores it. Its operations
// on the progress strings belong to the grade store.
class Grade : public FieldRecord<Grade, QuizGrade> {
public:
    bool isQuiz = false;
    bool isNewLesson = false;
    std::optional<std::string> newLessonHints;
    double locallastmod = 0;

    static const FieldTable<Grade>& fieldTable();
};

} // namespace qv
