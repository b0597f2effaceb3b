/*
 * Defines the table that marks which students are chosen for this device, one row per student_id,
 * and builds the query for the chosen ones.
 */
#include "model/sqlite/tables/DeviceUsersTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "deviceusers";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "student_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "ondevice", SQLiteDataType::BOOLEAN),
    };
}

std::vector<SQLiteIndex> indexList()
{
    const std::string t = kTableName;
    // Serves selectActive, which filters on this column and not on the key.
    return {SQLiteIndex(t, {"ondevice"})};
}

} // namespace

DeviceUsersTable::DeviceUsersTable() : SQLiteTable(kTableName, columnList(), indexList()) {}

SQLiteStatement DeviceUsersTable::selectActive() const
{
    // Only a stored 1 matches; a student with 0 or NULL is left out.
    return select({}, {}, {getValueCondition(ondevice().columnName(), 1)});
}

} // namespace qv
