#include "model/sqlite/tables/LssnGradeTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "lssngrade";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "sub_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "student_id", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "lnum", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "vl", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "attempts", SQLiteDataType::TEXT),
        SQLiteColumn(t, "problems", SQLiteDataType::TEXT),
        SQLiteColumn(t, "hints", SQLiteDataType::TEXT),
        SQLiteColumn(t, "solutions", SQLiteDataType::TEXT),
        SQLiteColumn(t, "probstotal", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "probsdone", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "probscorrect", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "bonuspoints", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "complete", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "score", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "work", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "stickers", SQLiteDataType::TEXT),
        SQLiteColumn(t, "history", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lastmod", SQLiteDataType::NUMBER),
        SQLiteColumn(t, "locallastmod", SQLiteDataType::NUMBER),
        SQLiteColumn(t, "answerdata", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lastwork", SQLiteDataType::TEXT),
        SQLiteColumn(t, "datestarted", SQLiteDataType::TEXT),
    };
}

std::vector<SQLiteIndex> indexList()
{
    const std::string t = kTableName;
    return {SQLiteIndex(t, {"student_id"})};
}

} // namespace

LssnGradeTable::LssnGradeTable() : SQLiteTable(kTableName, columnList(), indexList()) {}

SQLiteStatement LssnGradeTable::insertUsingObject(const Grade& grade) const
{
    return insertOrReplace(valuesFromRecord(grade));
}

SQLiteStatement LssnGradeTable::selectUsingStudent(int studentId) const
{
    return select({}, {}, {getValueCondition(student_id().columnName(), studentId)});
}

SQLiteStatement LssnGradeTable::selectSyncInfo(int studentId) const
{
    return select({lnum().columnName(), lastmod().columnName()}, {},
        {getValueCondition(student_id().columnName(), studentId)});
}

SQLiteStatement LssnGradeTable::selectTimestamps() const
{
    return select({lti().columnName(), student_id().columnName(), lastmod().columnName()}, {}, {},
        {lti().columnName(), student_id().columnName()});
}

} // namespace qv
