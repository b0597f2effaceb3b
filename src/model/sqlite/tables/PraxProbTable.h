#pragma once

#include "model/sqlite/tables/ProblemSetTable.h"

namespace qv {

// The practice problems of the lessons.
class PraxProbTable : public ProblemSetTable {
public:
    PraxProbTable();

    const SQLiteColumn& lnum() const { return column("lnum"); }
};

} // namespace qv
