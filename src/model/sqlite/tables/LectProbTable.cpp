/*
 * Defines the table of lecture questions and builds two queries on one lesson number: its
 * questions joined to their types, and their count. The key is lti, so many rows can share an
 * lnum.
 */
#include "model/sqlite/tables/LectProbTable.h"

#include "model/sqlite/SQLiteColumnName.h"
#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "lectprob";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLiteColumn(t, "lnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "pnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "type", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "commutative", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "answer", SQLiteDataType::TEXT),
        SQLiteColumn(t, "maxinput", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "lti", SQLiteDataType::TEXT),
    };
}

std::vector<SQLiteIndex> indexList()
{
    const std::string t = kTableName;
    // Both queries filter on lnum, which is not the key; without this index SQLite would scan the
    // whole table.
    return {SQLiteIndex(t, {"lnum"})};
}

} // namespace

LectProbTable::LectProbTable() : SQLiteTable(kTableName, columnList(), indexList()) {}

SQLiteStatement LectProbTable::selectAllForSet(int lnum, const ProblemTypesTable& types) const
{
    // The join compares two columns, not a column with a value. Full names say which table each
    // side belongs to, as both tables take part in the query.
    SQLiteClause join
        = getJoinClause(types.tableName(), {getReferenceCondition(type().fullName(), types.id().fullName())});
    return select({}, join, {getValueCondition(this->lnum().columnName(), lnum)}, {pnum().columnName()});
}

SQLiteStatement LectProbTable::selectCountForSet(int lnum) const
{
    // Asks for the row count in place of columns; it reads nothing of the types, so it needs no
    // join.
    return select({std::string(SQLiteColumnName::ROWCOUNT)}, {},
        {getValueCondition(this->lnum().columnName(), lnum)});
}

} // namespace qv
