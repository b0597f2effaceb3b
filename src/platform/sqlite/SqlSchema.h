#pragma once

#include <string>
#include <vector>

namespace qv::platform {

struct SqlColumn {
    std::string name;
};

struct SqlTable {
    std::string name;
    std::vector<SqlColumn> columns; // in declaration order
};

// The tables of one file in the order the engine lists them. SQLite's own
// tables (sqlite_sequence, sqlite_stat1, ...) are left out: they cannot be
// dropped or altered by the caller.
struct SqlSchema {
    std::vector<SqlTable> tables;
};

} // namespace qv::platform
