/*
 * Keeps a private copy of the settings record and reads each value from it on request, while the
 * area is worked out once in the constructor.
 */
#include "components/ui/ScrollBarConfig.h"

#include "components/ui/Directions.h"
#include "components/ui/SettingsValues.h"
#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

namespace qv {

// A record that is not an object becomes an empty one, and a missing or non-numeric width or
// height is written back as 200. A record with only a width of 300 thus gives an area of 300 by
// 200, and data() shows the filled-in height too.
ScrollBarConfig::ScrollBarConfig(const Json& settings) : _data(std::make_unique<Json>(QVUtils::cloneObject(settings)))
{
    if (!_data->is_object())
        *_data = Json::object();
    for (const char* key : {"width", "height"})
        if (!settings::hasNumber(*_data, key))
            (*_data)[key] = 200;
    _area = {0, 0, (*_data)["width"].get<double>(), (*_data)["height"].get<double>()};
}

// The record is held by a unique_ptr, so copies must duplicate it by hand; two configs never share
// one.
ScrollBarConfig::ScrollBarConfig(const ScrollBarConfig& other)
    : _data(std::make_unique<Json>(*other._data)), _area(other._area)
{
}

ScrollBarConfig& ScrollBarConfig::operator=(const ScrollBarConfig& other)
{
    if (this != &other) {
        *_data = *other._data;
        _area = other._area;
    }
    return *this;
}

// Defined here because destroying the record needs the complete Json type, which the header only
// forward-declares.
ScrollBarConfig::~ScrollBarConfig() = default;

int ScrollBarConfig::gap() const { return settings::integer(*_data, "gap", 5); }
bool ScrollBarConfig::inner() const { return settings::flag(*_data, "inner", true); }
int ScrollBarConfig::offset() const { return settings::integer(*_data, "offset", 0); }
int ScrollBarConfig::targetGap() const { return settings::integer(*_data, "targetGap", 1); }
int ScrollBarConfig::padding() const { return settings::integer(*_data, "padding", 5); }
bool ScrollBarConfig::fixedThumb() const { return settings::flag(*_data, "fixedThumb", false); }
std::string ScrollBarConfig::direction() const { return settings::text(*_data, "direction", Directions::VERTICAL); }
double ScrollBarConfig::firstHold() const { return settings::number(*_data, "firstHold", 250); }
double ScrollBarConfig::hold() const { return settings::number(*_data, "hold", 150); }

} // namespace qv
