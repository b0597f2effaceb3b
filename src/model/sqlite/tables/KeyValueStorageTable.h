#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// Device-wide and per-student settings. A per-student key is the user name,
// "@" and the key name.
class KeyValueStorageTable : public SQLiteTable {
public:
    KeyValueStorageTable();

    SQLiteStatement selectUsingKey(const std::string& key) const;
    // Every key of one user name: the keys that begin with exactly the name
    // and "@". Letter case counts and "%" or "_" in a name are plain
    // characters, so one student never reads another's keys.
    SQLiteStatement selectUsingUsername(const std::string& userName) const;

    const SQLiteColumn& keystring() const { return column("keystring"); }
    const SQLiteColumn& valuestring() const { return column("valuestring"); }
};

} // namespace qv
