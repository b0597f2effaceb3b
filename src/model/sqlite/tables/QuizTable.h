#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// One row per test.
class QuizTable : public SQLiteTable {
public:
    QuizTable();

    SQLiteStatement selectAll() const;
    SQLiteStatement selectUsingPrimaryKey(int qnum) const;

    const SQLiteColumn& qnum() const { return column("qnum"); }
    const SQLiteColumn& afterlesson() const { return column("afterlesson"); }
    const SQLiteColumn& topic() const { return column("topic"); }
    const SQLiteColumn& workload() const { return column("workload"); }
    const SQLiteColumn& puzzle() const { return column("puzzle"); }
    const SQLiteColumn& problemcount() const { return column("problemcount"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& hints() const { return column("hints"); }
    const SQLiteColumn& bookpgs() const { return column("bookpgs"); }
    const SQLiteColumn& downloaded() const { return column("downloaded"); }
};

} // namespace qv
