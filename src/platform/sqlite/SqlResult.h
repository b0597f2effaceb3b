#pragma once

#include <cstdint>
#include <memory>

#include "platform/codec/JsonFwd.h"
#include "platform/sqlite/SqlRows.h"

namespace qv::platform {

// The outcome of one statement that ran to the end.
struct SqlResult {
    // A Json array of records keyed by column name or alias, in row order;
    // null when the statement produced no row (every statement but a SELECT,
    // and a SELECT that matched nothing). Blob columns are Json binary values.
    std::shared_ptr<const Json> rows;
    // The same rows as one table, instead of rows, for a statement run with
    // SqlRowForm::Table; null when it produced no row.
    std::shared_ptr<const SqlRows> table;
    // Rows this statement inserted, updated or deleted (0 for anything else).
    std::int64_t rowsChanged = 0;
    // The connection's last inserted row id after the statement.
    std::int64_t lastInsertRowId = 0;

    bool hasRows() const { return rows != nullptr || table != nullptr; }
};

} // namespace qv::platform
