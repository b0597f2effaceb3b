#include "model/sqlite/tables/ProblemTypesPsTable.h"

namespace qv {

ProblemTypesPsTable::ProblemTypesPsTable()
    : ProblemTypesTable("problemtypes_ps", {SQLiteIndex("problemtypes_ps", {"name"}, {"COLLATE", "NOCASE"})})
{
}

} // namespace qv
