/*
 * Reads single values from a JSON record, answering a default instead of failing on a wrong shape
 * or kind. A shared lookup turns non-objects, missing keys and nulls into a null pointer, and each
 * typed reader then checks the kind.
 */
#include "components/ui/SettingsValues.h"

#include <cmath>
#include <limits>

#include "platform/codec/Json.h"

namespace qv::settings {

namespace {

const Json* find(const Json& data, const char* key)
{
    if (!data.is_object())
        return nullptr;
    auto it = data.find(key);
    return it != data.end() && !it->is_null() ? &*it : nullptr;
}

} // namespace

bool hasNumber(const Json& data, const char* key)
{
    const Json* v = find(data, key);
    return v && v->is_number() && std::isfinite(v->get<double>());
}

double number(const Json& data, const char* key, double fallback)
{
    return hasNumber(data, key) ? find(data, key)->get<double>() : fallback;
}

int integer(const Json& data, const char* key, int fallback)
{
    if (!hasNumber(data, key))
        return fallback;
    // The fraction goes before the range test, so -43.9 gives -43. A value outside int gives the
    // fallback, since casting it would be undefined.
    double v = std::trunc(find(data, key)->get<double>());
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return fallback;
    return static_cast<int>(v);
}

bool flag(const Json& data, const char* key, bool fallback)
{
    const Json* v = find(data, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string text(const Json& data, const char* key, const std::string& fallback)
{
    const Json* v = find(data, key);
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
        return fallback;
    return v->get<std::string>();
}

platform::Point point(const Json& data, const char* key, platform::Point fallback)
{
    const Json* v = find(data, key);
    if (!v)
        return fallback;
    // A value that is not an object gives the fallback for both coordinates. With a fallback of
    // (1, 2), a record holding only x = 5 gives (5, 2).
    return {number(*v, "x", fallback.x), number(*v, "y", fallback.y)};
}

} // namespace qv::settings
