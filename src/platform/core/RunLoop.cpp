/*
 * Runs posted functions, timers and frame listeners one after another on the thread that turns the
 * loop. Other threads may hand work in through post, whose queue is guarded by _postMutex; timers
 * and frame listeners have no lock and belong to the loop's thread. Under the real clock run()
 * repeats pump() and sleeps in between, while advance() moves a manual clock from one due time to
 * the next. Both pick timers and frames through runOneDue, and callbacks run inside guarded, so an
 * exception from one does not stop the others.
 */
#include "platform/core/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace qv::platform {

namespace {
// The first loop built while no other is registered. A second loop does not replace it, and its
// destructor clears the pointer.
RunLoop* g_current = nullptr;
}

bool LoopPoster::post(std::function<void()> fn)
{
    // Held during the post as well, so the loop's destructor, which takes the same mutex, cannot
    // finish in between. The loop's wake handler thus runs under this lock and must not post
    // through the same LoopPoster. Once the loop is gone, fn is dropped and the answer is false.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_loop)
        return false;
    _loop->post(std::move(fn));
    return true;
}

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_shared<RealClock>())
{
    _poster->_loop = this;
    // The cast relies on ManualClock being the only Clock whose isManual() is true.
    if (_clock->isManual())
        _manual = static_cast<ManualClock*>(_clock.get());
    if (!g_current)
        g_current = this;
}

RunLoop::~RunLoop()
{
    {
        std::lock_guard<std::mutex> lock(_poster->_mutex);
        _poster->_loop = nullptr;
    }
    if (g_current == this)
        g_current = nullptr;
}

RunLoop& RunLoop::current()
{
    if (!g_current)
        throw std::logic_error("no run loop exists");
    return *g_current;
}

RunLoop* RunLoop::currentOrNull() { return g_current; }

RunLoop::TimerId RunLoop::setTimeout(int64_t delayMs, std::function<void()> fn)
{
    TimerId id = _nextTimerId++;
    // Timers are ordered by due time and then by sequence number, so those due at the same
    // millisecond run in the order they were set. A negative delay counts as 0.
    TimerKey key{now() + std::max<int64_t>(0, delayMs), ++_seq};
    _timers.emplace(key, Timer{id, key.first, 0, key.second, std::move(fn)});
    _timerIndex[id] = key;
    return id;
}

RunLoop::TimerId RunLoop::setInterval(int64_t periodMs, std::function<void()> fn)
{
    // At least 1, because a period of 0 marks a one-shot timer in runTimer.
    periodMs = std::max<int64_t>(1, periodMs);
    TimerId id = _nextTimerId++;
    TimerKey key{now() + periodMs, ++_seq};
    _timers.emplace(key, Timer{id, key.first, periodMs, key.second, std::move(fn)});
    _timerIndex[id] = key;
    return id;
}

void RunLoop::clearTimer(TimerId id)
{
    // An id that was already cleared, or whose one-shot timer has fired, is no longer in the index
    // and is ignored.
    auto it = _timerIndex.find(id);
    if (it == _timerIndex.end())
        return;
    _timers.erase(it->second);
    _timerIndex.erase(it);
}

bool RunLoop::hasTimer(TimerId id) const { return _timerIndex.count(id) != 0; }

void RunLoop::setFrameRate(double fps)
{
    // Zero, negative and NaN rates all turn frames off. Any other rate starts a new grid now, with
    // its first frame one period later.
    _fps = fps > 0 ? fps : 0;
    _frameOrigin = now();
    _frameIndex = 0;
    if (_fps > 0)
        scheduleNextFrame(_frameOrigin);
}

void RunLoop::scheduleNextFrame(int64_t after)
{
    // Frames fall on the grid origin + k * period. With the real clock a loop
    // that lagged skips the grid points already past instead of catching up.
    double period = 1000.0 / _fps;
    // Rounding each point from the origin keeps errors from adding up: 60 frames a second fall at
    // 17, 33, 50 ms and so on.
    auto at = [&](int64_t i) { return _frameOrigin + static_cast<int64_t>(std::llround(i * period)); };
    int64_t k = _frameIndex + 1;
    if (!_manual) {
        // Jumps close to the present, then steps past it. At 60 frames a second and 105 ms after
        // the origin, behind is 6; point 6 lies at 100 ms, so the next frame is point 7 at 117 ms.
        int64_t behind = static_cast<int64_t>(std::floor((after - _frameOrigin) / period));
        k = std::max(k, behind);
        while (at(k) <= after)
            ++k;
    }
    _frameIndex = k;
    _nextFrameDue = at(k);
}

RunLoop::FrameListenerId RunLoop::addFrameListener(std::function<void()> fn)
{
    FrameListenerId id = _nextFrameListenerId++;
    _frameListeners.emplace(id, std::move(fn));
    return id;
}

void RunLoop::removeFrameListener(FrameListenerId id) { _frameListeners.erase(id); }

void RunLoop::post(std::function<void()> fn)
{
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(_postMutex);
        _posted.push_back(std::move(fn));
        ++_postCount;
        // The handler is copied under the lock but called after it is released, so it may itself
        // use the queue without a deadlock.
        wake = _wakeHandler;
    }
    _postCv.notify_all();
    if (wake)
        wake();
}

void RunLoop::setWakeHandler(std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(_postMutex);
    _wakeHandler = std::move(handler);
}

uint64_t RunLoop::postCount() const
{
    std::lock_guard<std::mutex> lock(_postMutex);
    return _postCount;
}

// Waiting posts give 0, and so does an overdue timer or frame. With maxMs 50, something due in 120
// ms gives 50, as does an empty schedule.
int64_t RunLoop::msUntilDue(int64_t maxMs) const
{
    {
        std::lock_guard<std::mutex> lock(_postMutex);
        if (!_posted.empty())
            return 0;
    }
    int64_t due = nextDue();
    if (due == INT64_MAX)
        return std::max<int64_t>(0, maxMs);
    return std::clamp<int64_t>(due - now(), 0, std::max<int64_t>(0, maxMs));
}

void RunLoop::guarded(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (...) {
        auto error = std::current_exception();
        if (_errorHandler) {
            // An error thrown by the handler itself ends here too, so it cannot leave the loop.
            try {
                _errorHandler(error);
            } catch (...) {
                std::fprintf(stderr, "uncaught error in the uncaught-error handler\n");
            }
        } else {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "uncaught error: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "uncaught error of unknown type\n");
            }
        }
    }
}

void RunLoop::drainPosted()
{
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_postMutex);
        // Taking the whole queue lets the functions run unlocked and post again. What they post
        // waits for the next drain, so a function that reposts itself cannot keep this one going.
        batch.swap(_posted);
    }
    for (auto& fn : batch)
        guarded(fn);
}

int64_t RunLoop::nextDue() const
{
    int64_t due = INT64_MAX;
    if (!_timers.empty())
        due = _timers.begin()->first.first;
    if (_fps > 0)
        due = std::min(due, _nextFrameDue);
    return due;
}

bool RunLoop::runOneDue(int64_t upTo, uint64_t seqLimit)
{
    // The earliest timer created before seqLimit, or the frame, whichever is
    // first; a timer and a frame at the same time: the timer first.
    const Timer* timer = nullptr;
    for (auto& [key, t] : _timers) {
        if (key.first > upTo)
            break;
        // A timer that is too new is passed over, not a reason to stop: an older one may lie
        // further on.
        if (key.second <= seqLimit) {
            timer = &t;
            break;
        }
    }
    bool frameDue = _fps > 0 && _nextFrameDue <= upTo;
    if (!timer && !frameDue)
        return false;
    if (timer && (!frameDue || timer->due <= _nextFrameDue)) {
        // A manual clock is moved to the due time first, so the callback sees that time in now().
        // It is not moved back for something overdue.
        if (_manual && timer->due > _manual->now())
            _manual->set(timer->due);
        runTimer({timer->due, timer->seq});
    } else {
        if (_manual && _nextFrameDue > _manual->now())
            _manual->set(_nextFrameDue);
        runFrame();
    }
    return true;
}

void RunLoop::runTimer(TimerKey key)
{
    // The timer leaves the map before its function runs, so the callback may set or clear timers
    // freely.
    auto node = _timers.extract(key);
    Timer timer = std::move(node.mapped());
    if (timer.period > 0) {
        TimerKey next{timer.due + timer.period, ++_seq};
        // A late interval under the real clock drops the turns it missed: due at 100 with period
        // 20, run at 150, it is next due at 170 and not at 120. A manual clock keeps to 120.
        if (!_manual && next.first <= now())
            next.first = now() + timer.period;
        _timerIndex[timer.id] = next;
        // Re-entered before the call, so a callback can clear its own interval by id. The function
        // is copied because clearing destroys the stored one while this one still runs.
        Timer again{timer.id, next.first, timer.period, next.second, timer.fn};
        _timers.emplace(next, std::move(again));
    } else {
        _timerIndex.erase(timer.id);
    }
    guarded(timer.fn);
}

void RunLoop::runFrame()
{
    ++_frames;
    // Scheduled before the listeners run, so one that calls setFrameRate has the last word on the
    // next frame.
    scheduleNextFrame(now());
    // Listeners may add or remove listeners while the frame runs.
    std::vector<FrameListenerId> ids;
    ids.reserve(_frameListeners.size());
    for (auto& entry : _frameListeners)
        ids.push_back(entry.first);
    for (auto id : ids) {
        // Looked up again each time: a listener removed earlier in this frame is not called, and
        // one added during it waits for the next.
        auto it = _frameListeners.find(id);
        if (it == _frameListeners.end())
            continue;
        // A copy, since a listener that removes itself would otherwise destroy the function being
        // run.
        auto fn = it->second;
        guarded(fn);
    }
}

void RunLoop::pump()
{
    drainPosted();
    // Timers set during this turn wait for the next one; at most one frame runs.
    uint64_t seqLimit = _seq;
    bool frameRun = false;
    // Read once, so time spent in callbacks does not make more work due in this turn. An interval
    // gets a new sequence number when it runs, beyond seqLimit, and so runs at most once here.
    int64_t t = now();
    while (true) {
        // After a frame, runOneDue would pick a second one that is already due. The turn goes on
        // only if an old enough timer comes no later than that frame.
        if (frameRun && _fps > 0 && _nextFrameDue <= t) {
            bool timerFirst = false;
            for (auto& entry : _timers) {
                if (entry.first.first > _nextFrameDue)
                    break;
                if (entry.first.second <= seqLimit) {
                    timerFirst = true;
                    break;
                }
            }
            if (!timerFirst)
                break;
        }
        int64_t framesBefore = _frames;
        if (!runOneDue(t, seqLimit))
            break;
        if (_frames != framesBefore)
            frameRun = true;
    }
    // Work posted by the timers and the frame runs in this same turn.
    drainPosted();
}

void RunLoop::run()
{
    if (_manual)
        throw std::logic_error("run() needs the real clock; use advance()");
    // A quit() made before run() therefore has no effect.
    _quit = false;
    while (!_quit) {
        pump();
        if (_quit)
            break;
        int64_t wait = nextDue() - now();
        // The sleep lasts at most 50 ms, even with nothing scheduled, before the loop looks again.
        wait = std::clamp<int64_t>(wait, 0, 50);
        std::unique_lock<std::mutex> lock(_postMutex);
        if (_posted.empty() && wait > 0)
            _postCv.wait_for(lock, std::chrono::milliseconds(wait));
    }
}

void RunLoop::quit()
{
    _quit = true;
    _postCv.notify_all();
}

void RunLoop::advance(int64_t ms)
{
    if (!_manual)
        throw std::logic_error("advance() needs the manual clock");
    int64_t target = _manual->now() + std::max<int64_t>(0, ms);
    drainPosted();
    // No sequence limit here, so timers set along the way run too if due by the target. For
    // advance(35), a new interval of 10 ms runs at 10, 20 and 30, and the clock then ends at 35.
    while (runOneDue(target, UINT64_MAX))
        drainPosted();
    _manual->set(target);
    drainPosted();
}

bool RunLoop::runUntil(const std::function<bool()>& pred, int64_t timeoutMs)
{
    // The deadline is in real time even when the loop has a manual clock, which pump() does not
    // move. The condition is tested after at least one turn, even with a timeout of 0.
    int64_t deadline = monotonicMs() + timeoutMs;
    while (true) {
        pump();
        if (pred())
            return true;
        int64_t left = deadline - monotonicMs();
        if (left <= 0)
            return false;
        std::unique_lock<std::mutex> lock(_postMutex);
        // Waits at most 10 ms, so a condition that becomes true without a post is still noticed
        // soon.
        if (_posted.empty())
            _postCv.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(left, 10)));
    }
}

} // namespace qv::platform
