#include "model/sqlite/tables/StickerTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "sticker";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "name", SQLiteDataType::TEXT),
        SQLiteColumn(t, "ext", SQLiteDataType::TEXT),
        SQLiteColumn(t, "title", SQLiteDataType::TEXT),
        SQLiteColumn(t, "sad", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "young", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "teen", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "neutral", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "boy", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "girl", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "width", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "height", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "lastmod", SQLiteDataType::NUMBER),
        SQLiteColumn(t, "filesize", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "etag", SQLiteDataType::TEXT),
        SQLiteColumn(t, "status", SQLiteDataType::TEXT),
        SQLiteColumn(t, "downloaded", SQLiteDataType::INTEGER),
    };
}

} // namespace

StickerTable::StickerTable() : SQLiteTable(kTableName, columnList()) {}

} // namespace qv
