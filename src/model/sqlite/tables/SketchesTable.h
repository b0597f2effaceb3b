#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// One scratchpad sketch per enrolment and problem.
class SketchesTable : public SQLiteTable {
public:
    SketchesTable();

    SQLiteStatement selectOne(int subId, const std::string& lti) const;
    // LTI and Timestamp in exactly this letter case: the server reads these keys.
    SQLiteStatement selectSyncInfo(int studentId) const;

    const SQLiteColumn& sub_id() const { return column("sub_id"); }
    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& as_time() const { return column("as_time"); }
    const SQLiteColumn& sketchdata() const { return column("sketchdata"); }
};

} // namespace qv
