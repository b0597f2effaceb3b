#pragma once

#include <limits>
#include <optional>
#include <string_view>

#include "platform/codec/JsonFwd.h"

namespace qv {

// Numbers from outside JSON (server replies, stored data, downloaded
// descriptions, configuration) read into an integer of the range its reader
// can use. A value outside that range is no value at all: the caller refuses
// it or falls back, and never converts a number an int cannot hold.
class JsonNumber {
public:
    JsonNumber() = delete;

    // A JSON number within [min, max], its fraction cut toward zero; none for
    // anything else (a text, a Boolean, not-a-number, a value out of range).
    // Without a range, the range of an int.
    static std::optional<int> inRange(const Json& value, int min = LEAST, int max = MOST);
    // A number already read (from a text, say), by the same rule.
    static std::optional<int> inRange(double value, int min = LEAST, int max = MOST);
    // The member of an object, by the same rule; none when missing.
    static std::optional<int> member(const Json& object, std::string_view key, int min = LEAST, int max = MOST);

    static constexpr int LEAST = std::numeric_limits<int>::min();
    static constexpr int MOST = std::numeric_limits<int>::max();
};

} // namespace qv
