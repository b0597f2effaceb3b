#include "utils/TimerLock.h"

#include "platform/core/RunLoop.h"

namespace qv {

void TimerLock::startLock(int64_t ms)
{
    _locked = true;
    platform::RunLoop::current().setTimeout(ms, [] { _locked = false; });
}

} // namespace qv
