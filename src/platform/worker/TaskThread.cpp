/*
 * Runs queued functions one at a time on a thread started by the first enqueue(), then posts each
 * result back to the loop. serve() is the thread's body; it shares _queue and _stopping with the
 * loop's side under _mutex, while _pending is touched on the loop alone.
 */
#include "platform/worker/TaskThread.h"

#include "platform/core/RunLoop.h"

namespace qv::platform {

TaskThread::TaskThread(RunLoop& loop) : _poster(loop.poster()) {}

TaskThread::~TaskThread()
{
    // Ended first, so results already posted find their watch expired.
    _life.end();
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
}

void TaskThread::enqueue(std::function<void()> work, std::function<void()> deliver)
{
    ++_pending;
    {
        std::lock_guard lock(_mutex);
        _queue.push_back({std::move(work), std::move(deliver), _life.watch()});
    }
    _wake.notify_one();
    if (!_thread.joinable())
        _thread = std::thread([this] { serve(); });
}

void TaskThread::serve()
{
    for (;;) {
        Piece piece;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping)
                return;
            piece = std::move(_queue.front());
            _queue.pop_front();
        }
        std::exception_ptr failure;
        try {
            piece.work();
        } catch (...) {
            failure = std::current_exception();
        }
        _poster->post([this, alive = std::move(piece.alive), deliver = std::move(piece.deliver), failure] {
            // Must come before anything that touches this, which may be gone by now.
            if (alive.expired())
                return;
            --_pending;
            if (failure)
                std::rethrow_exception(failure);
            deliver();
        });
    }
}

} // namespace qv::platform
