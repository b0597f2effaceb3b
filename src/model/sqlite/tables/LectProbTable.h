#pragma once

#include "model/sqlite/SQLiteTable.h"
#include "model/sqlite/tables/ProblemTypesTable.h"

namespace qv {

// The questions that stop a lesson's lecture.
class LectProbTable : public SQLiteTable {
public:
    LectProbTable();

    // The lesson's questions with their type's id and name, by pnum.
    SQLiteStatement selectAllForSet(int lnum, const ProblemTypesTable& types) const;
    SQLiteStatement selectCountForSet(int lnum) const;

    const SQLiteColumn& lnum() const { return column("lnum"); }
    const SQLiteColumn& pnum() const { return column("pnum"); }
    const SQLiteColumn& type() const { return column("type"); }
    const SQLiteColumn& commutative() const { return column("commutative"); }
    const SQLiteColumn& answer() const { return column("answer"); }
    const SQLiteColumn& maxinput() const { return column("maxinput"); }
    const SQLiteColumn& lti() const { return column("lti"); }
};

} // namespace qv
