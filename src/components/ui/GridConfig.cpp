/*
 * Reads grid settings from a private JSON copy, checking kinds and applying defaults at each read
 * rather than on construction. The getters share three small readers, so a malformed value falls
 * back without an error.
 */
#include "components/ui/GridConfig.h"

#include <cmath>
#include <limits>

#include "components/ui/Directions.h"
#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

namespace qv {

namespace {

double number(const Json& data, const char* key, double fallback)
{
    if (!data.is_object())
        return fallback;
    auto it = data.find(key);
    if (it == data.end() || !it->is_number())
        return fallback;
    const double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

// Truncates and then holds the value to the uint32_t range, since casting a double outside it is
// undefined: 2.9 reads as 2, -1 as 0 and 5e9 as 4294967295.
uint32_t count(const Json& data, const char* key, uint32_t fallback)
{
    const double v = std::trunc(number(data, key, fallback));
    if (v <= 0)
        return 0;
    return v >= double(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max() : uint32_t(v);
}

bool flag(const Json& data, const char* key)
{
    // Only a real boolean true counts; a number or a string reads as false.
    auto it = data.find(key);
    return it != data.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

GridConfig::GridConfig(const Json& settings, ClickHandler clickHandler)
    : _data(std::make_unique<Json>(QVUtils::cloneObject(settings))), _clickHandler(std::move(clickHandler))
{
    // Settings that are not an object become an empty one, so the getters can search by key and
    // answer their defaults.
    if (!_data->is_object())
        *_data = Json::object();
}

// Copies the JSON itself, as the unique pointer cannot be shared between two configs.
GridConfig::GridConfig(const GridConfig& other)
    : _data(std::make_unique<Json>(*other._data)), _clickHandler(other._clickHandler)
{
}

GridConfig& GridConfig::operator=(const GridConfig& other)
{
    if (this != &other) {
        *_data = *other._data;
        _clickHandler = other._clickHandler;
    }
    return *this;
}

GridConfig::~GridConfig() = default;

uint32_t GridConfig::columns() const { return count(*_data, "columns", 3); }
uint32_t GridConfig::rows() const { return count(*_data, "rows", 3); }
double GridConfig::gapX() const { return number(*_data, "gapX", 0); }
double GridConfig::gapY() const { return number(*_data, "gapY", 0); }

std::string GridConfig::type() const
{
    auto it = _data->find("type");
    // An empty string counts as missing, but an unknown name is passed on unchanged.
    if (it == _data->end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return Directions::ROW_COLUMN;
    return it->get<std::string>();
}

bool GridConfig::maximizeCells() const { return flag(*_data, "maximizeCells"); }
bool GridConfig::testMode() const { return flag(*_data, "testMode"); }

platform::Rect GridConfig::area() const
{
    const platform::Rect fallback{0, 0, 300, 200};
    auto it = _data->find("area");
    if (it == _data->end() || !it->is_object())
        return fallback;
    return {number(*it, "x", fallback.x), number(*it, "y", fallback.y), number(*it, "width", fallback.width),
            number(*it, "height", fallback.height)};
}

} // namespace qv
