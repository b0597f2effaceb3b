#pragma once

#include <optional>

namespace qv {

// The current wall-clock time.
class TimeStamp {
public:
    TimeStamp() = delete;
    // Milliseconds since 1 January 1970.
    static double now();
    // Tests only: now() answers ms until cleared with nullopt, so a case does
    // not depend on the second or the day it runs in.
    static void fixForTests(std::optional<double> ms);
};

} // namespace qv
