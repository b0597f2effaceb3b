/*
 * Declares the query for one round's problems and accessors that look a column up by its text
 * name.
 */
#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The problems of the Bonus Rounds.
class BonusProbTable : public SQLiteTable {
public:
    BonusProbTable();

    SQLiteStatement selectUsingRoundNumber(int brnum) const;

    // The text must match a name in the column list given to the constructor's base.
    const SQLiteColumn& brnum() const { return column("brnum"); }
    const SQLiteColumn& pnum() const { return column("pnum"); }
    const SQLiteColumn& problem() const { return column("problem"); }
    const SQLiteColumn& answer() const { return column("answer"); }
    const SQLiteColumn& lti() const { return column("lti"); }
};

} // namespace qv
