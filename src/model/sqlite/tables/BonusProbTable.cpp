/*
 * Defines the table of Bonus Round problems, keyed by lti, and builds the query that reads one
 * round's problems in pnum order.
 */
#include "model/sqlite/tables/BonusProbTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "bonusprob";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLiteColumn(t, "brnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "pnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "problem", SQLiteDataType::TEXT),
        SQLiteColumn(t, "answer", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "lti", SQLiteDataType::TEXT),
    };
}

} // namespace

BonusProbTable::BonusProbTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement BonusProbTable::selectUsingRoundNumber(int brnum) const
{
    // The parameter brnum hides the accessor of the same name, so the accessor has to be called
    // through this.
    return select({}, {}, {getValueCondition(this->brnum().columnName(), brnum)}, {pnum().columnName()});
}

} // namespace qv
