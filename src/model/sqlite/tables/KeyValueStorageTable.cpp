/*
 * Defines a table of text values under unique text keys and builds the lookups by one exact key or
 * by a user name's prefix.
 */
#include "model/sqlite/tables/KeyValueStorageTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "keyvaluestorage";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "keystring", SQLiteDataType::TEXT),
        SQLiteColumn(t, "valuestring", SQLiteDataType::TEXT),
    };
}

} // namespace

KeyValueStorageTable::KeyValueStorageTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement KeyValueStorageTable::selectUsingKey(const std::string& key) const
{
    return select({}, {}, {getValueCondition(keystring().columnName(), key)});
}

SQLiteStatement KeyValueStorageTable::selectUsingUsername(const std::string& userName) const
{
    // The "@" ends the name: for "ann" the prefix is "ann@", which finds "ann@volume" but not
    // "anna@volume".
    return select({}, {}, {getPrefixCondition(keystring().columnName(), userName + "@")});
}

} // namespace qv
