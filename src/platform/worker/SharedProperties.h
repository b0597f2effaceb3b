#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/codec/Json.h"

namespace qv::platform {

// A string-keyed map of Json values that two threads may read and write.
// Values are copied in and out; nobody holds a reference into the map.
class SharedProperties {
public:
    std::optional<Json> get(const std::string& name) const;
    void set(const std::string& name, Json value);

private:
    mutable std::mutex _mutex;
    std::map<std::string, Json> _values;
};

} // namespace qv::platform
