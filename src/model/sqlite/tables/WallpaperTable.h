/*
 * Declares the SQLite table of wallpapers, with one accessor for each column that its constructor
 * sets up. An accessor passes a string literal to the base class lookup, so callers are spared the
 * column names while the literals stay tied to the schema.
 */
#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The course's wallpapers; status and downloaded are set on the device.
class WallpaperTable : public SQLiteTable {
public:
    WallpaperTable();


    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& name() const { return column("name"); }
    const SQLiteColumn& ext() const { return column("ext"); }
    const SQLiteColumn& title() const { return column("title"); }
    const SQLiteColumn& bg() const { return column("bg"); }
    // CourseConfigData tests the loaded buddy value exactly: 1 adds the wallpaper to the buddy
    // list, and 0 admits it to the wallpaper image ids.
    const SQLiteColumn& buddy() const { return column("buddy"); }
    const SQLiteColumn& young() const { return column("young"); }
    const SQLiteColumn& teen() const { return column("teen"); }
    const SQLiteColumn& neutral() const { return column("neutral"); }
    const SQLiteColumn& boy() const { return column("boy"); }
    const SQLiteColumn& girl() const { return column("girl"); }
    const SQLiteColumn& tiled() const { return column("tiled"); }
    const SQLiteColumn& width() const { return column("width"); }
    const SQLiteColumn& height() const { return column("height"); }
    const SQLiteColumn& metadata() const { return column("metadata"); }
    const SQLiteColumn& lastmod() const { return column("lastmod"); }
    const SQLiteColumn& filesize() const { return column("filesize"); }
    const SQLiteColumn& etag() const { return column("etag"); }
    const SQLiteColumn& thumb_lastmod() const { return column("thumb_lastmod"); }
    const SQLiteColumn& thumb_filesize() const { return column("thumb_filesize"); }
    const SQLiteColumn& thumb_etag() const { return column("thumb_etag"); }
    const SQLiteColumn& status() const { return column("status"); }
    // CourseConfigData overwrites the loaded value with the state from the downloads database; 1
    // counts as downloaded there, and -1 marks a file changed on the server.
    const SQLiteColumn& downloaded() const { return column("downloaded"); }
};

} // namespace qv
