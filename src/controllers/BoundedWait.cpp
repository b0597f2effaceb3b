#include "controllers/BoundedWait.h"

#include "platform/core/RunLoop.h"

namespace qv {

std::shared_ptr<BoundedWait> BoundedWait::start(int64_t ms, std::function<void()> onTimeout)
{
    std::shared_ptr<BoundedWait> wait(new BoundedWait());
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        // The timer holds the wait: an answer's callback that the model drops
        // must not take the time limit with it.
        wait->_timer = loop->setTimeout(ms, [self = wait, onTimeout = std::move(onTimeout)] {
            self->_timer = 0;
            if (self->settle() && onTimeout)
                onTimeout();
        });
    }
    return wait;
}

BoundedWait::~BoundedWait() { cancelTimer(); }

bool BoundedWait::settle()
{
    if (_settled)
        return false;
    _settled = true;
    cancelTimer();
    return true;
}

void BoundedWait::cancelTimer()
{
    if (!_timer)
        return;
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->clearTimer(_timer);
    _timer = 0;
}

} // namespace qv
