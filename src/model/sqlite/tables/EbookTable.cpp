/*
 * Defines the table of saved reader data, one row per userID, and builds the statements that store
 * a row and read it back.
 */
#include "model/sqlite/tables/EbookTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "ebook";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "userID", SQLiteDataType::TEXT),
        SQLiteColumn(t, "data", SQLiteDataType::TEXT),
        SQLiteColumn(t, "syncID", SQLiteDataType::INTEGER),
    };
}

} // namespace

EbookTable::EbookTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement EbookTable::insertUsingValues(const std::string& userID, const std::string& data, double syncID) const
{
    // The values go in the order of columnList. A second save for the same userID replaces the
    // whole row, so no older data or syncID survives it.
    return insertOrReplace(userID, data, syncID);
}

SQLiteStatement EbookTable::selectUsingUserID(const std::string& userID) const
{
    return select({}, {}, {getValueCondition(this->userID().columnName(), userID)});
}

} // namespace qv
