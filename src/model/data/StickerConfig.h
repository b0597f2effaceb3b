#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/data/DataContainer.h"
#include "platform/codec/JsonFwd.h"

namespace qv {

// One sticker of the course, with its download state and the screen states
// that the sticker book sets. A sad sticker stays out of the book's groups.
class StickerConfig : public FieldRecord<StickerConfig> {
public:
    std::int32_t boy = 0;
    std::int32_t downloaded = 0;
    std::string etag;
    std::optional<std::string> ext;
    std::int32_t filesize = 0;
    std::int32_t girl = 0;
    std::int32_t height = 0;
    std::int32_t id = 0;
    double lastmod = 0;
    std::optional<std::string> name; // the key
    std::int32_t neutral = 0;
    bool sad = false;
    std::string status;
    std::int32_t teen = 0;
    std::optional<std::string> title;
    std::int32_t width = 0;
    std::int32_t young = 0;
    bool selected = false;
    bool locked = false;
    bool New = false;

    // From an object whose values are texts, numbers read as decimal
    // integers; the title unchanged and sad left alone.
    void parseDataRowObject(const Json& object);

    static const FieldTable<StickerConfig>& fieldTable();
};

} // namespace qv
