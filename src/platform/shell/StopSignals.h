#pragma once

#include <functional>
#include <memory>

namespace qv::platform {

class RunLoop;

// SIGTERM and SIGINT end the program through its run loop instead of killing
// it mid-write. Make it first in main, before any thread starts: it blocks
// both signals in the calling thread, so every later thread inherits the
// block, and one thread of its own waits for them. A signal runs the handler
// on the loop (one that came before watch() runs it at once); a second signal
// ends the process at once, for a shutdown that hangs.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    void watch(RunLoop& loop, std::function<void()> handler);
    // Stops watching; the loop may go after this.
    void unwatch();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace qv::platform
