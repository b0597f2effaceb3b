#include "utils/TimeStamp.h"

#include <chrono>

namespace qv {

double TimeStamp::now()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace qv
