/*
 * Defines the lesson table, keyed by the lesson number lnum, and builds the queries that read the
 * whole list or one lesson. Both give full rows, and neither changes anything stored.
 */
#include "model/sqlite/tables/LessonTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "lesson";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "lnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "topic", SQLiteDataType::TEXT),
        SQLiteColumn(t, "workload", SQLiteDataType::REAL),
        SQLiteColumn(t, "puzzle", SQLiteDataType::TEXT),
        SQLiteColumn(t, "thenbonus", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "thenquiz", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lectprobs", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "praxprobs", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lssnprobs", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "hints", SQLiteDataType::TEXT),
        SQLiteColumn(t, "ch", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "ls_count", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "bookpgs", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "downloaded", SQLiteDataType::INTEGER),
    };
}

} // namespace

LessonTable::LessonTable() : SQLiteTable(kTableName, columnList()) {}

// The order is asked for explicitly because SQLite promises none without it; callers can take the
// rows as running from the lowest lnum up.
SQLiteStatement LessonTable::selectAll() const { return select({}, {}, {}, {lnum().columnName()}); }

SQLiteStatement LessonTable::selectUsingPrimaryKey(int lnum) const
{
    // As lnum is the whole key, this gives one row at most, and none for a lesson number that is
    // not stored. The accessor is reached through this because the parameter has its name.
    return select({}, {}, {getValueCondition(this->lnum().columnName(), lnum)});
}

} // namespace qv
