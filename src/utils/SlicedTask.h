#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"

namespace qv {

// Long work cut into slices on a repeating timer, so that it never holds the
// one user-interface thread: each tick runs the step up to perTick times.
// The task ends itself when a step says the work is done (then done runs),
// when it is stopped or started afresh, and when it goes: held as a member,
// it ends with its owner. A step may stop or restart the task, or release
// its owner; the tick then runs nothing more.
class SlicedTask {
public:
    struct Plan {
        int64_t intervalMs = 1000 / 24;
        unsigned perTick = 1;      // raised to 1
        bool firstTickNow = false; // the first slice runs inside start
    };
    // One step of the work; false once the work is done.
    using Step = std::function<bool()>;

    SlicedTask() = default;
    ~SlicedTask();
    SlicedTask(const SlicedTask&) = delete;
    SlicedTask& operator=(const SlicedTask&) = delete;

    // Ends a run under way and starts this one. Without a run loop only a
    // first slice asked for now runs.
    void start(Plan plan, Step step, std::function<void()> done = nullptr);
    void stop();
    // The timer is set: more ticks will come.
    bool running() const { return _timer != 0; }
    // Ticks of the last run, the first slice counted.
    unsigned ticks() const { return _ticks; }
    // Within a tick, the step under way, counted from 0.
    unsigned stepInTick() const { return _stepInTick; }

private:
    void tick();

    Plan _plan;
    Step _step;
    std::function<void()> _done;
    platform::RunLoop::TimerId _timer = 0;
    uint64_t _run = 0; // a stop or a new start makes the ticks of the old run stale
    unsigned _ticks = 0;
    unsigned _stepInTick = 0;
    LifeToken _life;
};

} // namespace qv
