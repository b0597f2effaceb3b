/*
 * Runs a module on a thread of its own and passes messages between it and the owner as closures
 * posted to the two run loops. Commands go through forward to the worker's loop; results, errors
 * and state news come back through Core::toOwner. Both sides share the Core, and closures for the
 * owner look up its owner pointer only when they run, so those arriving after the end do nothing.
 * Both ways to end, shutdown and threadEnded, set terminating, clear owner, join the thread and
 * only then destroy its loop.
 */
#include "platform/worker/BackgroundWorker.h"

#include <atomic>
#include <stdexcept>

#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/net/NetworkLoop.h"
#include "platform/worker/SharedProperties.h"
#include "platform/worker/WorkerContext.h"

namespace qv::platform {

namespace {

// The error must not be null, as rethrowing a null exception_ptr is undefined.
std::string describe(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void requireArray(const Json& message)
{
    if (!message.is_array())
        throw std::invalid_argument("a worker message must be an array, not " + std::string(message.type_name()));
}

} // namespace

// Shared by the owner and the worker's thread.
struct BackgroundWorker::Core {
    // Not owned. The worker's thread posts to it, so it must outlive that thread.
    RunLoop* ownerLoop = nullptr;
    SharedProperties properties;
    // Atomic because the owner's side sets it while the worker's thread reads it.
    std::atomic<bool> terminating{false};
    // Made by start() and destroyed after the thread has been joined.
    std::unique_ptr<RunLoop> workerLoop;
    // Worker thread only: the running module.
    WorkerModule* module = nullptr;
    // Owner's loop only: null once terminated, so late results go nowhere.
    BackgroundWorker* owner = nullptr;

    // From the worker thread: run fn on the owner's loop while the owner lives.
    void toOwner(std::shared_ptr<Core> self, std::function<void(BackgroundWorker&)> fn)
    {
        // The closure holds a share of the Core, so the owner check still works after the
        // BackgroundWorker is destroyed.
        ownerLoop->post([self = std::move(self), fn = std::move(fn)] {
            if (self->owner)
                fn(*self->owner);
        });
    }
};

class BackgroundWorker::Context final : public WorkerContext {
public:
    explicit Context(std::shared_ptr<Core> core)
        : _core(std::move(core))
    {
    }

    void send(const Json& message) override
    {
        requireArray(message);
        // Merely saves the posting; a message that slips past this check is still dropped in
        // toOwner once owner is null.
        if (_core->terminating)
            return;
        _core->toOwner(_core, [message](BackgroundWorker& owner) { owner.deliver(message); });
    }

    std::optional<Json> sharedProperty(const std::string& name) const override { return _core->properties.get(name); }
    void setSharedProperty(const std::string& name, Json value) override
    {
        _core->properties.set(name, std::move(value));
    }
    RunLoop& loop() override { return *_core->workerLoop; }
    bool terminating() const override { return _core->terminating; }

private:
    std::shared_ptr<Core> _core;
};

BackgroundWorker::BackgroundWorker(ModuleFactory factory)
    : BackgroundWorker(std::move(factory), RunLoop::current())
{
}

BackgroundWorker::BackgroundWorker(ModuleFactory factory, RunLoop& loop)
    : _factory(std::move(factory))
    , _core(std::make_shared<Core>())
{
    _core->ownerLoop = &loop;
    _core->owner = this;
}

BackgroundWorker::~BackgroundWorker() { shutdown(); }

void BackgroundWorker::start()
{
    // A worker starts once: a terminated one cannot be started again.
    if (_state != WorkerState::New)
        return;
    _core->workerLoop = std::make_unique<RunLoop>();
    RunLoop* workerLoop = _core->workerLoop.get();
    std::shared_ptr<Core> core = _core;
    // Errors from work on the running loop are reported without ending the worker, unlike a
    // failure in onStart. The handler holds the Core, which owns the loop; resetting workerLoop
    // breaks that circle.
    workerLoop->setUncaughtErrorHandler([core](std::exception_ptr error) {
        std::string text = describe(error);
        core->toOwner(core, [text](BackgroundWorker& owner) { owner.reportError(text); });
    });
    // Queued before the thread exists, so they run once the module has started.
    for (auto& message : _pending)
        forward(message);
    _pending.clear();

    // Captures the Core and a copy of the factory but not `this`, so the thread never touches the
    // owner object directly.
    _thread = std::thread([core, factory = _factory] {
        RunLoop& loop = *core->workerLoop;
        // The module's HTTP transfers run on this thread too, so a reply and
        // the request it leads to wait on no other thread.
        NetworkLoop network(loop);
        Context context(core);
        // Declared after network and context, so that the early return below destroys the module
        // before the things it may be using.
        std::unique_ptr<WorkerModule> module;
        try {
            module = factory ? factory() : nullptr;
            if (!module)
                throw std::runtime_error("the worker has no module");
            module->onStart(context);
        } catch (...) {
            std::string text = describe(std::current_exception());
            // Must be posted before threadEnded, which clears owner: in the other order the error
            // text would be dropped.
            core->toOwner(core, [text](BackgroundWorker& owner) { owner.reportError(text); });
            core->toOwner(core, [](BackgroundWorker& owner) { owner.threadEnded(); });
            return;
        }
        // Set only after onStart has returned; forward skips messages while it is null.
        core->module = module.get();
        core->toOwner(core, [](BackgroundWorker& owner) { owner.becomeReady(); });
        network.run();
        core->module = nullptr;
        // Destroyed here, on the thread that made it, while its context and loop still exist.
        module.reset();
    });
    setState(WorkerState::Running);
}

void BackgroundWorker::forward(const Json& message)
{
    Core* core = _core.get(); // the thread is joined before the core can go
    _core->workerLoop->post([core, message] {
        // Checked when the message's turn comes, so commands still queued at termination are
        // skipped.
        if (core->terminating || !core->module)
            return;
        core->module->onMessage(message);
    });
}

bool BackgroundWorker::postMessage(const Json& message)
{
    // Checked before the state, so a message that is not an array throws even after termination.
    requireArray(message);
    switch (_state) {
    case WorkerState::New:
        _pending.push_back(message);
        return true;
    case WorkerState::Running:
        forward(message);
        return true;
    case WorkerState::Terminated:
        break;
    }
    return false;
}

void BackgroundWorker::terminate()
{
    // Read first because shutdown overwrites the state. A second call therefore sends no second
    // event.
    bool wasTerminated = _state == WorkerState::Terminated;
    shutdown();
    if (!wasTerminated)
        setState(WorkerState::Terminated);
}

// Sends no event, which lets the destructor use it too. It also works on a worker that was never
// started, whose thread is not joinable and whose loop is null. It must not run on the worker's
// thread, which cannot join itself.
void BackgroundWorker::shutdown()
{
    // Set before the wait, so that the module can see it through its context and queued messages
    // are skipped, which shortens the join.
    _core->terminating = true;
    _core->owner = nullptr;
    if (_thread.joinable()) {
        RunLoop* workerLoop = _core->workerLoop.get();
        // quit() belongs to the loop's own thread.
        workerLoop->post([workerLoop] { workerLoop->quit(); });
        _thread.join();
    }
    _core->workerLoop.reset();
    _pending.clear();
    _state = WorkerState::Terminated;
}

void BackgroundWorker::setState(WorkerState state)
{
    // Stored before the event goes out, so listeners that ask state() get the new value.
    _state = state;
    ValueEvent event(EVENT_STATE, state);
    dispatchEvent(event);
}

void BackgroundWorker::deliver(const Json& message)
{
    ValueEvent event(EVENT_MESSAGE, message);
    dispatchEvent(event);
}

void BackgroundWorker::becomeReady()
{
    _ready = true;
    dispatch(EVENT_READY);
}

void BackgroundWorker::reportError(const std::string& text)
{
    ValueEvent event(EVENT_ERROR, text);
    dispatchEvent(event);
}

// Does the work of shutdown without quit(), as the thread never got to run its loop, and announces
// the new state. The join is short: posting this call was the thread's last act before returning.
void BackgroundWorker::threadEnded()
{
    // The module failed to start; the thread is gone, so is the worker.
    if (_state == WorkerState::Terminated)
        return;
    _core->terminating = true;
    _core->owner = nullptr;
    if (_thread.joinable())
        _thread.join();
    _core->workerLoop.reset();
    setState(WorkerState::Terminated);
}

// Goes straight to the Core, so properties can be read and set before start and after termination
// as well.
std::optional<Json> BackgroundWorker::sharedProperty(const std::string& name) const
{
    return _core->properties.get(name);
}

void BackgroundWorker::setSharedProperty(const std::string& name, Json value)
{
    _core->properties.set(name, std::move(value));
}

} // namespace qv::platform
