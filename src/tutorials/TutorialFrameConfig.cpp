/*
 * Turns one frame's JSON into typed fields, putting a default where a value is missing or of the
 * wrong type. The small readers look a key up and check its type, and objectOf lets nested groups
 * be read the same way as the top level. The id later yields the clip name.
 */
#include "tutorials/TutorialFrameConfig.h"

#include <limits>

#include "platform/codec/Json.h"
#include "utils/JsonNumber.h"

namespace qv {

namespace {

const Json* member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// An empty string counts as missing and gives the fallback.
std::string text(const Json& object, const char* key, const std::string& fallback)
{
    const Json* v = member(object, key);
    return v && v->is_string() && !v->get<std::string>().empty() ? v->get<std::string>() : fallback;
}

double number(const Json& object, const char* key, double fallback)
{
    const Json* v = member(object, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

// A number beyond an int is no number: the fallback.
int integer(const Json& object, const char* key, int fallback)
{
    return JsonNumber::member(object, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .value_or(fallback);
}

// Only a JSON true counts; 1 and "true" read as false.
bool boolean(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    return v && v->is_boolean() && v->get<bool>();
}

const Json& objectOf(const Json& object, const char* key)
{
    // Static, so the returned reference stays valid after the call; reading from it gives each
    // field its own fallback.
    static const Json empty = Json::object();
    const Json* v = member(object, key);
    return v && v->is_object() ? *v : empty;
}

} // namespace

TutorialFrameConfig::TutorialFrameConfig(const Json& frame)
{
    _type = text(frame, "type", "blank");
    _id = text(frame, "id", "-");
    _text = text(frame, "text", "-");
    const Json& info = objectOf(frame, "info");
    _info = {number(info, "x", 0), number(info, "y", 0)};
    const Json& rect = objectOf(frame, "frame");
    // {"x":10,"width":200} becomes x 10, y 0, width 200, height 50.
    _frame = {number(rect, "x", 0), number(rect, "y", 0), number(rect, "width", 50), number(rect, "height", 50)};
    const Json& movie = objectOf(frame, "movie");
    _movieSource = text(movie, "source", "");
    _movieText = text(movie, "text", "");
    _showAction = integer(frame, "show-action", -1);
    _hideAction = integer(frame, "hide-action", -1);
    // The default -1 dims all tiles, whereas 0 would leave them all bright.
    _highlight = integer(frame, "highlight", -1);
    _mobile = boolean(frame, "mobile");
    _desktop = boolean(frame, "desktop");
    _mobileData = boolean(frame, "mobileData");
    _noMobileData = boolean(frame, "noMobileData");
}

std::string TutorialFrameConfig::clipNameOf(const std::string& name)
{
    std::string out = "tutorials_" + name;
    // Dashes anywhere in the name change: "home-tour" gives "tutorials_home_tour", and the default
    // id "-" gives "tutorials__".
    for (auto& c : out)
        if (c == '-')
            c = '_';
    return out;
}

std::string TutorialFrameConfig::clipName() const { return clipNameOf(_id); }

std::string TutorialFrameConfig::toString() const { return "[TutorialFrameConfig id=" + _id + " type=" + _type + "]"; }

} // namespace qv
