/*
 * Turns SIGTERM and SIGINT into a handler posted to a run loop. A dedicated thread takes the
 * signals with sigwait and marks the first as pending, while watch() supplies the poster and the
 * handler. Whichever comes second causes the post, and one mutex guards the state the threads
 * share.
 */
#include "platform/shell/StopSignals.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>

#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/core/RunLoop.h"

namespace qv::platform {

struct StopSignals::Impl {
    sigset_t stop{};
    sigset_t previous{};
    std::mutex mutex;
    std::shared_ptr<LoopPoster> poster;
    std::function<void()> handler;
    bool pending = false;
    bool ending = false;
    int received = 0;
    std::thread waiter;

    void wait();
    void deliver();
};

void StopSignals::Impl::wait()
{
    while (true) {
        int signal = 0;
        if (sigwait(&stop, &signal) != 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex);
        if (ending)
            return;
        // Counts signals even while nothing is watched. _Exit runs no destructors or atexit
        // handlers; a second SIGINT exits with 128 + 2 = 130.
        if (++received > 1)
            std::_Exit(128 + signal);
        pending = true;
        deliver();
    }
}

// Called with the mutex held.
void StopSignals::Impl::deliver()
{
    if (!pending || !poster || !handler)
        return;
    // Cleared first so that a later watch() does not post again for the same signal.
    pending = false;
    poster->post(handler);
}

StopSignals::StopSignals() : _impl(std::make_unique<Impl>())
{
    Impl& d = *_impl;
    // SDL would turn the signals into a quit event that only a window reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sigemptyset(&d.stop);
    sigaddset(&d.stop, SIGTERM);
    sigaddset(&d.stop, SIGINT);
    // Must precede the thread's start: the waiter inherits this mask, and sigwait needs the
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &d.stop, &d.previous);
    d.waiter = std::thread([&d] { d.wait(); });
}

StopSignals::~StopSignals()
{
    Impl& d = *_impl;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.ending = true;
    }
    // Wakes the waiter's sigwait; it sees the flag and returns.
    pthread_kill(d.waiter.native_handle(), SIGTERM);
    // The mutex is free again here; joining with it held would deadlock, since the waiter locks it
    // to read the flag.
    d.waiter.join();
    pthread_sigmask(SIG_SETMASK, &d.previous, nullptr);
}

void StopSignals::watch(RunLoop& loop, std::function<void()> handler)
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->poster = loop.poster();
    _impl->handler = std::move(handler);
    _impl->deliver();
}

// A first signal that arrives after this stays pending until the next watch().
void StopSignals::unwatch()
{
    std::lock_guard<std::mutex> lock(_impl->mutex);
    _impl->poster.reset();
    _impl->handler = nullptr;
}

} // namespace qv::platform
