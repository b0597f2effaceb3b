#include "model/sqlite/tables/ProblemTypesLcTable.h"

namespace qv {

ProblemTypesLcTable::ProblemTypesLcTable() : ProblemTypesTable("problemtypes_lc", {}) {}

} // namespace qv
