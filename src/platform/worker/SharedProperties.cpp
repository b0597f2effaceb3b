/*
 * Guards a map of Json values with one mutex; a missing name reads as nullopt, and setting a name
 * again replaces its value.
 */
#include "platform/worker/SharedProperties.h"

namespace qv::platform {

std::optional<Json> SharedProperties::get(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _values.find(name);
    if (it == _values.end())
        return std::nullopt;
    return it->second;
}

void SharedProperties::set(const std::string& name, Json value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _values[name] = std::move(value);
}

} // namespace qv::platform
