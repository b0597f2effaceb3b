/*
 * Fills a wallpaper record from a typed table row or from a loosely typed JSON object, and lists
 * its fields by name for generic record code. The row path overwrites the description fields
 * outright, while the JSON path changes a field only when its key holds a text or a number, so
 * earlier values survive a partial object. Neither path touches the download facts or the screen
 * flags.
 */
#include "model/data/WallpaperConfig.h"

#include "model/data/NumberText.h"
#include "model/data/TableRow.h"
#include "platform/codec/Json.h"

namespace qv {

namespace {

std::optional<std::string> textAt(const Json& object, const char* key)
{
    // Checked first because indexing a const Json with an absent key is undefined. A missing key,
    // a null, a boolean or a nested value gives nullopt, which callers take as "leave the field
    // alone".
    if (!object.contains(key))
        return std::nullopt;
    const Json& v = object[key];
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number())
        return NumberText::format(v.get<double>());
    return std::nullopt;
}

void readInt(const Json& object, const char* key, std::int32_t& field)
{
    // A JSON number is turned into text and parsed again, so 12 and "12" reach the field by the
    // same route.
    if (auto t = textAt(object, key))
        field = NumberText::toInt32(NumberText::parseLeading(*t, false));
}

} // namespace

void WallpaperConfig::parseTableRow(const TableRow& row)
{
    id = row.id;
    name = row.name;
    ext = row.ext;
    title = row.title;
    bg = row.bg;
    buddy = row.buddy;
    young = row.young;
    teen = row.teen;
    neutral = row.neutral;
    boy = row.boy;
    girl = row.girl;
    tiled = row.tiled;
    width = row.width;
    height = row.height;
    status = row.status;
}

void WallpaperConfig::parseDataRowObject(const Json& object)
{
    if (!object.is_object())
        return;
    readInt(object, "id", id);
    readInt(object, "buddy", buddy);
    readInt(object, "young", young);
    readInt(object, "teen", teen);
    readInt(object, "neutral", neutral);
    readInt(object, "boy", boy);
    readInt(object, "girl", girl);
    readInt(object, "tiled", tiled);
    readInt(object, "width", width);
    readInt(object, "height", height);
    // The first pair is spelled out because the list takes its element type from it.
    for (auto [key, field] : {std::pair{"name", &name}, {"ext", &ext}, {"bg", &bg}, {"status", &status}})
        if (auto t = textAt(object, key))
            *field = *t;
    if (auto t = textAt(object, "title")) {
        // "a+b+c" becomes "a b+c". The row path copies the title as it stands.
        if (auto plus = t->find('+'); plus != std::string::npos)
            (*t)[plus] = ' ';
        title = *t;
    }
}

std::string WallpaperConfig::toString() const
{
    return "[WallpaperConfig id=" + std::to_string(id) + " title=" + title.value_or("null")
        + " New=" + (New ? "true" : "false") + " buddy=" + std::to_string(buddy)
        + " locked=" + (locked ? "true" : "false") + " status=" + status.value_or("null") + "]";
}

const FieldTable<WallpaperConfig>& WallpaperConfig::fieldTable()
{
    using W = WallpaperConfig;
    static const FieldTable<W> table{
        {"bg", &W::bg},
        {"boy", &W::boy},
        {"buddy", &W::buddy},
        {"downloaded", &W::downloaded},
        {"etag", &W::etag},
        {"ext", &W::ext},
        {"filesize", &W::filesize},
        {"girl", &W::girl},
        {"height", &W::height},
        {"id", &W::id},
        {"lastmod", &W::lastmod},
        {"metadata", &W::metadata},
        {"name", &W::name},
        {"neutral", &W::neutral},
        {"status", &W::status},
        {"teen", &W::teen},
        {"thumb_etag", &W::thumb_etag},
        {"thumb_filesize", &W::thumb_filesize},
        {"thumb_lastmod", &W::thumb_lastmod},
        {"tiled", &W::tiled},
        {"title", &W::title},
        {"width", &W::width},
        {"young", &W::young},
        {"selected", &W::selected},
        {"locked", &W::locked},
        {"New", &W::New},
    };
    return table;
}

} // namespace qv
