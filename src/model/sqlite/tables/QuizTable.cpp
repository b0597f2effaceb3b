#include "model/sqlite/tables/QuizTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "quiz";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "qnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "afterlesson", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "topic", SQLiteDataType::TEXT),
        SQLiteColumn(t, "workload", SQLiteDataType::REAL),
        SQLiteColumn(t, "puzzle", SQLiteDataType::TEXT),
        SQLiteColumn(t, "problemcount", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "hints", SQLiteDataType::TEXT),
        SQLiteColumn(t, "bookpgs", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "downloaded", SQLiteDataType::INTEGER),
    };
}

} // namespace

QuizTable::QuizTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement QuizTable::selectAll() const { return select({}, {}, {}, {qnum().columnName()}); }

SQLiteStatement QuizTable::selectUsingPrimaryKey(int qnum) const
{
    return select({}, {}, {getValueCondition(this->qnum().columnName(), qnum)});
}

} // namespace qv
