#include "utils/TimeStamp.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace qv {

namespace {
// NaN while the system's clock holds.
std::atomic<double> g_fixed{NAN};
} // namespace

double TimeStamp::now()
{
    const double fixed = g_fixed.load(std::memory_order_relaxed);
    if (!std::isnan(fixed))
        return fixed;
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void TimeStamp::fixForTests(std::optional<double> ms) { g_fixed.store(ms.value_or(NAN), std::memory_order_relaxed); }

} // namespace qv
