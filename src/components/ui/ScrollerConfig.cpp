/*
 * Holds a scroll pane's settings as an owned JSON record plus a few values worked out once. The
 * constructor resolves the size and the bar offsets, writes them back into the record and caches
 * them as members; the other getters look the record up on each call. After construction only
 * assignment changes the record, and it replaces the cached values too, so the two stay in
 * agreement.
 */
#include "components/ui/ScrollerConfig.h"

#include <cmath>

#include "components/ui/Directions.h"
#include "components/ui/SettingsValues.h"
#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

namespace qv {

ScrollerConfig::ScrollerConfig(const Json& settings, std::function<void()> completeHandler)
    : _data(std::make_unique<Json>(QVUtils::cloneObject(settings))), _completeHandler(std::move(completeHandler))
{
    auto& d = *_data;
    // A record that is not an object is replaced by an empty one, so the keyed writes below work
    // and the getters fall back to their defaults.
    if (!d.is_object())
        d = Json::object();
    const double w = settings::number(d, "width", 200);
    const double h = settings::number(d, "height", 200);
    // The resolved values go back into the record, so data() shows them too: settings with only a
    // width of 300 end up holding a height of 200 as well.
    d["width"] = w;
    d["height"] = h;
    _area = {0, 0, w, h};
    _vOffset = settings::point(d, "vScrollOffset");
    _hOffset = settings::point(d, "hScrollOffset");
    d["vScrollOffset"] = {{"x", _vOffset.x}, {"y", _vOffset.y}};
    d["hScrollOffset"] = {{"x", _hOffset.x}, {"y", _hOffset.y}};
}

// The record sits behind a unique_ptr, so it is duplicated by hand; a later change to one config
// never reaches the other.
ScrollerConfig::ScrollerConfig(const ScrollerConfig& other)
    : _data(std::make_unique<Json>(*other._data)), _completeHandler(other._completeHandler), _area(other._area),
      _vOffset(other._vOffset), _hOffset(other._hOffset)
{
}

ScrollerConfig& ScrollerConfig::operator=(const ScrollerConfig& other)
{
    if (this != &other) {
        *_data = *other._data;
        _completeHandler = other._completeHandler;
        _area = other._area;
        _vOffset = other._vOffset;
        _hOffset = other._hOffset;
    }
    return *this;
}

// Defined here because deleting the record needs the complete Json type, and the header includes
// only its forward declaration.
ScrollerConfig::~ScrollerConfig() = default;

double ScrollerConfig::width() const { return _area.width; }
double ScrollerConfig::height() const { return _area.height; }
platform::Rect ScrollerConfig::area() const { return _area; }
std::string ScrollerConfig::direction() const { return settings::text(*_data, "direction", Directions::BOTH); }
bool ScrollerConfig::masked() const { return settings::flag(*_data, "masked", false); }
bool ScrollerConfig::weakHitCheck() const { return settings::flag(*_data, "weakHitCheck", false); }
bool ScrollerConfig::zoomable() const { return settings::flag(*_data, "zoomable", true); }
bool ScrollerConfig::hideScroll() const { return settings::flag(*_data, "hideScroll", false); }
bool ScrollerConfig::animatedScroll() const { return settings::flag(*_data, "animatedScroll", false); }
double ScrollerConfig::animatedScrollTime() const { return settings::number(*_data, "animatedScrollTime", 0.25); }
bool ScrollerConfig::innerVScroll() const { return settings::flag(*_data, "innerVScroll", true); }
bool ScrollerConfig::innerHScroll() const { return settings::flag(*_data, "innerHScroll", true); }
bool ScrollerConfig::debug() const { return settings::flag(*_data, "debug", false); }
bool ScrollerConfig::autoStart() const { return settings::flag(*_data, "autoStart", true); }
// The sign is flipped on the way out: a margin of 25 answers -25.
double ScrollerConfig::gap() const { return -settings::number(*_data, "gap", 40); }
double ScrollerConfig::vScrollScale() const { return settings::number(*_data, "vScrollScale", 1); }
double ScrollerConfig::hScrollScale() const { return settings::number(*_data, "hScrollScale", 1); }
unsigned ScrollerConfig::dragFPS() const
{
    // A rate below 1 would stop the stage's frames for the whole press.
    double v = settings::number(*_data, "dragFPS", 20);
    // The fraction is cut off, so 12.9 gives 12, while 0.5 falls back to 20.
    return v >= 1 ? static_cast<unsigned>(std::trunc(v)) : 20;
}

} // namespace qv
