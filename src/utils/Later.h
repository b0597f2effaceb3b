#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"

namespace qv {

// fn once, ms from now on the current run loop, and only while the token's
// owner lives. The timer's id, for an owner that may cancel it; 0 (and
// nothing runs) when there is no loop.
platform::RunLoop::TimerId later(const LifeToken& token, int64_t ms, std::function<void()> fn);

} // namespace qv
