#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

// One wait for an answer that may never come (a dropped request, a reply that
// cannot be read): whichever of the answer and the time limit comes first
// goes on, the other is dropped. The limit runs on the run loop's clock.
class BoundedWait {
public:
    // onTimeout runs after ms unless settle() was called first.
    static std::shared_ptr<BoundedWait> start(int64_t ms, std::function<void()> onTimeout);
    ~BoundedWait();

    // True for the first caller only; the answer's callback goes on only then.
    bool settle();
    bool settled() const { return _settled; }

private:
    BoundedWait() = default;
    void cancelTimer();

    int _timer = 0;
    bool _settled = false;
};

} // namespace qv
