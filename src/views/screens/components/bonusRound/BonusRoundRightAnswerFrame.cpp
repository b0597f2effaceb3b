/*
 * Plays one of two animations on a frame clip with the answer written in its text field, then
 * blinks two holes and puts the clips back. play() starts the run, onFrame() waits for the stop
 * frame, and stopped() sets two timers, the later of which resets the clips and runs the callback.
 * _playing stays true throughout, so a second play() in that time is ignored. dispose() can cut
 * the run short and releases the frame, after which play() does nothing.
 */
#include "views/screens/components/bonusRound/BonusRoundRightAnswerFrame.h"

#include <utility>

#include "platform/display/Clip.h"
#include "platform/display/DisplayItem.h"
#include "platform/text/TextBox.h"
#include "utils/QVUtils.h"

namespace qv {

BonusRoundRightAnswerFrame::BonusRoundRightAnswerFrame(std::shared_ptr<platform::Clip> frame,
                                                       std::shared_ptr<platform::Clip> backdrop,
                                                       std::function<void()> callback)
    : _frame(std::move(frame)), _backdrop(std::move(backdrop)), _callback(std::move(callback))
{
    if (!_frame)
        return;
    _holeLeft = _frame->childAs<platform::Clip>("holeLeft");
    _holeRight = _frame->childAs<platform::Clip>("holeRight");
    // An empty clip fills in for a missing hole, so the timer steps need no null checks.
    if (!_holeLeft)
        _holeLeft = std::make_shared<platform::Clip>();
    if (!_holeRight)
        _holeRight = std::make_shared<platform::Clip>();
    _frame->setVisible(false);
    _frame->gotoAndStop(1);
    _listeners.listen(*_frame, platform::DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event&) { dispose(); });
}

BonusRoundRightAnswerFrame::~BonusRoundRightAnswerFrame()
{
    // Ends the guarded timer steps first, since dispose() can clear the timers only while a run
    // loop exists.
    _life.end();
    dispose();
}

std::shared_ptr<platform::DisplayItem> BonusRoundRightAnswerFrame::holes() const
{
    auto mc = _backdrop ? _backdrop->childAs<platform::Container>("mc") : nullptr;
    return mc ? mc->childByName("holes") : nullptr;
}

void BonusRoundRightAnswerFrame::play(int answer)
{
    if (!_frame || _playing)
        return;
    _playing = true;
    _answer = answer;
    _frame->setVisible(true);
    if (auto h = holes())
        h->setVisible(false);
    // The second animation needs a clip of at least 73 frames: one of 72 plays 1 to 72 whatever
    // the draw, while one of 120 may also play 73 to 120.
    const bool second = QVUtils::randomBoolean() && _frame->totalFrames() >= ANIMATION_2_FRAME;
    _stopFrame = second ? _frame->totalFrames() : ANIMATION_1_END;
    _frame->gotoAndPlay(second ? ANIMATION_2_FRAME : ANIMATION_1_FRAME);
    _listeners.listen(*_frame, platform::DisplayEvents::ENTER_FRAME, [this](platform::Event&) { onFrame(); });
    showText();
}

void BonusRoundRightAnswerFrame::showText()
{
    auto inner = _frame->childAs<platform::Container>("frame_mc");
    if (auto txt = inner ? inner->childAs<platform::TextBox>("txt") : nullptr)
        txt->setText(std::to_string(_answer));
}

void BonusRoundRightAnswerFrame::onFrame()
{
    if (!_playing)
        return;
    // The field is looked up and written on each frame, so one that enters the timeline later
    // still shows the number.
    showText();
    // A clip that has stopped early also ends the run; otherwise it would wait for a frame that
    // never comes.
    if (_frame->currentFrame() < _stopFrame && _frame->isPlaying())
        return;
    stopped();
}

void BonusRoundRightAnswerFrame::stopped()
{
    _frame->stop();
    _listeners.clear();
    // Clearing the scope dropped this listener along with the frame one, and removal must still
    // dispose during the wait.
    _listeners.listen(*_frame, platform::DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event&) { dispose(); });
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop)
        return;
    _flashTimer = loop->setTimeout(FLASH_HOLES_DELAY_MS, _life.guard([this] {
        _flashTimer = 0;
        _holeLeft->gotoAndPlay(1);
        _holeRight->gotoAndPlay(1);
    }));
    // Both timers start now, so the holes blink from second 1 to second 3.
    _keepTimer = loop->setTimeout(KEEP_ANSWER_TIME_MS, _life.guard([this] {
        _keepTimer = 0;
        if (auto h = holes())
            h->setVisible(true);
        _holeLeft->gotoAndStop(1);
        _holeRight->gotoAndStop(1);
        _frame->gotoAndStop(1);
        _frame->setVisible(false);
        _playing = false;
        if (_callback)
            _callback();
    }));
}

void BonusRoundRightAnswerFrame::dispose()
{
    _listeners.clear();
    if (auto* loop = platform::RunLoop::currentOrNull()) {
        if (_flashTimer)
            loop->clearTimer(_flashTimer);
        if (_keepTimer)
            loop->clearTimer(_keepTimer);
    }
    _flashTimer = _keepTimer = 0;
    if (_frame) {
        _frame->setVisible(false);
        _frame->gotoAndStop(1);
    }
    _playing = false;
    // A run cut short is not reported.
    _callback = nullptr;
    _frame.reset();
    _backdrop.reset();
}

} // namespace qv
