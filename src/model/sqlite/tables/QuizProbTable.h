#pragma once

#include "model/sqlite/tables/ProblemSetTable.h"

namespace qv {

// The problems of the tests.
class QuizProbTable : public ProblemSetTable {
public:
    QuizProbTable();

    const SQLiteColumn& qnum() const { return column("qnum"); }
};

} // namespace qv
