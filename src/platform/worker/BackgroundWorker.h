#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/codec/JsonFwd.h"
#include "platform/events/EventDispatcher.h"
#include "platform/worker/WorkerModule.h"

namespace qv::platform {

class RunLoop;

enum class WorkerState { New, Running, Terminated };

// Runs a WorkerModule on a thread of its own, with a run loop of its own;
// the HTTP transfers of the module's clients run on that thread too.
// Commands go to the module through postMessage; results come back on the
// owner's run loop as EVENT_MESSAGE. Both carry Json arrays, copied across.
// Shared properties are seen by both sides.
//
// Events, all on the owner's loop:
//   EVENT_STATE    ValueEvent holding the new WorkerState
//   EVENT_READY    the module's onStart has returned
//   EVENT_MESSAGE  ValueEvent holding the result (Json)
//   EVENT_ERROR    ValueEvent holding the text of an exception in the module
//
// terminate() (and the destructor) stop the thread and wait for it; results
// not delivered by then are dropped.
class BackgroundWorker : public EventDispatcher {
public:
    static inline const std::string EVENT_STATE = "workerState";
    static inline const std::string EVENT_READY = "workerReady";
    static inline const std::string EVENT_MESSAGE = "workerMessage";
    static inline const std::string EVENT_ERROR = "workerError";

    // Called on the worker's thread, so that what the module makes belongs to it.
    using ModuleFactory = std::function<std::unique_ptr<WorkerModule>()>;

    explicit BackgroundWorker(ModuleFactory factory);
    BackgroundWorker(ModuleFactory factory, RunLoop& loop);
    ~BackgroundWorker() override;

    void start();
    void terminate();
    WorkerState state() const { return _state; }
    bool isReady() const { return _ready; }

    // Throws std::invalid_argument unless message is an array. Messages sent
    // before start() wait for the module's start; after terminate() they are
    // dropped and this returns false.
    bool postMessage(const Json& message);

    std::optional<Json> sharedProperty(const std::string& name) const;
    void setSharedProperty(const std::string& name, Json value);

private:
    struct Core;
    class Context;

    void setState(WorkerState state);
    void shutdown();
    void deliver(const Json& message);
    void becomeReady();
    void reportError(const std::string& text);
    void threadEnded();
    void forward(const Json& message);

    ModuleFactory _factory;
    std::shared_ptr<Core> _core;
    std::vector<Json> _pending;
    std::thread _thread;
    WorkerState _state = WorkerState::New;
    bool _ready = false;
};

} // namespace qv::platform
