#pragma once

#include <string>
#include <vector>

#include "model/sqlite/SQLiteClause.h"
#include "platform/sqlite/SqlRows.h"
#include "platform/sqlite/SqlValue.h"

namespace qv {

// One statement ready for the queue: the SQL to run with its bound values,
// and the display text that logs show and that checks read (a final lock
// failure on a lesson grade is recognised by "INSERT OR REPLACE INTO
// lssngrade VALUES" in it). The display text is never run.
class SQLiteStatement {
public:
    SQLiteStatement() = default;
    // A statement without values: the text runs as it is.
    explicit SQLiteStatement(std::string fixedText);
    explicit SQLiteStatement(const SQLiteClause& clause);
    // A statement whose display text is not its SQL with the values written
    // in (the inserts show the positional form while naming their columns).
    SQLiteStatement(const SQLiteClause& executed, std::string displayText);

    const std::string& sql() const { return _sql; }
    const std::vector<platform::SqlValue>& params() const { return _params; }
    const std::string& text() const { return _text; }
    bool empty() const { return _sql.empty(); }
    // Table: the rows come back as one SqlRows (SqlResult::table), for a
    // reader that fills its records from it, instead of a record per row.
    platform::SqlRowForm rowForm() const { return _rowForm; }
    SQLiteStatement& withRowForm(platform::SqlRowForm form)
    {
        _rowForm = form;
        return *this;
    }

    bool operator==(const SQLiteStatement&) const = default;

private:
    friend class SQLiteTable;
    // For the inserts, which assemble both forms themselves.
    SQLiteStatement(std::string sql, std::vector<platform::SqlValue> params, std::string displayText);

    std::string _sql;
    std::vector<platform::SqlValue> _params;
    std::string _text;
    platform::SqlRowForm _rowForm = platform::SqlRowForm::Records;
};

} // namespace qv
