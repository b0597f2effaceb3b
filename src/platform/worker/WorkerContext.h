#pragma once

#include <optional>
#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv::platform {

class RunLoop;

// What a module running in a BackgroundWorker may touch. Everything here may
// be called from the worker's thread only.
class WorkerContext {
public:
    virtual ~WorkerContext() = default;

    // Sends a result to the owner's run loop, where it arrives as the worker's
    // EVENT_MESSAGE. Throws std::invalid_argument unless the message is an
    // array; after terminate() results are dropped.
    virtual void send(const Json& message) = 0;

    virtual std::optional<Json> sharedProperty(const std::string& name) const = 0;
    virtual void setSharedProperty(const std::string& name, Json value) = 0;

    // The worker's own run loop: timers and HTTP clients of the module belong
    // here, not on RunLoop::current(), which is the owner's. The transfers of
    // its clients run on the worker's thread.
    virtual RunLoop& loop() = 0;

    // True once the owner asked the worker to end. Long work checks it and
    // returns; the owner's terminate() waits for the module to return.
    virtual bool terminating() const = 0;
};

} // namespace qv::platform
