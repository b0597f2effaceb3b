#include "utils/LaterTimers.h"

#include <utility>

#include "utils/Later.h"

namespace qv {

using platform::RunLoop;

LaterTimers::~LaterTimers()
{
    // Timer ids belong to their loop; another loop's are left alone.
    if (_loop && RunLoop::currentOrNull() == _loop)
        for (auto id : _ids)
            _loop->clearTimer(id);
}

void LaterTimers::later(const LifeToken& token, int64_t ms, std::function<void()> fn)
{
    auto* loop = RunLoop::currentOrNull();
    if (!loop)
        return;
    if (loop != _loop)
        _ids.clear();
    _loop = loop;
    // Those that have run are dropped here rather than by their own call.
    std::erase_if(_ids, [loop](RunLoop::TimerId id) { return !loop->hasTimer(id); });
    _ids.insert(qv::later(token, ms, std::move(fn)));
}

} // namespace qv
