/*
 * Answers the scroller's settings from a private copy of a JSON record, each getter passing its
 * own default to a settings helper on every call. The zoom gauge is the exception: the constructor
 * builds it once from three values. The view, target, stage and handlers are held beside the
 * record, since JSON cannot carry them.
 */
#include "components/ui/ContentScrollerConfig.h"

#include <cmath>

#include "components/ui/Align.h"
#include "components/ui/Directions.h"
#include "components/ui/SettingsValues.h"
#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

namespace qv {

ContentScrollerConfig::ContentScrollerConfig(const Json& settings, Refs refs)
    : _data(std::make_unique<Json>(QVUtils::cloneObject(settings))), _refs(std::move(refs))
{
    // An array, number or null becomes an empty object, so every lookup has an object to search.
    // This has to come before the gauge reads its bounds.
    if (!_data->is_object())
        *_data = Json::object();
    _gscale = Gauge(settings::number(*_data, "minScale", 1), settings::number(*_data, "maxScale", 4),
                    settings::number(*_data, "scale", 2));
}

ContentScrollerConfig::~ContentScrollerConfig() = default;

bool ContentScrollerConfig::weakHitCheck() const { return settings::flag(*_data, "weakHitCheck", false); }
std::string ContentScrollerConfig::direction() const { return settings::text(*_data, "direction", Directions::BOTH); }
std::string ContentScrollerConfig::align() const { return settings::text(*_data, "align", Align::TOP_CENTER); }
double ContentScrollerConfig::gap() const { return settings::number(*_data, "gap", 0); }
double ContentScrollerConfig::scrollStep() const { return settings::number(*_data, "scrollStep", 100); }
unsigned ContentScrollerConfig::dragFPS() const
{
    // A rate below 1 would stop the stage's frames for the whole press.
    double v = settings::number(*_data, "dragFPS", 20);
    // Fractions are cut, so 24.9 gives 24; 0.5, a negative rate or NaN fails the test and gives
    // 20.
    return v >= 1 ? static_cast<unsigned>(std::trunc(v)) : 20;
}
bool ContentScrollerConfig::alwaysScroll() const { return settings::flag(*_data, "alwaysScroll", true); }
bool ContentScrollerConfig::zoomable() const { return settings::flag(*_data, "zoomable", true); }
double ContentScrollerConfig::edgeLimit() const { return settings::number(*_data, "edgeLimit", 75); }

void ContentScrollerConfig::dispose()
{
    _refs.view.reset();
    _refs.target.reset();
    _refs.stage = nullptr;
    _refs.updateHandler = nullptr;
    _refs.completeHandler = nullptr;
}

std::shared_ptr<ContentScrollerConfig> ContentScrollerConfig::clone() const
{
    // The constructor copies the record again, but the refs are copied as pointers, so both
    // configs name the same view and target.
    return std::make_shared<ContentScrollerConfig>(*_data, _refs);
}

} // namespace qv
