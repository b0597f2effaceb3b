#pragma once

#include <string>

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The two tables of problem-type names share their columns: the type's id,
// which a problem's type column holds, and its name.
class ProblemTypesTable : public SQLiteTable {
public:
    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& name() const { return column("name"); }

protected:
    ProblemTypesTable(const std::string& tableName, std::vector<SQLiteIndex> indexes);
};

} // namespace qv
