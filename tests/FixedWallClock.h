#pragma once

// The wall clock held still for one case: tries meant for one second land in
// one second, and "today" cannot turn into tomorrow at local midnight.

#include <ctime>
#include <optional>

#include "utils/TimeStamp.h"

namespace qv::testing {

// 12:00 local time of the day the test runs, plus ms.
inline double localNoonToday(double ms = 0)
{
    std::time_t t = std::time(nullptr);
    std::tm parts{};
    localtime_r(&t, &parts);
    parts.tm_hour = 12;
    parts.tm_min = 0;
    parts.tm_sec = 0;
    parts.tm_isdst = -1;
    return static_cast<double>(std::mktime(&parts)) * 1000.0 + ms;
}

class FixedWallClock {
public:
    explicit FixedWallClock(double ms = localNoonToday()) { TimeStamp::fixForTests(ms); }
    ~FixedWallClock() { TimeStamp::fixForTests(std::nullopt); }
    FixedWallClock(const FixedWallClock&) = delete;
    FixedWallClock& operator=(const FixedWallClock&) = delete;

    void set(double ms) { TimeStamp::fixForTests(ms); }
};

} // namespace qv::testing
