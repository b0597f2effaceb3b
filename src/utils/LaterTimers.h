#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"

namespace qv {

// The late calls of an owner that takes the waiting ones off the run loop
// when it goes, so that the loop keeps nothing of it: no closure holding what
// it captured, nothing for a loop that settles to wait for. A member of the
// owner whose token it is given.
class LaterTimers {
public:
    LaterTimers() = default;
    ~LaterTimers();
    LaterTimers(const LaterTimers&) = delete;
    LaterTimers& operator=(const LaterTimers&) = delete;

    // later(token, ms, fn), kept until it has run.
    void later(const LifeToken& token, int64_t ms, std::function<void()> fn);

private:
    platform::RunLoop* _loop = nullptr; // where they were set
    std::set<platform::RunLoop::TimerId> _ids;
};

} // namespace qv
