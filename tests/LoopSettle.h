#pragma once

// The one way the kits move a manual clock on until something holds. Results
// of databases, files and the network come from other threads; while one may
// still come (an HTTP transfer out, a task just posted, a thread at work) the
// clock moves in small steps, each after a short real wait. When nothing is
// on its way the clock jumps to the next timer or frame (at most maxJumpMs):
// the loop would do nothing in between, and waiting for it in real time only
// makes the tests slow.

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpEngine.h"

namespace qv::testing {

// True while another thread of this process runs or waits on the disk (a
// statement, a file write, the in-process server at work). Threads asleep on
// a lock or a socket count as idle: work they wait for shows elsewhere (a
// post, a request in flight).
inline bool otherThreadsBusy()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return true;
    const long self = syscall(SYS_gettid);
    bool busy = false;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        const long tid = std::strtol(entry->d_name, nullptr, 10);
        if (tid == self)
            continue;
        std::string path = std::string("/proc/self/task/") + entry->d_name + "/stat";
        FILE* f = std::fopen(path.c_str(), "r");
        if (!f)
            continue; // the thread ended
        char buf[512];
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = 0;
        // "tid (name) S ...": the name may hold spaces and parentheses.
        const char* close = std::strrchr(buf, ')');
        if (!close || close[1] != ' ')
            continue;
        const char state = close[2];
        if (state == 'R' || state == 'D') {
            busy = true;
            break;
        }
    }
    closedir(tasks);
    return busy;
}

struct SettleOptions {
    // The step while background work may still report, in manual ms.
    int64_t stepMs = 1;
    // More work the caller knows of (requests in flight, a queue not empty).
    std::function<bool()> busy;
    // The longest jump: a thread that waits on something this process cannot
    // see (a server taking its time) still sees the clock move at most this
    // far per real millisecond. One frame at 50 frames a second.
    int64_t maxJumpMs = 20;
};

// Moves the loop's manual clock on, pumping in between, until pred holds or
// maxMs of manual time has passed; pred is looked at after every timer and
// frame, as with steps of a millisecond.
inline bool settle(platform::RunLoop& loop, const std::function<bool()>& pred, int64_t maxMs,
    const SettleOptions& options = {})
{
    if (!loop.isManual()) // time passes by itself: wait for pred in real time
        return loop.runUntil(pred, std::max<int64_t>(0, maxMs));
    const int64_t step = std::max<int64_t>(1, options.stepMs);
    const int64_t deadline = loop.now() + std::max<int64_t>(0, maxMs);
    // Since when only a transfer has been out, every thread asleep: a server
    // that keeps its answer (a dropped request) is waited for like a timer
    // once it has been silent this long in real time, not a millisecond a
    // step through a bound of seconds.
    using Clock = std::chrono::steady_clock;
    constexpr auto SILENT_SERVER = std::chrono::milliseconds(200);
    Clock::time_point onlyTransfersSince{};
    bool onlyTransfers = false;
    while (true) {
        const uint64_t posted = loop.postCount();
        if (loop.runUntil(pred, 1))
            return true;
        const int64_t left = deadline - loop.now();
        if (left <= 0)
            return pred();
        int64_t ms = step;
        // The last pump may have handed work to a thread that is not yet
        // scheduled: give it a moment to show as running or to report.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool idle = !otherThreadsBusy() && loop.postCount() == posted && !(options.busy && options.busy());
        bool quiet = idle && platform::HttpEngine::transfersInFlight() == 0;
        if (idle && !quiet) {
            const auto now = Clock::now();
            if (!onlyTransfers)
                onlyTransfersSince = now;
            onlyTransfers = true;
            quiet = now - onlyTransfersSince >= SILENT_SERVER;
        } else {
            onlyTransfers = false;
        }
        if (quiet) {
            // Nothing scheduled: only a thread can end the wait, so keep stepping.
            const int64_t due = loop.nextDue();
            if (due != INT64_MAX)
                ms = std::max(step, std::min(due - loop.now(), options.maxJumpMs));
        }
        loop.advance(std::min(ms, left));
    }
}

} // namespace qv::testing
