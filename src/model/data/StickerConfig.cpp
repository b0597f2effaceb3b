/*
 * Fills a sticker from a JSON object whose values may be texts or numbers, and maps field names to
 * members for the record base. One helper first turns each value into text, which is then stored
 * as it is or read as an integer.
 */
#include "model/data/StickerConfig.h"

#include "model/data/NumberText.h"
#include "platform/codec/Json.h"

namespace qv {

namespace {

// A null, boolean, array or object value counts as absent, just like a missing key, and the caller
// then leaves the member untouched.
std::optional<std::string> textAt(const Json& object, const char* key)
{
    if (!object.contains(key))
        return std::nullopt;
    const Json& v = object[key];
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number())
        return NumberText::format(v.get<double>());
    return std::nullopt;
}

} // namespace

void StickerConfig::parseDataRowObject(const Json& object)
{
    if (!object.is_object())
        return;
    // Text that yields no number still counts as present and sets 0, so it overwrites an earlier
    // value, while a missing key keeps it.
    for (auto [key, field] : {std::pair{"id", &id}, {"young", &young}, {"teen", &teen}, {"neutral", &neutral},
             {"boy", &boy}, {"girl", &girl}, {"width", &width}, {"height", &height}})
        if (auto t = textAt(object, key))
            *field = NumberText::toInt32(NumberText::parseLeading(*t, false));
    for (auto [key, field] : {std::pair{"name", &name}, {"ext", &ext}, {"title", &title}})
        if (auto t = textAt(object, key))
            *field = *t;
    if (auto t = textAt(object, "status"))
        status = *t;
}

const FieldTable<StickerConfig>& StickerConfig::fieldTable()
{
    using S = StickerConfig;
    static const FieldTable<S> table{
        {"boy", &S::boy},
        {"downloaded", &S::downloaded},
        {"etag", &S::etag},
        {"ext", &S::ext},
        {"filesize", &S::filesize},
        {"girl", &S::girl},
        {"height", &S::height},
        {"id", &S::id},
        {"lastmod", &S::lastmod},
        {"name", &S::name},
        {"neutral", &S::neutral},
        {"sad", &S::sad},
        {"status", &S::status},
        {"teen", &S::teen},
        {"title", &S::title},
        {"width", &S::width},
        {"young", &S::young},
        {"selected", &S::selected},
        {"locked", &S::locked},
        {"New", &S::New},
    };
    return table;
}

} // namespace qv
