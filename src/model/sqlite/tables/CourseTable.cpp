/*
 * Defines the course table and builds two statements for it: one reads a single row, the other
 * rewrites the two version columns and leaves the rest of the row alone.
 */
#include "model/sqlite/tables/CourseTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "course";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "name", SQLiteDataType::TEXT),
        SQLiteColumn(t, "abbr", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "chapters", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lessoncount", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "quizcount", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "bonuscount", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "workload", SQLiteDataType::REAL),
        SQLiteColumn(t, "testbook", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "min_version", SQLiteDataType::TEXT),
        SQLiteColumn(t, "new_version", SQLiteDataType::TEXT),
        SQLiteColumn(t, "appendix", SQLiteDataType::TEXT),
    };
}

} // namespace

CourseTable::CourseTable() : SQLiteTable(kTableName, columnList()) {}

// There is no condition and no order, so the limit of 1 alone picks the row; which row that is
// stays definite only while the table holds one.
SQLiteStatement CourseTable::selectOne() const { return select({}, {}, {}, {}, 1); }

SQLiteStatement CourseTable::updateVersions(const Course& course) const
{
    // The first list is what to set, the second which rows to change. Rows are found by lti, not
    // by the key id, so a record whose lti is not stored changes nothing.
    return update({getValueCondition(min_version().columnName(), course.min_version),
                      getValueCondition(new_version().columnName(), course.new_version)},
        {getValueCondition(lti().columnName(), course.lti)});
}

} // namespace qv
