/*
 * Derives an index's name from its table and columns and prepares the matching create statement
 * once, at construction.
 */
#include "model/sqlite/SQLiteIndex.h"

#include "model/sqlite/SQLiteDelimiter.h"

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

} // namespace

SQLiteIndex::SQLiteIndex(std::string tableName, std::vector<std::string> columnNames, std::vector<std::string> words)
{
    // Table t with columns a and b gives t_a_b_idx. IF NOT EXISTS goes by this name alone, so
    // changed words under the same name leave an existing index as it was.
    _name = tableName + std::string(SQLiteDelimiter::UNDERSCORE) + joined(columnNames, SQLiteDelimiter::UNDERSCORE)
        + "_idx";
    std::string text = "CREATE INDEX IF NOT EXISTS " + _name + " ON " + tableName + "("
        + joined(columnNames, SQLiteDelimiter::COMMA);
    if (!words.empty())
        text += " " + joined(words, SQLiteDelimiter::SPACE);
    text += ");";
    _createStatement = SQLiteStatement(std::move(text));
}

} // namespace qv
