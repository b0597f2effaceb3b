#include "model/sqlite/tables/ProblemTypesTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

ProblemTypesTable::ProblemTypesTable(const std::string& tableName, std::vector<SQLiteIndex> indexes)
    : SQLiteTable(tableName,
        {SQLitePrimaryKey(tableName, "id", SQLiteDataType::INTEGER),
            SQLiteColumn(tableName, "name", SQLiteDataType::TEXT)},
        std::move(indexes))
{
}

} // namespace qv
