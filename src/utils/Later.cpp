/*
 * Guards fn with the owner's token and hands it to the current run loop.
 */
#include "utils/Later.h"

#include <utility>

namespace qv {

platform::RunLoop::TimerId later(const LifeToken& token, int64_t ms, std::function<void()> fn)
{
    auto* loop = platform::RunLoop::currentOrNull();
    return loop ? loop->setTimeout(ms, token.guard(std::move(fn))) : 0;
}

} // namespace qv
