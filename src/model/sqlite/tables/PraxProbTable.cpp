#include "model/sqlite/tables/PraxProbTable.h"

namespace qv {

PraxProbTable::PraxProbTable()
    : ProblemSetTable("praxprob", "lnum",
        {SQLiteIndex("praxprob", {"hint", "lnum"}), SQLiteIndex("praxprob", {"lnum"}),
          SQLiteIndex("praxprob", {"type"})})
{
}

} // namespace qv
