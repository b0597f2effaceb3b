#pragma once

#include "model/sqlite/tables/ProblemTypesTable.h"

namespace qv {

// The types of the lesson, practice and test problems; names that begin with
// "MC" are multiple choice. The name index ignores letter case.
class ProblemTypesPsTable : public ProblemTypesTable {
public:
    ProblemTypesPsTable();
};

} // namespace qv
