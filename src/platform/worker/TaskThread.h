#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/LifeToken.h"

namespace qv::platform {

class LoopPoster;
class RunLoop;

// A thread of its own for slow work that must not hold the loop (a password
// hash): pieces run one after another in the order given, and each one's
// result is handed back on the loop in the same order. An exception thrown
// by a piece is rethrown on the loop, where the uncaught-error handler gets
// it. Dropping the object (on the loop) waits for the piece running; pieces
// not started and results not yet delivered are dropped.
class TaskThread {
public:
    explicit TaskThread(RunLoop& loop);
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // work runs on the thread; done runs later on the loop with its result.
    template <class Result, class Work, class Done>
    void run(Work work, Done done)
    {
        auto result = std::make_shared<std::optional<Result>>();
        enqueue([result, work = std::move(work)]() mutable { result->emplace(work()); },
            [result, done = std::move(done)]() mutable { done(std::move(**result)); });
    }

    // Pieces given and not yet delivered.
    size_t pending() const { return _pending; }

private:
    struct Piece {
        std::function<void()> work;
        std::function<void()> deliver;
        LifeToken::Watch alive; // taken on the loop, where the token ends
    };

    void enqueue(std::function<void()> work, std::function<void()> deliver);
    void serve();

    std::shared_ptr<LoopPoster> _poster;
    LifeToken _life; // results that come after the object has gone are dropped
    size_t _pending = 0; // on the loop only
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Piece> _queue;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace qv::platform
