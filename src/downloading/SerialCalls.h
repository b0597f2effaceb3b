#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/core/LifeToken.h"

namespace qv {

// Runs asynchronous calls one at a time. The model keeps one pending callback
// per kind of query, so two callers of the same kind must not overlap: each
// call gets a done() to run when its answer is in, and the next starts then.
class SerialCalls {
public:
    using Done = std::function<void()>;
    using Call = std::function<void(Done done)>;

    SerialCalls() = default;
    ~SerialCalls() { _life.end(); }
    SerialCalls(const SerialCalls&) = delete;
    SerialCalls& operator=(const SerialCalls&) = delete;

    void run(Call call);
    bool busy() const { return _busy; }
    // Forgets waiting calls and a call still out (tests, a fresh model).
    void reset()
    {
        _waiting.clear();
        _busy = false;
    }

    // The queue shared by every download caller of one kind of model query.
    static SerialCalls& lessonCounts();
    static SerialCalls& lessonFilesInfo();
    static bool exists();
    // Drops both queues with the callbacks they hold (tests, and the end of
    // the application).
    static void destroyInstance();

private:
    void next();

    std::deque<Call> _waiting;
    bool _busy = false;
    // A call's done() may come after the queues have ended with the
    // application (an answer still on its way from the database).
    LifeToken _life;
};

} // namespace qv
