#pragma once

#include "model/sqlite/tables/ProblemTypesTable.h"

namespace qv {

// The types of the lecture questions.
class ProblemTypesLcTable : public ProblemTypesTable {
public:
    ProblemTypesLcTable();
};

} // namespace qv
