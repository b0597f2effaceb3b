/*
 * Binds the field name "qnum" to the member this type adds.
 */
#include "model/data/QuizGrade.h"

namespace qv {

const FieldTable<QuizGrade>& QuizGrade::fieldTable()
{
    static const FieldTable<QuizGrade> table{
        {"qnum", &QuizGrade::qnum},
    };
    return table;
}

} // namespace qv
