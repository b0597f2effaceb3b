/*
 * Defines the wallpaper table's schema: a file-local function builds the column list, and the
 * constructor hands it to the base class with the table name.
 */
#include "model/sqlite/tables/WallpaperTable.h"

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"

namespace qv {

namespace {

constexpr const char* kTableName = "wallpaper";

// These names have to agree with the strings that the header's accessors pass to column(), so
// rename a column in both places. The compiler does not check the match. Flags such as buddy and
// tiled are stored as INTEGER, as SQLite has no separate boolean storage class.
std::vector<SQLiteColumn> columnList()
{
    // One string is built here and passed to the column constructors below.
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "name", SQLiteDataType::TEXT),
        SQLiteColumn(t, "ext", SQLiteDataType::TEXT),
        SQLiteColumn(t, "title", SQLiteDataType::TEXT),
        SQLiteColumn(t, "bg", SQLiteDataType::TEXT),
        SQLiteColumn(t, "buddy", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "young", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "teen", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "neutral", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "boy", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "girl", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "tiled", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "width", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "height", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "metadata", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lastmod", SQLiteDataType::NUMBER),
        SQLiteColumn(t, "filesize", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "etag", SQLiteDataType::TEXT),
        SQLiteColumn(t, "thumb_lastmod", SQLiteDataType::NUMBER),
        SQLiteColumn(t, "thumb_filesize", SQLiteDataType::INTEGER),
        SQLiteColumn(t, "thumb_etag", SQLiteDataType::TEXT),
        SQLiteColumn(t, "status", SQLiteDataType::TEXT),
        SQLiteColumn(t, "downloaded", SQLiteDataType::INTEGER),
    };
}

} // namespace

WallpaperTable::WallpaperTable() : SQLiteTable(kTableName, columnList()) {}

} // namespace qv
