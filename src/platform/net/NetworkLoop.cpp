#include "platform/net/NetworkLoop.h"

#include <stdexcept>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpEngine.h"

namespace qv::platform {

namespace {
// Longest sleep when nothing is due; a post or a socket ends it sooner.
constexpr int64_t MAX_WAIT_MS = 1000;
} // namespace

NetworkLoop::NetworkLoop(RunLoop& loop)
    : _loop(loop)
    , _engine(HttpEngine::makeInline())
{
    HttpEngine::bind(_loop, _engine);
    std::weak_ptr<HttpEngine> weak = _engine;
    _loop.setWakeHandler([weak] {
        // A post from the loop's own thread is seen before the next wait.
        if (auto engine = weak.lock(); engine && !engine->onOwnThread())
            engine->wake();
    });
}

NetworkLoop::~NetworkLoop()
{
    _loop.setWakeHandler(nullptr);
    HttpEngine::unbind(_loop);
}

void NetworkLoop::run()
{
    if (_loop.isManual())
        throw std::logic_error("run() needs the real clock; use advance()");
    while (true) {
        _loop.pump();
        if (_loop.quitRequested())
            break;
        // Requests started by the tasks just run go out now, and replies that
        // are in reach their handlers at the next pump.
        _engine->step();
        // With work already due, the step has read what the sockets had.
        if (const int64_t wait = _loop.msUntilDue(MAX_WAIT_MS); wait > 0)
            _engine->wait(static_cast<int>(wait));
    }
}

} // namespace qv::platform
