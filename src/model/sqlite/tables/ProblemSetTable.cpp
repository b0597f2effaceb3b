#include "model/sqlite/tables/ProblemSetTable.h"

#include "model/sqlite/SQLiteColumnName.h"
#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

std::vector<SQLiteColumn> columnList(const std::string& t, const std::string& setColumn)
{
    return {
        SQLiteColumn(t, setColumn, SQLiteDataType::INTEGER),
        SQLiteColumn(t, "pnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "type", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "choices", SQLiteDataType::TEXT),
        SQLiteColumn(t, "answer", SQLiteDataType::TEXT),
        SQLiteColumn(t, "hint", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "commutative", SQLiteDataType::INTEGER),
    };
}

} // namespace

ProblemSetTable::ProblemSetTable(const std::string& tableName, const std::string& setColumn,
    std::vector<SQLiteIndex> indexes)
    : SQLiteTable(tableName, columnList(tableName, setColumn), std::move(indexes)), _setColumn(setColumn)
{
}

SQLiteStatement ProblemSetTable::selectAllForSet(int setNumber, const ProblemTypesTable& types) const
{
    SQLiteClause join
        = getJoinClause(types.tableName(), {getReferenceCondition(type().fullName(), types.id().fullName())});
    return select({}, join, {getValueCondition(setColumn().columnName(), setNumber)}, {pnum().columnName()});
}

SQLiteStatement ProblemSetTable::selectIfOneChance(const ProblemTypesTable& types) const
{
    return select({setColumn().columnName(), pnum().columnName()},
        getJoinClause(types.tableName(),
            {getReferenceCondition(type().fullName(), types.id().fullName()),
                getValueCondition(types.name().fullName(), "MC%", "LIKE")}),
        {}, {setColumn().columnName()});
}

SQLiteStatement ProblemSetTable::selectCountForSet(int setNumber) const
{
    return select({std::string(SQLiteColumnName::ROWCOUNT)}, {},
        {getValueCondition(setColumn().columnName(), setNumber)});
}

SQLiteStatement ProblemSetTable::selectIfHint(int setNumber) const
{
    return select({pnum().columnName()}, {},
        {getValueCondition(hint().columnName(), "yes"), getValueCondition(setColumn().columnName(), setNumber)});
}

} // namespace qv
