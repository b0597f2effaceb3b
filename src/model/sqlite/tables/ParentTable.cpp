#include "model/sqlite/tables/ParentTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "parent";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "email", SQLiteDataType::TEXT),
        SQLiteColumn(t, "magento_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "volusion_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "studentcount", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "newsubs", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "firstname", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lastname", SQLiteDataType::TEXT),
        SQLiteColumn(t, "dev", SQLiteDataType::INTEGER),
    };
}

} // namespace

ParentTable::ParentTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement ParentTable::insertUsingObject(const Parent& parent) const
{
    return insertOrReplace(valuesFromRecord(parent));
}

} // namespace qv
