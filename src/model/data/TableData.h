#pragma once

#include <string>
#include <vector>

#include "model/data/TableRow.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

// One course-configuration table as a "gettable" (or wallpaper check) reply
// brings it: data.tableData.TableName and the row texts of data.tableData.Rows.
class TableData {
public:
    // Sets the name and appends one row per element of Rows, in order. A reply
    // without Rows gives no rows; an element without its text "r" is skipped
    // and logged.
    void parseServerData(const Json& reply);

    const TableRow& getRowAtIndex(size_t index) const { return rows.at(index); }
    size_t getRowCount() const { return rows.size(); }

    std::string tableName;
    std::vector<TableRow> rows;
};

} // namespace qv
