#pragma once

#include "model/sqlite/SQLiteColumn.h"

namespace qv {

// A column of the table's primary key; it never allows null.
class SQLitePrimaryKey : public SQLiteColumn {
public:
    SQLitePrimaryKey(std::string_view tableName, std::string_view columnName, std::string_view dataType)
        : SQLiteColumn(tableName, columnName, dataType, false, true)
    {
    }
};

} // namespace qv
