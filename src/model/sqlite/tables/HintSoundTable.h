#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The sounds a student can choose for hints.
class HintSoundTable : public SQLiteTable {
public:
    HintSoundTable();


    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& name() const { return column("name"); }
    const SQLiteColumn& ext() const { return column("ext"); }
    const SQLiteColumn& title() const { return column("title"); }
};

} // namespace qv
