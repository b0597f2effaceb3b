#pragma once

#include "model/sqlite/SQLiteTable.h"

namespace qv {

// The stickers of the sticker book; status and downloaded are set on the
// device.
class StickerTable : public SQLiteTable {
public:
    StickerTable();


    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& name() const { return column("name"); }
    const SQLiteColumn& ext() const { return column("ext"); }
    const SQLiteColumn& title() const { return column("title"); }
    const SQLiteColumn& sad() const { return column("sad"); }
    const SQLiteColumn& young() const { return column("young"); }
    const SQLiteColumn& teen() const { return column("teen"); }
    const SQLiteColumn& neutral() const { return column("neutral"); }
    const SQLiteColumn& boy() const { return column("boy"); }
    const SQLiteColumn& girl() const { return column("girl"); }
    const SQLiteColumn& width() const { return column("width"); }
    const SQLiteColumn& height() const { return column("height"); }
    const SQLiteColumn& lastmod() const { return column("lastmod"); }
    const SQLiteColumn& filesize() const { return column("filesize"); }
    const SQLiteColumn& etag() const { return column("etag"); }
    const SQLiteColumn& status() const { return column("status"); }
    const SQLiteColumn& downloaded() const { return column("downloaded"); }
};

} // namespace qv
