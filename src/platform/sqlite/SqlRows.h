#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sqlite/SqlValue.h"

namespace qv::platform {

// How a statement's rows come back: as a Json record per row keyed by column
// name, or as one table of plain values for a reader that fills typed
// records itself and has no use for a record per row.
enum class SqlRowForm { Records, Table };

// Rows as the engine gives them: the column names once, then the values row
// after row (NULL as nullptr, a blob as SqlBlob).
struct SqlRows {
    std::vector<std::string> columns;
    std::vector<SqlValue> cells;

    std::size_t rowCount() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
    bool empty() const { return cells.empty(); }
    const SqlValue& at(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }

    // The position of the column of that name; the last one when a name
    // repeats, as a record keyed by name keeps the last value.
    std::optional<std::size_t> column(std::string_view name) const
    {
        for (std::size_t i = columns.size(); i-- > 0;)
            if (columns[i] == name)
                return i;
        return std::nullopt;
    }
};

} // namespace qv::platform
