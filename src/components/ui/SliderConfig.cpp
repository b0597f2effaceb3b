/*
 * Keeps a slider's settings in an owned JSON copy and reads each value on demand, with a default
 * for what is missing or of the wrong kind.
 */
#include "components/ui/SliderConfig.h"

#include "components/ui/SettingsValues.h"
#include "platform/codec/Json.h"
#include "utils/QVUtils.h"

namespace qv {

SliderConfig::SliderConfig(const Json& settings) : _data(std::make_unique<Json>(QVUtils::cloneObject(settings)))
{
    if (!_data->is_object())
        *_data = Json::object();
}

// Duplicates the record, so disposing one config leaves its clones untouched.
SliderConfig::SliderConfig(const SliderConfig& other) : _data(std::make_unique<Json>(*other._data)) {}

SliderConfig& SliderConfig::operator=(const SliderConfig& other)
{
    if (this != &other)
        *_data = *other._data;
    return *this;
}

SliderConfig::~SliderConfig() = default;

unsigned SliderConfig::width() const
{
    double w = settings::number(*_data, "width", 300);
    // Converting a negative double to unsigned is undefined, so zero and below give 0; 120.7 gives
    // 120.
    return w > 0 ? static_cast<unsigned>(w) : 0;
}
int SliderConfig::gap() const { return settings::integer(*_data, "gap", -43); }
int SliderConfig::thumbGap() const { return settings::integer(*_data, "thumbGap", 4); }
double SliderConfig::firstHold() const { return settings::number(*_data, "firstHold", 250); }
double SliderConfig::hold() const { return settings::number(*_data, "hold", 150); }

// Clears just these two entries; the getters keep answering as before.
void SliderConfig::dispose()
{
    (*_data)["target"] = nullptr;
    (*_data)["mask"] = nullptr;
}

} // namespace qv
