/*
 * Reads the reader's settings out of one JSON object, giving a default wherever a value is missing
 * or has the wrong type. The getters go through member(), which finds a usable value or none, and
 * then check the type themselves. Nothing is converted or reported, so a mistyped setting acts
 * like an absent one. Values are looked up on every call, which lets setStageSize() take effect at
 * the next read.
 */
#include "ebook/main/EBookConfig.h"

#include "constants/Config.h"
#include "utils/JsonNumber.h"

namespace qv::ebook {

namespace {
// Returns null for a parent that is no object, a missing key and an explicit JSON null alike. The
// pointer leads into the given object, so it must not be kept across a change to it.
const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}
} // namespace

EBookConfig::EBookConfig(const Json& settings, Handlers handlers)
    : _data(settings.is_object() ? settings : Json::object()), _handlers(std::move(handlers))
{
}

bool EBookConfig::flag(const char* key, bool fallback) const
{
    const Json* v = member(_data, key);
    // The type must match exactly: the number 1 or the text "true" gives the fallback.
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double EBookConfig::number(const char* key, double fallback) const
{
    const Json* v = member(_data, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool EBookConfig::groupFlag(const char* group, const char* key, bool fallback) const
{
    const Json* g = member(_data, group);
    const Json* v = g ? member(*g, key) : nullptr;
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double EBookConfig::groupNumber(const char* group, const char* key, double fallback) const
{
    const Json* g = member(_data, group);
    const Json* v = g ? member(*g, key) : nullptr;
    return v && v->is_number() ? v->get<double>() : fallback;
}

std::string EBookConfig::path(const char* key) const
{
    // An unset path comes back as an empty string.
    const Json* g = member(_data, "paths");
    const Json* v = g ? member(*g, key) : nullptr;
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

platform::Rect EBookConfig::stageSize() const
{
    const Json* s = member(_data, "stageSize");
    const Json* w = s ? member(*s, "width") : nullptr;
    const Json* h = s ? member(*s, "height") : nullptr;
    // Width and height count only as a pair: if either is missing or no number, both defaults
    // apply.
    if (!w || !h || !w->is_number() || !h->is_number())
        return {0, 0, 960, 550};
    return {0, 0, w->get<double>(), h->get<double>()};
}

// Replaces the whole group, so the next stageSize() finds two valid numbers.
void EBookConfig::setStageSize(double width, double height) { _data["stageSize"] = {{"width", width}, {"height", height}}; }

Json EBookConfig::background() const
{
    const Json* v = member(_data, "background");
    return v && (v->is_boolean() || v->is_string()) ? *v : Json(true);
}

std::string EBookConfig::align() const
{
    const Json* v = member(_data, "align");
    return v && v->is_string() ? v->get<std::string>() : "top";
}

Padding EBookConfig::padding() const
{
    const Json* p = member(_data, "padding");
    // Each side falls back on its own: {"top": 15} gives 15 at the top and 10 on the other three.
    auto side = [p](const char* key) {
        const Json* v = p ? member(*p, key) : nullptr;
        return v && v->is_number() ? v->get<double>() : 10.0;
    };
    return Padding(side("top"), side("right"), side("bottom"), side("left"));
}

platform::Point EBookConfig::offset() const
{
    return {groupNumber("offset", "x", 10), groupNumber("offset", "y", 0)};
}

platform::Point EBookConfig::tutorialsOffset() const
{
    const Json* t = member(_data, "tutorials");
    const Json* o = t ? member(*t, "offset") : nullptr;
    auto axis = [o](const char* key) {
        const Json* v = o ? member(*o, key) : nullptr;
        return v && v->is_number() ? v->get<double>() : 0.0;
    };
    return {axis("x"), axis("y")};
}

Json EBookConfig::userData() const
{
    const Json* v = member(_data, "userData");
    // Handed over whatever its type; without the setting the result is a JSON null.
    return v ? *v : Json();
}

std::function<void(const Json&)> EBookConfig::saveUserDataHandler() const
{
    if (_handlers.saveUserData)
        return _handlers.saveUserData;
    return [](const Json&) {};
}

std::vector<uint32_t> EBookConfig::highlightsColors() const
{
    const Json* g = member(_data, "highlights");
    const Json* list = g ? member(*g, "colors") : nullptr;
    std::vector<uint32_t> colors;
    if (list && list->is_array())
        for (const Json& c : *list)
            if (auto rgb = c.is_number_integer() ? JsonNumber::inRange(c, 0, 0xFFFFFF) : std::nullopt)
                colors.push_back(static_cast<uint32_t>(*rgb));
    // Entries that are not whole numbers in the colour range are skipped, so a list of one good
    // colour and the text "red" yields one colour. The four standard colours step in only when
    // none is left.
    if (colors.empty())
        colors = {Config::COLOR_EBOOK_GOLD, Config::COLOR_EBOOK_GREEN, Config::COLOR_EBOOK_PINK,
                  Config::COLOR_EBOOK_PURPLE};
    return colors;
}

std::string EBookConfig::searchDelimiter() const
{
    const Json* g = member(_data, "search");
    const Json* v = g ? member(*g, "delimiter") : nullptr;
    return v && v->is_string() ? v->get<std::string>() : ",";
}

} // namespace qv::ebook
