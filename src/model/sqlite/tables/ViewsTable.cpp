#include "model/sqlite/tables/ViewsTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "views";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "student_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "sub_id", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "type", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "problem_set", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "problem", SQLiteDataType::TEXT),
        SQLiteColumn(t, "time_viewed", SQLiteDataType::TEXT),
    };
}

} // namespace

ViewsTable::ViewsTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement ViewsTable::insertUsingObject(const ViewsData& view) const
{
    return insertOrReplace(valuesFromRecord(view));
}

SQLiteStatement ViewsTable::removeUsingObject(const ViewsData& view) const
{
    return remove({getValueCondition(student_id().columnName(), view.student_id),
        getValueCondition(problem_set().columnName(), view.problem_set),
        getValueCondition(problem().columnName(), view.problem), getValueCondition(type().columnName(), view.type)});
}

} // namespace qv
