#include "model/sqlite/tables/QuizProbTable.h"

namespace qv {

QuizProbTable::QuizProbTable()
    : ProblemSetTable("quizprob", "qnum",
        {SQLiteIndex("quizprob", {"type"})})
{
}

} // namespace qv
