#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// Each student's saved textbook reader data (the parent's lives in the
// key-value store).
class EbookTable : public SQLiteTable {
public:
    EbookTable();

    SQLiteStatement insertUsingValues(const std::string& userID, const std::string& data, double syncID) const;
    SQLiteStatement selectUsingUserID(const std::string& userID) const;

    const SQLiteColumn& userID() const { return column("userID"); }
    const SQLiteColumn& data() const { return column("data"); }
    const SQLiteColumn& syncID() const { return column("syncID"); }
};

} // namespace qv
