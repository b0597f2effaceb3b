#include "model/data/TableData.h"

#include "platform/codec/Json.h"
#include "testing/Debug.h"

namespace qv {

void TableData::parseServerData(const Json& reply)
{
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object())
        return;
    const Json& data = reply["data"];
    if (!data.contains("tableData") || !data["tableData"].is_object())
        return;
    const Json& table = data["tableData"];
    if (table.contains("TableName") && table["TableName"].is_string())
        tableName = table["TableName"].get<std::string>();
    if (!table.contains("Rows") || !table["Rows"].is_array())
        return;
    // A row is large; growing the list step by step would move every row again and again.
    rows.reserve(rows.size() + table["Rows"].size());
    size_t index = 0;
    for (const Json& row : table["Rows"]) {
        if (!row.is_object() || !row.contains("r") || !row["r"].is_string()) {
            Debug::msg("TableData: row " + std::to_string(index) + " of " + tableName + " has no text; skipped");
        } else {
            TableRow& parsed = rows.emplace_back();
            parsed.parseServerRowObject(tableName, row);
            // A number beyond what a course holds would have the device build
            // (and store, so again at every start) lists of that length.
            if (auto fault = parsed.boundsFault(tableName)) {
                Debug::msg("TableData: row " + std::to_string(index) + " of " + tableName + " refused: " + *fault +
                           ": " + row["r"].get<std::string>().substr(0, 200));
                rows.pop_back();
            }
        }
        ++index;
    }
}

} // namespace qv
