#pragma once

#include <string>
#include <vector>

#include "model/sqlite/SQLiteTable.h"
#include "model/sqlite/tables/ProblemTypesTable.h"

namespace qv {

// The shared shape of the lesson, practice and test problem tables: the set
// number (lnum, or qnum for tests), the problem number, its type, choices,
// answer, hint mark, identifier (the key) and answer-order mode.
class ProblemSetTable : public SQLiteTable {
public:
    // Every column of the set's problems and of their type, by pnum.
    SQLiteStatement selectAllForSet(int setNumber, const ProblemTypesTable& types) const;
    // Set and problem numbers of the multiple-choice problems (type name
    // beginning with "MC", in any letter case), by set number.
    SQLiteStatement selectIfOneChance(const ProblemTypesTable& types) const;
    // One row whose rowcount is the number of problems of the set.
    SQLiteStatement selectCountForSet(int setNumber) const;
    // pnum of the set's problems whose hint is exactly "yes".
    SQLiteStatement selectIfHint(int setNumber) const;

    // The set-number column: lnum, or qnum in the test table.
    const SQLiteColumn& setColumn() const { return column(_setColumn); }
    const SQLiteColumn& pnum() const { return column("pnum"); }
    const SQLiteColumn& type() const { return column("type"); }
    const SQLiteColumn& choices() const { return column("choices"); }
    const SQLiteColumn& answer() const { return column("answer"); }
    const SQLiteColumn& hint() const { return column("hint"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& commutative() const { return column("commutative"); }

protected:
    ProblemSetTable(const std::string& tableName, const std::string& setColumn, std::vector<SQLiteIndex> indexes);

private:
    std::string _setColumn;
};

} // namespace qv
