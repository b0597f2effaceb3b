/*
 * Reads steady_clock, so changes to the system time do not matter; a RealClock counts from its own
 * construction.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace qv::platform {

int64_t monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

RealClock::RealClock() : _origin(monotonicMs()) {}

int64_t RealClock::now() const { return monotonicMs() - _origin; }

} // namespace qv::platform
