/*
 * Shows a message that is rewritten each second until the time is used up, then calls back once.
 * start builds the object before the first step, since step needs a shared owner for its timer.
 * With 2 seconds the text reads 2, then 1, and the callback comes after 2000 ms; with 0 it runs
 * inside start.
 */
#include "views/screens/CountdownPopup.h"

#include <algorithm>

#include "views/base/IWaitPopupView.h"

namespace qv {

std::shared_ptr<CountdownPopup> CountdownPopup::start(const std::string& prefixStr, int seconds,
                                                      std::function<void()> callbackF, IWaitPopupView& view,
                                                      platform::RunLoop& loop)
{
    auto countdown = std::make_shared<CountdownPopup>(Passkey{}, prefixStr, seconds, std::move(callbackF), view, loop);
    view.addPopupWaitMessage(prefixStr);
    countdown->step();
    return countdown;
}

CountdownPopup::CountdownPopup(Passkey, std::string prefixStr, int seconds, std::function<void()> callbackF,
                               IWaitPopupView& view, platform::RunLoop& loop)
    : _callbackF(std::move(callbackF)), _prefixStr(std::move(prefixStr)), _secondsLeft(std::max(0, seconds)),
      _view(view), _loop(loop)
{
}

void CountdownPopup::step()
{
    if (_secondsLeft == 0) {
        _finished = true;
        // Moving the callback out lets it run once at most; an empty one is skipped.
        if (auto callback = std::move(_callbackF))
            callback();
        return;
    }
    _view.updatePopupWaitMessage(_prefixStr + " " + std::to_string(_secondsLeft) + " seconds.");
    --_secondsLeft;
    // The timer holds the countdown until its next step.
    _loop.setTimeout(STEP_MS, [self = shared_from_this()] { self->step(); });
}

} // namespace qv
