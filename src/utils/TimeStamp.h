#pragma once

namespace qv {

// The current wall-clock time.
class TimeStamp {
public:
    TimeStamp() = delete;
    // Milliseconds since 1 January 1970.
    static double now();
};

} // namespace qv
