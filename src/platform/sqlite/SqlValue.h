#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace qv::platform {

using SqlBlob = std::vector<std::uint8_t>;

// One bound parameter of a statement. Text is UTF-8; a blob is kept apart
// from text so that bytes are never bound as a string.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, SqlBlob>;

} // namespace qv::platform
