#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/sqlite/SQLiteValue.h"
#include "platform/sqlite/SqlValue.h"

namespace qv {

// A piece of a statement (a condition, an assignment, a join) kept in two
// forms side by side: the SQL that runs, with a "?" for every value and the
// values to bind in order, and the display text with the values written in by
// the value rule. Fixed text goes into both forms; values never enter the SQL.
class SQLiteClause {
public:
    SQLiteClause() = default;
    explicit SQLiteClause(std::string_view fixedText);

    SQLiteClause& append(std::string_view fixedText);
    SQLiteClause& append(const SQLiteClause& other);
    SQLiteClause& appendValue(const SQLiteValue& value);
    // A value bound as given and shown as given (for texts whose display form
    // is not the value rule's, such as bare numbers).
    SQLiteClause& appendParam(platform::SqlValue bound, std::string_view shown);

    // The clauses joined by the separator, each keeping its values.
    static SQLiteClause join(const std::vector<SQLiteClause>& clauses, std::string_view separator);

    const std::string& sql() const { return _sql; }
    const std::vector<platform::SqlValue>& params() const { return _params; }
    const std::string& text() const { return _text; }
    bool empty() const { return _sql.empty(); }

    bool operator==(const SQLiteClause&) const = default;

private:
    std::string _sql;
    std::vector<platform::SqlValue> _params;
    std::string _text;
};

} // namespace qv
