#include "model/sqlite/tables/AnswersTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "answers";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "student_id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "sub_id", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "problem_set", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "problem", SQLiteDataType::TEXT),
        SQLiteColumn(t, "answer", SQLiteDataType::TEXT),
        SQLiteColumn(t, "correct", SQLiteDataType::TINYINT),
        SQLiteColumn(t, "trynumber", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "time_answered", SQLiteDataType::TEXT),
        SQLiteColumn(t, "datestarted", SQLiteDataType::TEXT),
    };
}

} // namespace

AnswersTable::AnswersTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement AnswersTable::insertUsingObject(const AnswerData& answer) const
{
    // A queued answer is never written over: a row already holding the key
    // stays, and the read-back shows whose it is.
    return insertOrIgnore(valuesFromRecord(answer));
}

SQLiteStatement AnswersTable::replaceUsingObject(const AnswerData& answer) const
{
    return insertOrReplace(valuesFromRecord(answer));
}

SQLiteStatement AnswersTable::selectKey(const AnswerData& a) const
{
    std::vector<SQLiteClause> key = matching(a);
    key.erase(key.begin() + 3); // the try: the key is the problem and the time
    return select({answer().columnName(), trynumber().columnName(), correct().columnName()}, {}, key, {}, 1);
}

SQLiteStatement AnswersTable::selectToUpload(const SQLiteClause& notKeptAside) const
{
    return select({}, {}, {notKeptAside});
}

std::vector<SQLiteClause> AnswersTable::matching(const AnswerData& a) const
{
    std::vector<SQLiteClause> out{getValueCondition(student_id().columnName(), a.student_id()),
        getValueCondition(problem_set().columnName(), a.problem_set()),
        getValueCondition(problem().columnName(), a.problem()),
        getValueCondition(trynumber().columnName(), a.trynumber())};
    const auto& time = a.time_answered();
    // No time (a Bonus Round result) matches the rows written with none, as
    // NULL or as empty text, whichever form the row was stored in.
    if (time && !time->empty())
        out.push_back(getValueCondition(time_answered().columnName(), *time));
    else
        out.push_back(SQLiteClause("IFNULL(" + time_answered().columnName() + ", '') = ''"));
    return out;
}

SQLiteStatement AnswersTable::selectOne(const AnswerData& answer) const
{
    return select({this->answer().columnName()}, {}, matching(answer), {}, 1);
}

SQLiteStatement AnswersTable::removeUsingObject(const AnswerData& answer) const
{
    return remove(matching(answer));
}

SQLiteStatement AnswersTable::moveUsingObject(const AnswerData& answer, const std::string& time) const
{
    SQLiteClause s("UPDATE OR IGNORE " + tableName() + " SET ");
    s.append(getValueCondition(time_answered().columnName(), time));
    s.append(" WHERE ").append(SQLiteClause::join(matching(answer), " AND ")).append(";");
    return SQLiteStatement(s);
}

} // namespace qv
