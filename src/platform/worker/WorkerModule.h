#pragma once

#include "platform/codec/JsonFwd.h"

namespace qv::platform {

class WorkerContext;

// The code a BackgroundWorker runs. It is made, started, fed and destroyed on
// the worker's thread; it keeps the context it is started with for as long as
// it lives.
class WorkerModule {
public:
    virtual ~WorkerModule() = default;

    // Before any message. The worker is ready once this returns; an exception
    // here ends the worker.
    virtual void onStart(WorkerContext& context) = 0;

    // One command from the owner, always an array. An exception is reported
    // as the worker's EVENT_ERROR and the worker goes on.
    virtual void onMessage(const Json& message) = 0;
};

} // namespace qv::platform
