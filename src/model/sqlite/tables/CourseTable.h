/*
 * Declares the statements that read the stored course row and refresh its versions from a Course
 * record, with accessors that find a column by its text name. The methods only build statements;
 * the caller has to run them.
 */
#pragma once

#include "model/data/Course.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The one row of the course of this build.
class CourseTable : public SQLiteTable {
public:
    CourseTable();

    // Takes no id or lti, as it relies on the table holding a single row.
    SQLiteStatement selectOne() const;
    // Keeps the stored row's versions equal to the record's.
    SQLiteStatement updateVersions(const Course& course) const;

    // The names here must match the column list that the constructor hands to SQLiteTable.
    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& name() const { return column("name"); }
    const SQLiteColumn& abbr() const { return column("abbr"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& chapters() const { return column("chapters"); }
    const SQLiteColumn& lessoncount() const { return column("lessoncount"); }
    const SQLiteColumn& quizcount() const { return column("quizcount"); }
    const SQLiteColumn& bonuscount() const { return column("bonuscount"); }
    const SQLiteColumn& workload() const { return column("workload"); }
    const SQLiteColumn& testbook() const { return column("testbook"); }
    const SQLiteColumn& min_version() const { return column("min_version"); }
    const SQLiteColumn& new_version() const { return column("new_version"); }
    const SQLiteColumn& appendix() const { return column("appendix"); }
};

} // namespace qv
