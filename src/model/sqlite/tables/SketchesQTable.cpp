#include "model/sqlite/tables/SketchesQTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "sketchesQ";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "student_id", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "lti", SQLiteDataType::TEXT),
    };
}

} // namespace

SketchesQTable::SketchesQTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement SketchesQTable::selectOne(int studentId) const
{
    return select({lti().columnName()}, {}, {getValueCondition(student_id().columnName(), studentId)});
}

SQLiteStatement SketchesQTable::removeUsingObject(const Sketch& sketch) const
{
    return remove({getValueCondition(student_id().columnName(), sketch.student_id),
        getValueCondition(lti().columnName(), sketch.lti)});
}

} // namespace qv
