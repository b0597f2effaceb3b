#pragma once

#include <memory>
#include <utility>

namespace qv::platform {

// The life of an object as its late callbacks see it: a callback keeps a
// watch (or is wrapped by guard) and does nothing once the object, and the
// token with it, is gone. The token ends on its owner's thread; a watch may
// be checked on any thread (a worker that need not post a result nobody
// takes). The one rule of the code: late callbacks are guarded by their
// owner's LifeToken, listeners are held by a ListenerScope; no flags of our
// own (a check in tests/ fails on a new one).
class LifeToken {
public:
    using Watch = std::weak_ptr<const void>;

    LifeToken() = default;
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    Watch watch() const { return _token; }
    // Ends the life at the start of the owner's destructor, so that nothing
    // its members still do calls back into it.
    void end() { _token.reset(); }
    bool alive() const { return _token != nullptr; }

    // fn wrapped to run only while the owner lives: the guard of a callback
    // that may come after the owner has gone (a timer, a server answer).
    template <typename F>
    auto guard(F fn) const
    {
        return [watch = watch(), fn = std::move(fn)](auto&&... args) {
            if (!watch.expired())
                fn(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

} // namespace qv::platform

namespace qv {
// The system's code names it as its own.
using platform::LifeToken;
} // namespace qv
