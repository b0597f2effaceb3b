#pragma once

#include "model/sqlite/tables/ProblemSetTable.h"

namespace qv {

// The graded problems of the lessons.
class LssnProbTable : public ProblemSetTable {
public:
    LssnProbTable();

    const SQLiteColumn& lnum() const { return column("lnum"); }
};

} // namespace qv
