#pragma once

// For headers that only name Json; include platform/codec/Json.h where it is used.
#include <nlohmann/json_fwd.hpp>

namespace qv::platform {
using Json = nlohmann::ordered_json;
} // namespace qv::platform

namespace qv {
using platform::Json;
} // namespace qv
