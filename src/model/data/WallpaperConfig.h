#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

class TableRow;

// One wallpaper of the course, with its download state and the screen states
// that the wallpaper chooser sets (selected, locked, New).
class WallpaperConfig : public FieldRecord<WallpaperConfig> {
public:
    std::optional<std::string> bg; // hexadecimal colour, also the buddy's
    std::int32_t boy = 0;
    std::int32_t buddy = 0; // 1: carries an animated buddy
    std::int32_t downloaded = 0; // 1 on the device, 0 not yet, -1 changed on the server
    std::string etag;
    std::optional<std::string> ext;
    std::int32_t filesize = 0;
    std::int32_t girl = 0;
    std::int32_t height = 0;
    std::int32_t id = 0;
    double lastmod = 0;
    std::optional<std::string> metadata; // escaped JSON of the buddy's settings
    std::optional<std::string> name; // the base file name and the key
    std::int32_t neutral = 0;
    std::optional<std::string> status;
    std::int32_t teen = 0;
    std::string thumb_etag;
    std::int32_t thumb_filesize = 0;
    double thumb_lastmod = 0;
    std::int32_t tiled = 0;
    std::optional<std::string> title;
    std::int32_t width = 0;
    std::int32_t young = 0;
    bool selected = false;
    bool locked = false;
    bool New = false;

    // The description fields of a server row; metadata, file facts, etag and
    // downloaded keep their defaults.
    void parseTableRow(const TableRow& row);
    // From an object whose values are texts: numbers read as decimal
    // integers, and only the first "+" of the title made a blank.
    void parseDataRowObject(const Json& object);

    std::string toString() const;

    static const FieldTable<WallpaperConfig>& fieldTable();
};

} // namespace qv
