#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <deque>
#include <set>

#include "platform/core/Clock.h"

namespace qv::platform {

class RunLoop;

// A handle through which other threads post to a loop that may already be
// gone: post() then drops the task and returns false.
class LoopPoster {
public:
    bool post(std::function<void()> fn);

private:
    friend class RunLoop;
    std::mutex _mutex;
    RunLoop* _loop = nullptr;
};

// The one user-interface loop. Timers, frame ticks and tasks posted from other
// threads all run here, one at a time. An exception that escapes a callback is
// caught at this boundary and handed to the uncaught-error handler; the loop
// goes on.
//
// The loop constructed first becomes current() until it is destroyed, so code
// anywhere can reach the loop without it being passed around.
class RunLoop {
public:
    using TimerId = int;
    using FrameListenerId = int;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    explicit RunLoop(std::shared_ptr<Clock> clock = nullptr);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    static RunLoop& current();
    static RunLoop* currentOrNull();

    int64_t now() const { return _clock->now(); }
    bool isManual() const { return _clock->isManual(); }

    // A timer never fires within the call that sets it, even with a delay of 0.
    TimerId setTimeout(int64_t delayMs, std::function<void()> fn);
    TimerId setInterval(int64_t periodMs, std::function<void()> fn);
    void clearTimer(TimerId id);
    bool hasTimer(TimerId id) const;

    // Frame ticks at the frame rate, counted from when the rate was set.
    void setFrameRate(double fps);
    double frameRate() const { return _fps; }
    int64_t frameCount() const { return _frames; }
    FrameListenerId addFrameListener(std::function<void()> fn);
    void removeFrameListener(FrameListenerId id);

    // Thread-safe: fn runs on the loop's thread at its next turn.
    void post(std::function<void()> fn);
    // For background threads that may outlive the loop.
    std::shared_ptr<LoopPoster> poster() const { return _poster; }

    void setUncaughtErrorHandler(ErrorHandler handler) { _errorHandler = std::move(handler); }
    // Runs fn, handing an escaping exception to the uncaught-error handler.
    void guarded(const std::function<void()>& fn);

    // Runs posted tasks and everything that is due now; does not wait.
    void pump();
    // Milliseconds until the next timer or frame falls due (0 when one is due
    // or a task is waiting), at most maxMs: how long a host that waits for its
    // own events may sleep before it pumps again.
    int64_t msUntilDue(int64_t maxMs) const;
    // Called on the posting thread after each post(), so a host sleeping in a
    // wait of its own can be woken.
    void setWakeHandler(std::function<void()> handler);
    // When the next timer or frame falls due on this loop's clock; INT64_MAX
    // when nothing is scheduled.
    int64_t nextDue() const;
    // Tasks posted so far, counted from construction: a test tells by it
    // whether a background thread reported while it waited.
    uint64_t postCount() const;
    // Real clock: runs until quit(), sleeping until the next timer, frame or post.
    void run();
    void quit();
    bool quitRequested() const { return _quit; }

    // Manual clock only: moves time forward by ms, running every timer and
    // frame that falls due in time order (each at its own time), then pumps.
    void advance(int64_t ms);

    // For tests with background threads: pumps posted tasks (waiting for them in
    // real time) until pred holds or timeoutMs of real time passed.
    bool runUntil(const std::function<bool()>& pred, int64_t timeoutMs = 5000);

private:
    struct Timer {
        TimerId id;
        int64_t due;
        int64_t period; // 0 for one-shot
        uint64_t seq;
        std::function<void()> fn;
    };
    using TimerKey = std::pair<int64_t, uint64_t>; // (due, seq)

    bool runOneDue(int64_t upTo, uint64_t seqLimit);
    void runTimer(TimerKey key);
    void runFrame();
    void drainPosted();
    void scheduleNextFrame(int64_t after);

    std::shared_ptr<Clock> _clock;
    std::shared_ptr<LoopPoster> _poster = std::make_shared<LoopPoster>();
    ManualClock* _manual = nullptr;
    std::map<TimerKey, Timer> _timers;
    std::map<TimerId, TimerKey> _timerIndex;
    TimerId _nextTimerId = 1;
    uint64_t _seq = 0;

    double _fps = 0;
    int64_t _frameOrigin = 0;
    int64_t _frameIndex = 0; // frames since the origin
    int64_t _frames = 0;
    int64_t _nextFrameDue = 0;
    std::map<FrameListenerId, std::function<void()>> _frameListeners;
    FrameListenerId _nextFrameListenerId = 1;

    mutable std::mutex _postMutex;
    std::condition_variable _postCv;
    std::deque<std::function<void()>> _posted;
    uint64_t _postCount = 0;

    ErrorHandler _errorHandler;
    std::function<void()> _wakeHandler;
    bool _quit = false;
};

} // namespace qv::platform
