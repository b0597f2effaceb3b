#pragma once

#include <string>
#include <string_view>

namespace qv {

// One declared column of a table.
class SQLiteColumn {
public:
    SQLiteColumn(std::string_view tableName, std::string_view columnName, std::string_view dataType,
        bool allowNull = true);
    virtual ~SQLiteColumn() = default;

    const std::string& columnName() const { return _columnName; }
    // The table name, ".", the column name (for join conditions).
    const std::string& fullName() const { return _fullName; }
    const std::string& dataType() const { return _dataType; }
    bool allowNull() const { return _allowNull; }
    bool isPrimaryKey() const { return _primaryKey; }

    // Name, type and, when nulls are not allowed, "NOT NULL".
    std::string declaration() const;

protected:
    SQLiteColumn(std::string_view tableName, std::string_view columnName, std::string_view dataType,
        bool allowNull, bool primaryKey);

private:
    std::string _columnName;
    std::string _fullName;
    std::string _dataType;
    bool _allowNull = true;
    bool _primaryKey = false;
};

} // namespace qv
