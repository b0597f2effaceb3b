#include "model/sqlite/tables/SketchesTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "sketches";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "sub_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "student_id", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "as_time", SQLiteDataType::NUMBER),
        SQLiteColumn(t, "sketchdata", SQLiteDataType::TEXT),
    };
}

std::vector<SQLiteIndex> indexList()
{
    const std::string t = kTableName;
    return {SQLiteIndex(t, {"student_id"})};
}

} // namespace

SketchesTable::SketchesTable() : SQLiteTable(kTableName, columnList(), indexList()) {}

SQLiteStatement SketchesTable::selectOne(int subId, const std::string& lti) const
{
    return select({}, {},
        {getValueCondition(sub_id().columnName(), subId), getValueCondition(this->lti().columnName(), lti)});
}

SQLiteStatement SketchesTable::selectSyncInfo(int studentId) const
{
    return select({"lti as LTI", "CAST(as_time as TEXT) as Timestamp"}, {},
        {getValueCondition(student_id().columnName(), studentId)});
}

} // namespace qv
