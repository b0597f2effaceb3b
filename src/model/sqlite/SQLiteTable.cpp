/*
 * Turns a table description into SQL statements. The constructor prepares the parts that stay the
 * same (create, drop and the tail of the inserts), and the other methods assemble a statement per
 * call without changing the table. Inserts pass through insertForm, which builds the SQL with
 * placeholders and the display text side by side. Select, remove and update instead grow one
 * SQLiteClause from the pieces made by the static condition builders. The order of _columns ties
 * it together: declarations, placeholders, values and columnIndex all follow it.
 */
#include "model/sqlite/SQLiteTable.h"

#include <stdexcept>

#include "model/data/DataContainer.h"
#include "model/sqlite/SQLiteDelimiter.h"
#include "model/sqlite/SQLiteKeyword.h"

namespace qv {

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i];
    }
    return out;
}

// Accepts ASCII letters, digits and underscores with no digit in front; an empty name is refused
// first, which also guards the read of name[0].
bool isPlainIdentifier(std::string_view name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Quotes in the SQL way, with inner double quotes doubled: a"b becomes "a""b", while lssngrade
// stays bare.
std::string identifier(std::string_view name)
{
    if (isPlainIdentifier(name))
        return std::string(name);
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

// SQLite's substr counts characters, not bytes.
long long utf8Length(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "né" has three bytes and
    // gives 2.
    long long n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Visiting the field as an rvalue lets a held text be moved rather than copied; the type of the
// alternative picks the SQLiteValue constructor.
SQLiteValue valueOf(FieldValue&& field)
{
    return std::visit([](auto&& v) { return SQLiteValue(std::move(v)); }, std::move(field));
}

} // namespace

SQLiteTable::SQLiteTable(std::string tableName, std::vector<SQLiteColumn> columns, std::vector<SQLiteIndex> indexes)
    : _tableName(std::move(tableName)), _columns(std::move(columns)), _indexes(std::move(indexes))
{
    std::vector<std::string> declarations;
    std::vector<std::string> keys;
    for (const auto& c : _columns) {
        declarations.push_back(c.declaration());
        if (c.isPrimaryKey())
            keys.push_back(c.columnName());
    }
    // The key is a table constraint, so one form serves single and composite keys: a key column a
    // and a nullable b give "a TEXT NOT NULL, b INTEGER, PRIMARY KEY (a)". Without keys it is left
    // out, since an empty list is not valid SQL.
    if (!keys.empty())
        declarations.push_back(std::string(SQLiteKeyword::PRIMARY_KEY) + " (" + joined(keys, SQLiteDelimiter::COMMA)
            + ")");
    _createStatement = SQLiteStatement(
        "CREATE TABLE IF NOT EXISTS " + _tableName + " (" + joined(declarations, SQLiteDelimiter::COMMA) + ");");
    _dropStatement = dropUsingName(_tableName);

    std::vector<std::string> names;
    for (const auto& c : _columns)
        names.push_back(c.columnName());
    // The names and the placeholders both follow _columns, and insertForm binds in that order too;
    // changing one of the three alone would put values into wrong columns.
    _insertTail = " (" + joined(names, SQLiteDelimiter::COMMA) + ") VALUES (";
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (i > 0)
            _insertTail += SQLiteDelimiter::COMMA;
        _insertTail += '?';
    }
    _insertTail += ");";
}

// The reference points into _columns, so it must not outlive this table.
const SQLiteColumn& SQLiteTable::column(std::string_view name) const { return _columns[columnIndex(name)]; }

size_t SQLiteTable::columnIndex(std::string_view name) const
{
    for (size_t i = 0; i < _columns.size(); ++i)
        if (_columns[i].columnName() == name)
            return i;
    throw std::out_of_range("no column " + std::string(name) + " in " + _tableName);
}

SQLiteStatement SQLiteTable::dropUsingName(std::string_view tableName)
{
    return SQLiteStatement("DROP TABLE IF EXISTS " + identifier(tableName) + ";");
}

SQLiteStatement SQLiteTable::insertForm(std::string_view verb, const std::vector<SQLiteValue>& values) const
{
    // The check comes before the loop below, which reads _columns[i] for each value: a longer list
    // would run past the end, and a shorter one would leave placeholders without values.
    if (values.size() != _columns.size())
        throw std::invalid_argument(_tableName + " takes " + std::to_string(_columns.size()) + " values, not "
            + std::to_string(values.size()));
    // Called once per row of a downloaded table: each text is built in place, once.
    std::string sql;
    sql.reserve(verb.size() + 1 + _tableName.size() + _insertTail.size());
    sql.append(verb).append(" ").append(_tableName).append(_insertTail);

    std::vector<platform::SqlValue> params;
    params.reserve(values.size());
    std::string display;
    // The 12 is the space after the verb, the nine characters of " VALUES (" and the two of ");".
    // Eight per value is only an estimate, and the string grows if the literals are longer.
    display.reserve(verb.size() + _tableName.size() + 12 + 8 * values.size());
    display.append(verb).append(" ").append(_tableName).append(" VALUES (");
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            display += SQLiteDelimiter::COMMA;
        // The declared type matters here: the integer 5 is bound as the text "5" for a TEXT column
        // and as an integer elsewhere.
        params.push_back(values[i].boundForColumn(_columns[i].dataType()));
        values[i].appendLiteral(display);
    }
    display += ");";
    return SQLiteStatement(std::move(sql), std::move(params), std::move(display));
}

SQLiteStatement SQLiteTable::insert(const std::vector<SQLiteValue>& values) const
{
    return insertForm("INSERT INTO", values);
}

// A row that breaks a uniqueness or NOT NULL constraint is skipped without an error, and a row
// already there stays unchanged.
SQLiteStatement SQLiteTable::insertOrIgnore(const std::vector<SQLiteValue>& values) const
{
    return insertForm("INSERT OR IGNORE INTO", values);
}

// On a key conflict SQLite deletes the old row and inserts this one, so no column keeps its
// earlier value.
SQLiteStatement SQLiteTable::insertOrReplace(const std::vector<SQLiteValue>& values) const
{
    return insertForm("INSERT OR REPLACE INTO", values);
}

std::vector<SQLiteValue> SQLiteTable::valuesFromRecord(const DataContainer& record) const
{
    std::vector<SQLiteValue> values;
    values.reserve(_columns.size());
    for (const auto& c : _columns) {
        auto field = record.getField(c.columnName());
        // A missing field stops the insert instead of being stored as null; the full name in the
        // message tells which table and column lacked it.
        if (!field)
            throw std::logic_error("the record has no field for " + c.fullName());
        values.push_back(valueOf(std::move(*field)));
    }
    return values;
}

SQLiteStatement SQLiteTable::insertUsingRow(const DataContainer& row) const { return insert(valuesFromRecord(row)); }

// The parts are appended in the order SQL grammar demands. For a table t, result column a, order b
// and limit 5 give "SELECT a FROM t ORDER BY b LIMIT 5;".
SQLiteStatement SQLiteTable::select(const std::vector<std::string>& resultColumns, const SQLiteClause& join,
    const std::vector<SQLiteClause>& conditions, const std::vector<std::string>& order, int limit) const
{
    std::string columns = resultColumns.empty() ? std::string("*") : joined(resultColumns, SQLiteDelimiter::COMMA);
    SQLiteClause s("SELECT " + columns + " FROM " + _tableName);
    if (!join.empty())
        s.append(" ").append(join);
    if (!conditions.empty())
        s.append(" WHERE ").append(SQLiteClause::join(conditions, " AND "));
    if (!order.empty())
        s.append(" ORDER BY " + joined(order, SQLiteDelimiter::COMMA));
    // Zero and negative limits both mean no limit, so a caller cannot ask for zero rows this way.
    if (limit > 0)
        s.append(" LIMIT " + std::to_string(limit));
    s.append(";");
    return SQLiteStatement(s);
}

SQLiteStatement SQLiteTable::remove(const std::vector<SQLiteClause>& conditions) const
{
    SQLiteClause s("DELETE FROM " + _tableName);
    if (!conditions.empty())
        s.append(" WHERE ").append(SQLiteClause::join(conditions, " AND "));
    s.append(";");
    return SQLiteStatement(s);
}

SQLiteStatement SQLiteTable::update(const std::vector<SQLiteClause>& assignments,
    const std::vector<SQLiteClause>& conditions) const
{
    // Unlike remove, an update without conditions is refused, so changing every row needs an
    // explicit condition that holds for all of them.
    if (assignments.empty() || conditions.empty())
        throw std::invalid_argument("an update of " + _tableName + " needs assignments and conditions");
    SQLiteClause s("UPDATE " + _tableName + " SET ");
    s.append(SQLiteClause::join(assignments, SQLiteDelimiter::COMMA));
    s.append(" WHERE ").append(SQLiteClause::join(conditions, " AND ")).append(";");
    return SQLiteStatement(s);
}

// The result has no leading space, as select puts one before it. Without conditions ON is left
// out, and an inner join then pairs every row with every other.
SQLiteClause SQLiteTable::getJoinClause(std::string_view otherTable, const std::vector<SQLiteClause>& conditions,
    std::string_view kind)
{
    SQLiteClause s(std::string(kind) + " " + std::string(otherTable));
    if (!conditions.empty())
        s.append(" ON ").append(SQLiteClause::join(conditions, " AND "));
    return s;
}

// Both sides go into the SQL as written and nothing is bound, so a value belongs in
// getValueCondition instead.
SQLiteClause SQLiteTable::getReferenceCondition(std::string_view left, std::string_view right, std::string_view op)
{
    return SQLiteClause(std::string(left) + " " + std::string(op) + " " + std::string(right));
}

SQLiteClause SQLiteTable::getValueCondition(std::string_view column, const SQLiteValue& value, std::string_view op)
{
    SQLiteClause s(std::string(column) + " " + std::string(op) + " ");
    s.appendValue(value);
    return s;
}

// For the prefix "né" the condition compares substr(column, 1, 2) with it. The length is computed
// from the same text that is compared, so the two cannot disagree.
SQLiteClause SQLiteTable::getPrefixCondition(std::string_view column, std::string_view prefix)
{
    long long n = utf8Length(prefix);
    SQLiteClause s("substr(" + std::string(column) + ", 1, ");
    s.appendParam(static_cast<std::int64_t>(n), std::to_string(n));
    s.append(") = ");
    s.appendValue(SQLiteValue(prefix));
    return s;
}

} // namespace qv
