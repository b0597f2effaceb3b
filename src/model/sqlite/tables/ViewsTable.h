/*
 * Declares the SQLite table of waiting views, with named access to its columns and one statement
 * builder each for adding and removing a view.
 */
#pragma once

#include "model/data/ViewsData.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// Lecture, hint and solution views waiting for upload.
class ViewsTable : public SQLiteTable {
public:
    ViewsTable();

    SQLiteStatement insertUsingObject(const ViewsData& view) const;
    SQLiteStatement removeUsingObject(const ViewsData& view) const;

    // The accessors look a column up by its literal name, so the string has to match a column of
    // this table.
    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& sub_id() const { return column("sub_id"); }
    const SQLiteColumn& type() const { return column("type"); }
    const SQLiteColumn& problem_set() const { return column("problem_set"); }
    const SQLiteColumn& problem() const { return column("problem"); }
    const SQLiteColumn& time_viewed() const { return column("time_viewed"); }
};

} // namespace qv
