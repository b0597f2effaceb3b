#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/LifeToken.h"
#include "platform/core/RunLoop.h"
#include "platform/events/ListenerScope.h"

namespace qv::platform {
class Clip;
class DisplayItem;
}

namespace qv {

// Shows the right answer after a wrong one: the frame's animation (frames 1
// to 72, or 73 to the end), the holes blinking after a second, and after
// three seconds the frame hidden again and the callback run.
class BonusRoundRightAnswerFrame {
public:
    static constexpr int ANIMATION_1_FRAME = 1;
    static constexpr int ANIMATION_1_END = 72;
    static constexpr int ANIMATION_2_FRAME = 73;
    static constexpr int FLASH_HOLES_DELAY_MS = 1000;
    static constexpr int KEEP_ANSWER_TIME_MS = 3000;

    BonusRoundRightAnswerFrame(std::shared_ptr<platform::Clip> frame, std::shared_ptr<platform::Clip> backdrop,
                               std::function<void()> callback);
    ~BonusRoundRightAnswerFrame();

    void play(int answer);
    bool isPlaying() const { return _playing; }
    void dispose();

private:
    void onFrame();
    void showText();
    void stopped();
    std::shared_ptr<platform::DisplayItem> holes() const;

    std::shared_ptr<platform::Clip> _frame;
    std::shared_ptr<platform::Clip> _backdrop;
    std::shared_ptr<platform::Clip> _holeLeft, _holeRight;
    std::function<void()> _callback;
    int _answer = 0;
    int _stopFrame = ANIMATION_1_END;
    bool _playing = false;
    platform::RunLoop::TimerId _flashTimer = 0, _keepTimer = 0;
    platform::ListenerScope _listeners;
    LifeToken _life;
};

} // namespace qv
