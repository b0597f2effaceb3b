#pragma once

#include <string>
#include <vector>

#include "model/sqlite/SQLiteStatement.h"

namespace qv {

// An index of a table, named table_column[_column]_idx. Its creation is not
// part of the table's create statement: whoever creates the table queues the
// index statements after it.
class SQLiteIndex {
public:
    // words: options written after the column names, such as COLLATE NOCASE.
    SQLiteIndex(std::string tableName, std::vector<std::string> columnNames, std::vector<std::string> words = {});

    const std::string& name() const { return _name; }
    const SQLiteStatement& createStatement() const { return _createStatement; }

private:
    std::string _name;
    SQLiteStatement _createStatement;
};

} // namespace qv
