#include "model/sqlite/tables/LssnProbTable.h"

namespace qv {

LssnProbTable::LssnProbTable()
    : ProblemSetTable("lssnprob", "lnum",
        {SQLiteIndex("lssnprob", {"hint", "lnum"}), SQLiteIndex("lssnprob", {"lnum"}),
          SQLiteIndex("lssnprob", {"type"})})
{
}

} // namespace qv
