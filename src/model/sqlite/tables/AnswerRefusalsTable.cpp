/*
 * Builds the SQL that counts how often a queued answer was refused and that leaves out of an
 * upload the answers refused too often. The count, the removal and the upload condition identify
 * an answer by the same four values, so they must agree on how a missing time is written: as empty
 * text.
 */
#include "model/sqlite/tables/AnswerRefusalsTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "answer_refusals";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "student_id", SQLiteDataType::INTEGER),
        SQLitePrimaryKey(t, "problem_set", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "problem", SQLiteDataType::TEXT),
        SQLitePrimaryKey(t, "time_answered", SQLiteDataType::TEXT),
        SQLiteColumn(t, "refusals", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "reason", SQLiteDataType::TEXT),
    };
}

// A Bonus Round result has no time: NULL or empty in the queue, empty here.
std::string timeKey(const AnswerData& a) { return a.time_answered().value_or(""); }

} // namespace

AnswerRefusalsTable::AnswerRefusalsTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement AnswerRefusalsTable::countRefusal(const AnswerData& a, const std::string& reason) const
{
    SQLiteClause sql("INSERT INTO " + tableName() + " (student_id, problem_set, problem, time_answered, refusals, "
                                                     "reason) VALUES (");
    sql.appendValue(a.student_id()).append(", ").appendValue(a.problem_set()).append(", ");
    sql.appendValue(a.problem()).append(", ").appendValue(timeKey(a)).append(", 1, ").appendValue(reason);
    // The first refusal inserts a count of 1; a later one conflicts on the four-part key, adds 1
    // to the stored count and takes the new reason. A NULL time would never conflict in SQLite,
    // hence timeKey above.
    sql.append(") ON CONFLICT DO UPDATE SET refusals = refusals + 1, reason = excluded.reason RETURNING refusals;");
    return SQLiteStatement(sql);
}

SQLiteStatement AnswerRefusalsTable::removeUsingObject(const AnswerData& a) const
{
    // Deleting the row forgets the count, so a later refusal starts again at 1.
    return remove({getValueCondition("student_id", a.student_id()), getValueCondition("problem_set", a.problem_set()),
        getValueCondition("problem", a.problem()), getValueCondition("time_answered", timeKey(a))});
}

SQLiteClause AnswerRefusalsTable::notKeptAside(const std::string& q) const
{
    // An answer with no row here passes. With the limit of 5, a count of 4 still passes and 5 does
    // not. IFNULL turns a queued NULL time into the empty text stored here, since NULL equals
    // nothing in SQL.
    SQLiteClause c("NOT EXISTS (SELECT 1 FROM " + tableName() + " r WHERE r.student_id = " + q +
                   ".student_id AND r.problem_set = " + q + ".problem_set AND r.problem = " + q +
                   ".problem AND r.time_answered = IFNULL(" + q + ".time_answered, '') AND r.refusals >= ");
    c.appendValue(REFUSALS_KEPT_ASIDE).append(")");
    return c;
}

} // namespace qv
