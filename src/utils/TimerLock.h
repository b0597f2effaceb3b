#pragma once

#include <cstdint>

namespace qv {

// The application-wide lock against double taps on submit buttons. Its timer
// runs on the current run loop.
class TimerLock {
public:
    TimerLock() = delete;

    // Locks for ms milliseconds. A second lock started meanwhile does not
    // extend the first: the earlier timer still unlocks at its own time.
    static void startLock(int64_t ms = 1000);
    static bool isLocked() { return _locked; }

private:
    static inline bool _locked = false;
};

} // namespace qv
