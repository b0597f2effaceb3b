#pragma once

#include <nlohmann/json.hpp>

namespace qv::platform {
// Records and replies keep their keys in insertion order.
using Json = nlohmann::ordered_json;
} // namespace qv::platform

namespace qv {
using platform::Json;
} // namespace qv
