#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "model/sqlite/SQLiteClause.h"
#include "model/sqlite/SQLiteColumn.h"
#include "model/sqlite/SQLiteIndex.h"
#include "model/sqlite/SQLiteStatement.h"
#include "model/sqlite/SQLiteValue.h"

namespace qv {

class DataContainer;

// The description of one table and the builder of its statements. Every
// statement comes out as an SQLiteStatement: values are bound, never pasted
// into the SQL, and the display text shows them by the value rule.
//
// Inserts name their columns in the SQL they run, so a file whose columns
// stand in another order (an older file that gained columns later) still
// takes every value into the right column; their display text keeps the
// positional form "INSERT ... INTO t VALUES (...);".
class SQLiteTable {
public:
    SQLiteTable(std::string tableName, std::vector<SQLiteColumn> columns, std::vector<SQLiteIndex> indexes = {});
    virtual ~SQLiteTable() = default;

    const std::string& tableName() const { return _tableName; }
    const std::vector<SQLiteColumn>& columns() const { return _columns; }
    const std::vector<SQLiteIndex>& indexes() const { return _indexes; }
    const SQLiteStatement& createStatement() const { return _createStatement; }
    const SQLiteStatement& dropStatement() const { return _dropStatement; }

    // The column of that name, and its position; both throw
    // std::out_of_range for an unknown one.
    const SQLiteColumn& column(std::string_view name) const;
    size_t columnIndex(std::string_view name) const;

    // "DROP TABLE IF EXISTS " + name + ";". A name that is not a plain
    // identifier (as one read from a file's schema could be) is quoted.
    static SQLiteStatement dropUsingName(std::string_view tableName);

    // One value per column, in column order; a different count throws
    // std::invalid_argument.
    SQLiteStatement insert(const std::vector<SQLiteValue>& values) const;
    SQLiteStatement insertOrIgnore(const std::vector<SQLiteValue>& values) const;
    SQLiteStatement insertOrReplace(const std::vector<SQLiteValue>& values) const;
    template <class... V>
        requires(sizeof...(V) != 1 && (std::constructible_from<SQLiteValue, V> && ...))
    SQLiteStatement insert(V&&... values) const
    {
        return insert(std::vector<SQLiteValue>{SQLiteValue(std::forward<V>(values))...});
    }
    template <class... V>
        requires(sizeof...(V) != 1 && (std::constructible_from<SQLiteValue, V> && ...))
    SQLiteStatement insertOrIgnore(V&&... values) const
    {
        return insertOrIgnore(std::vector<SQLiteValue>{SQLiteValue(std::forward<V>(values))...});
    }
    template <class... V>
        requires(sizeof...(V) != 1 && (std::constructible_from<SQLiteValue, V> && ...))
    SQLiteStatement insertOrReplace(V&&... values) const
    {
        return insertOrReplace(std::vector<SQLiteValue>{SQLiteValue(std::forward<V>(values))...});
    }

    // The plain insert of a configuration row: each column takes the row's
    // field of the same name.
    SQLiteStatement insertUsingRow(const DataContainer& row) const;

    // "SELECT cols|* FROM t[ join][ WHERE c AND c][ ORDER BY o, o][ LIMIT n];"
    SQLiteStatement select(const std::vector<std::string>& resultColumns = {}, const SQLiteClause& join = {},
        const std::vector<SQLiteClause>& conditions = {}, const std::vector<std::string>& order = {},
        int limit = -1) const;
    // "DELETE FROM t[ WHERE c AND c];" (no conditions: every row).
    SQLiteStatement remove(const std::vector<SQLiteClause>& conditions = {}) const;
    // "UPDATE t SET a, a WHERE c AND c;"; both lists must be non-empty
    // (std::invalid_argument otherwise).
    SQLiteStatement update(const std::vector<SQLiteClause>& assignments,
        const std::vector<SQLiteClause>& conditions) const;

    // kind + " " + other[ ON c AND c]
    static SQLiteClause getJoinClause(std::string_view otherTable, const std::vector<SQLiteClause>& conditions = {},
        std::string_view kind = "INNER JOIN");
    // left + " " + op + " " + right, two column references.
    static SQLiteClause getReferenceCondition(std::string_view left, std::string_view right,
        std::string_view op = "=");
    // column + " " + op + " " + the value.
    static SQLiteClause getValueCondition(std::string_view column, const SQLiteValue& value,
        std::string_view op = "=");
    // The column begins with exactly this text, letter case and "%" or "_"
    // included: "substr(column, 1, n) = prefix" with n the prefix's length in
    // characters.
    static SQLiteClause getPrefixCondition(std::string_view column, std::string_view prefix);
    // The value rule: the display form of a value.
    static std::string sanitizeValue(const SQLiteValue& value) { return value.literal(); }

protected:
    // The record's fields named like the columns, in column order; a column
    // without a field throws std::logic_error.
    std::vector<SQLiteValue> valuesFromRecord(const DataContainer& record) const;
    SQLiteStatement insertForm(std::string_view verb, const std::vector<SQLiteValue>& values) const;

private:
    std::string _tableName;
    std::vector<SQLiteColumn> _columns;
    std::vector<SQLiteIndex> _indexes;
    SQLiteStatement _createStatement;
    SQLiteStatement _dropStatement;
    // " (a, b) VALUES (?, ?);", the part of every insert's SQL after the table name.
    std::string _insertTail;
};

} // namespace qv
