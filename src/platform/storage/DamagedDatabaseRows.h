#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite/SqlValue.h"

namespace qv::platform {

// What can still be read of an SQLite file found damaged: the rows of the
// tables named, page by page, around pages that no longer read. The file
// and its journals are left as they are: a copy is read (with the header
// put back where a torn or stray write lost it: its first words and the
// fields every file of this program has), then removed.
class DamagedDatabaseRows {
public:
    struct Table {
        std::string name;
        std::vector<std::string> columns;
        std::vector<std::vector<SqlValue>> rows;
    };

    // The tables in the order named; one that cannot be found is left out.
    static std::vector<Table> read(const std::filesystem::path& file, const std::vector<std::string>& tables);
};

} // namespace qv::platform
