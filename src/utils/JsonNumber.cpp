/*
 * Reads JSON numbers into an int, refusing what the given range does not hold. member finds the
 * value, and the Json form of inRange then picks a comparison by the number's stored type, passing
 * floats on to the double form.
 */
#include "utils/JsonNumber.h"

#include <cmath>
#include <cstdint>

#include "platform/codec/Json.h"

namespace qv {

std::optional<int> JsonNumber::inRange(const Json& value, int min, int max)
{
    // Whole numbers are compared as they came: a double would round the
    // large ones into the range.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        // A negative max has to go first, since cast to unsigned it would let huge numbers pass.
        // Once n is at most max, the signed cast cannot overflow.
        if (max < 0 || n > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(n) < min)
            return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < min || n > max)
            return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_number_float())
        return inRange(value.get<double>(), min, max);
    return std::nullopt;
}

std::optional<int> JsonNumber::inRange(double value, int min, int max)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // Cutting comes before the range check: 10.7 passes a max of 10 as 10, and -0.5 passes a min
    // of 0.
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(min) || whole > static_cast<double>(max))
        return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> JsonNumber::member(const Json& object, std::string_view key, int min, int max)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : inRange(*it, min, max);
}

} // namespace qv
