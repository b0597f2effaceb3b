#pragma once

#include <cmath>
#include <sstream>
#include <string>

namespace qv::uitext {

// A real as the value types print it: whole numbers without a fraction,
// others with up to 15 significant digits, "NaN" for not a number.
inline std::string number(double v)
{
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v > 0 ? "Infinity" : "-Infinity";
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

} // namespace qv::uitext
