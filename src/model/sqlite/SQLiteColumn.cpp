/*
 * Keeps what a table declares about one column and renders it as the fragment that SQLiteTable
 * puts into its create statement.
 */
#include "model/sqlite/SQLiteColumn.h"

#include "model/sqlite/SQLiteKeyword.h"

namespace qv {

// Delegates with primaryKey false, so the public way never marks a key; SQLitePrimaryKey reaches
// the protected constructor for that.
SQLiteColumn::SQLiteColumn(std::string_view tableName, std::string_view columnName, std::string_view dataType,
    bool allowNull)
    : SQLiteColumn(tableName, columnName, dataType, allowNull, false)
{
}

SQLiteColumn::SQLiteColumn(std::string_view tableName, std::string_view columnName, std::string_view dataType,
    bool allowNull, bool primaryKey)
    : _columnName(columnName)
    , _fullName(std::string(tableName) + "." + std::string(columnName))
    , _dataType(dataType)
    , _allowNull(allowNull)
    , _primaryKey(primaryKey)
{
}

std::string SQLiteColumn::declaration() const
{
    std::string out = _columnName + " " + _dataType;
    if (!_allowNull) {
        out += ' ';
        out += SQLiteKeyword::NOT_NULL;
    }
    return out;
}

} // namespace qv
