#pragma once

#include <memory>

namespace qv::platform {

class HttpEngine;
class RunLoop;

// Runs a run loop on the calling thread with the HTTP transfers of its
// clients on that same thread: the loop sleeps in the transfers' own poll, so
// a reply reaches its handler, and the request that handler starts goes out,
// without a hand-off to another thread and back. For a thread that does
// little besides transfers, such as a download worker. Made, run and
// destroyed on the loop's thread; clients of the loop must not start
// requests once it is gone.
class NetworkLoop {
public:
    explicit NetworkLoop(RunLoop& loop);
    ~NetworkLoop();
    NetworkLoop(const NetworkLoop&) = delete;
    NetworkLoop& operator=(const NetworkLoop&) = delete;

    // Until the loop's quit(), like RunLoop::run.
    void run();

private:
    RunLoop& _loop;
    std::shared_ptr<HttpEngine> _engine;
};

} // namespace qv::platform
