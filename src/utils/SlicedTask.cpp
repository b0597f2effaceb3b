/*
 * Runs a step function in slices from a run loop timer. Stopping or restarting raises a run
 * number, and callbacks and ticks compare it with their own to see that they are stale.
 */
#include "utils/SlicedTask.h"

#include <algorithm>
#include <utility>

namespace qv {

using platform::RunLoop;

SlicedTask::~SlicedTask()
{
    _life.end();
    stop();
}

void SlicedTask::start(Plan plan, Step step, std::function<void()> done)
{
    stop();
    _plan = plan;
    // With 0 a tick would call no step and the task could never finish.
    _plan.perTick = std::max(1u, _plan.perTick);
    _step = std::move(step);
    _done = std::move(done);
    _ticks = 0;
    _stepInTick = 0;
    if (auto* loop = RunLoop::currentOrNull()) {
        const uint64_t run = _run;
        _timer = loop->setInterval(_plan.intervalMs, _life.guard([this, run] {
            if (run == _run)
                tick();
        }));
    }
    // Comes after the timer is set, so a first step that finishes the work also clears the timer.
    if (_plan.firstTickNow)
        tick();
}

void SlicedTask::stop()
{
    ++_run;
    if (_timer)
        if (auto* loop = RunLoop::currentOrNull())
            loop->clearTimer(_timer);
    _timer = 0;
}

void SlicedTask::tick()
{
    // Held here: a step that releases the owner takes the task and its step with it.
    LifeToken::Watch alive = _life.watch();
    const uint64_t run = _run;
    auto step = _step;
    ++_ticks;
    for (unsigned n = 0; n < _plan.perTick; ++n) {
        _stepInTick = n;
        const bool more = step();
        // The life check comes first: once the task is gone, _run must not be read.
        if (alive.expired() || run != _run)
            return;
        if (!more) {
            stop();
            if (auto done = _done)
                done();
            return;
        }
    }
}

} // namespace qv
