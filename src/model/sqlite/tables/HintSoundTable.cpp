/*
 * Defines the columns of the hint sound table, keyed by id, and hands them to the base class.
 */
#include "model/sqlite/tables/HintSoundTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "hintsound";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "name", SQLiteDataType::TEXT),
        SQLiteColumn(t, "ext", SQLiteDataType::TEXT),
        SQLiteColumn(t, "title", SQLiteDataType::TEXT),
    };
}

} // namespace

// The table adds no statements of its own, so what it can do comes from SQLiteTable.
HintSoundTable::HintSoundTable() : SQLiteTable(kTableName, columnList()) {}

} // namespace qv
