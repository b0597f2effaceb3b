#pragma once

#include "model/data/Sketch.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The sketches that have not reached the server yet.
class SketchesQTable : public SQLiteTable {
public:
    SketchesQTable();

    SQLiteStatement selectOne(int studentId) const;
    SQLiteStatement removeUsingObject(const Sketch& sketch) const;

    const SQLiteColumn& student_id() const { return column("student_id"); }
    const SQLiteColumn& lti() const { return column("lti"); }
};

} // namespace qv
