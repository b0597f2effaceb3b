#include "model/sqlite/tables/StudentTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "student";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "parent_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "firstname", SQLiteDataType::TEXT),
        SQLiteColumn(t, "nickname", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lastname", SQLiteDataType::TEXT),
        SQLiteColumn(t, "password", SQLiteDataType::TEXT),
        SQLiteColumn(t, "sex", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "dob", SQLiteDataType::INTEGER),
    };
}

std::vector<SQLiteIndex> indexList()
{
    const std::string t = kTableName;
    return {SQLiteIndex(t, {"firstname"}), SQLiteIndex(t, {"nickname"})};
}

} // namespace

StudentTable::StudentTable() : SQLiteTable(kTableName, columnList(), indexList()) {}

SQLiteStatement StudentTable::insertUsingObject(const Student& student) const
{
    std::vector<SQLiteValue> values = valuesFromRecord(student);
    values[columnIndex(password().columnName())] = SQLiteValue::hidden(student.password);
    return insertOrReplace(values);
}

SQLiteStatement StudentTable::removeUsingId(int id) const
{
    return remove({getValueCondition(this->id().columnName(), id)});
}

SQLiteStatement StudentTable::selectIdUsingLogin(const std::string& name) const
{
    SQLiteClause either = getValueCondition(firstname().columnName(), name);
    either.append(" OR ").append(getValueCondition(nickname().columnName(), name));
    return select({id().columnName(), password().columnName()}, {}, {either});
}

} // namespace qv
