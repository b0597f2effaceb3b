#pragma once

#include <cstdint>

#include "model/data/LssnGrade.h"

namespace qv {

// A grade row with the test number.
class QuizGrade : public FieldRecord<QuizGrade, LssnGrade> {
public:
    std::int32_t qnum = 0;

    static const FieldTable<QuizGrade>& fieldTable();
};

} // namespace qv
