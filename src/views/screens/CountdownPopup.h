#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/RunLoop.h"

namespace qv {

class IWaitPopupView;

// A wait popup that counts whole seconds down, one step per second, and
// calls back at 0. The popup stays open; the callback decides what follows.
// A countdown cannot be cancelled: it keeps itself alive through its one
// pending timer until it has called back.
class CountdownPopup : public std::enable_shared_from_this<CountdownPopup> {
public:
    static constexpr int64_t STEP_MS = 1000;

    // Shows the prefix alone and takes the first step at once. The view must
    // outlive the countdown; negative seconds count as 0.
    static std::shared_ptr<CountdownPopup> start(const std::string& prefixStr, int seconds,
                                                 std::function<void()> callbackF, IWaitPopupView& view,
                                                 platform::RunLoop& loop = platform::RunLoop::current());

    int secondsLeft() const { return _secondsLeft; }
    const std::string& prefix() const { return _prefixStr; }
    bool finished() const { return _finished; }

    struct Passkey {
        explicit Passkey() = default;
    };
    CountdownPopup(Passkey, std::string prefixStr, int seconds, std::function<void()> callbackF,
                   IWaitPopupView& view, platform::RunLoop& loop);

private:
    void step();

    std::function<void()> _callbackF;
    std::string _prefixStr;
    int _secondsLeft = 0;
    IWaitPopupView& _view;
    platform::RunLoop& _loop;
    bool _finished = false;
};

} // namespace qv
