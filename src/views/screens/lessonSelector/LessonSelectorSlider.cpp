/*
 * Turns dongle drags and track taps into a lesson position from 1 to totalLessons and tells its
 * owner through two events. LESSON_SLIDING goes out on every change of position, and the listener
 * answers by setting lessonName for the bubble; STOP_DRAG marks the end of a drag or a tap.
 * Pointer moves are listened to on the stage, and just while a drag runs.
 */
#include "views/screens/lessonSelector/LessonSelectorSlider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/text/TextBox.h"

namespace qv {

namespace {

double stageXOf(platform::Event& e)
{
    auto* p = dynamic_cast<platform::PointerEvent*>(&e);
    return p ? p->stageX() : 0;
}

} // namespace

LessonSelectorSlider::LessonSelectorSlider(std::shared_ptr<platform::Clip> clip) : _clip(std::move(clip))
{
    if (!_clip)
        throw std::logic_error("lesson slider: no slider clip");
    dragDongle = _clip->childByName("draggerMC");
    _timeline = _clip->childByName("timelineMC");
    auto* dongle = dynamic_cast<platform::Container*>(dragDongle.get());
    if (!dongle || !_timeline)
        throw std::logic_error("lesson slider: the slider clip needs draggerMC and timelineMC");
    _valueTxt = dongle->childAs<platform::TextBox>("valueTxt");
    _numBG = dongle->childByName("NumBGMC");
    if (_valueTxt) {
        _valueTxt->setText("1");
        _valueTxt->setMouseEnabled(false);
    }
    showBubble(false);
    dragDongle->setY(DONGLE_Y);
    _listeners.listen(*dragDongle, platform::InputEvents::POINTER_DOWN, [this](platform::Event& e) {
        // Keeps the press from travelling on to the slider's parents.
        e.stopPropagation();
        pressDongle(stageXOf(e));
    });
    _listeners.listen(*_timeline, platform::InputEvents::POINTER_DOWN,
                      [this](platform::Event& e) { tapTrack(stageXOf(e)); });
}

LessonSelectorSlider::~LessonSelectorSlider() { dispose(); }

void LessonSelectorSlider::showBubble(bool show)
{
    if (_valueTxt)
        _valueTxt->setVisible(show);
    if (_numBG)
        _numBG->setVisible(show);
}

// Ignored off stage, where moves can't be followed, and during a drag, where it would add the
// stage listeners twice.
void LessonSelectorSlider::pressDongle(double stageX)
{
    auto* stage = _clip->stage();
    if (!stage || _sliding)
        return;
    _sliding = true;
    // Keeps the dongle from jumping to the pointer. Grabbed at 125 with the dongle at 120, the
    // offset is -5, so a pointer at 200 puts the dongle at 195.
    _grabOffset = dragDongle->x() - _clip->globalToLocal({stageX, 0}).x;
    showBubble(true);
    _slideListeners.listen(*stage, platform::InputEvents::POINTER_MOVE,
                           [this](platform::Event& e) { follow(stageXOf(e)); });
    _slideListeners.listen(*stage, platform::InputEvents::POINTER_UP, [this](platform::Event&) { release(); });
}

void LessonSelectorSlider::follow(double stageX)
{
    const double x = std::clamp(_clip->globalToLocal({stageX, 0}).x + _grabOffset, 0.0, TRACK_WIDTH);
    dragDongle->setX(x);
    valueChanged();
}

// With 140 lessons, x = 200 gives position 70; the far left rounds to 0 and is raised to 1. The
// text is set after the dispatch because the listener fills lessonName during it.
void LessonSelectorSlider::valueChanged()
{
    updateSlider = static_cast<int>(std::lround(dragDongle->x() * totalLessons / TRACK_WIDTH));
    if (updateSlider == 0)
        updateSlider = 1;
    dispatch(LESSON_SLIDING);
    if (_valueTxt)
        _valueTxt->setText(lessonName);
}

void LessonSelectorSlider::release()
{
    // The release listener goes while its own send runs; the scope allows it.
    _slideListeners.clear();
    _sliding = false;
    showBubble(false);
    dispatch(STOP_DRAG);
}

// Finds the zero-based entry under the tap: x = 100 with 140 lessons gives 35, which puts the
// dongle at 103, position 36. A tap left of the track counts as entry 0.
void LessonSelectorSlider::tapTrack(double stageX)
{
    const double x = _timeline->globalToLocal({stageX, 0}).x;
    int i = static_cast<int>(x * totalLessons / TRACK_WIDTH);
    // A tap at the very end would place the dongle past its range.
    if (i >= totalLessons)
        i = totalLessons - 1;
    updateDraggerPosition(std::max(i, 0));
    dispatch(STOP_DRAG);
}

// Takes a zero-based index, hence the + 1. It sends LESSON_SLIDING through valueChanged but no
// STOP_DRAG, so placing the dongle from code doesn't ask for a turn.
void LessonSelectorSlider::updateDraggerPosition(int index)
{
    dragDongle->setX(std::lround((index + 1) * TRACK_WIDTH / std::max(totalLessons, 1)));
    dragDongle->setY(DONGLE_Y);
    valueChanged();
}

void LessonSelectorSlider::enabled()
{
    _clip->setMouseEnabled(true);
    _clip->setMouseChildren(true);
    _clip->setAlpha(1);
}

void LessonSelectorSlider::disabled()
{
    _clip->setMouseEnabled(false);
    _clip->setMouseChildren(false);
    _clip->setAlpha(0.9);
}

// Called by the owner and again by the destructor, so the second call must do nothing.
void LessonSelectorSlider::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _listeners.clear();
    _slideListeners.clear();
    _valueTxt.reset();
    _numBG.reset();
    _timeline.reset();
}

} // namespace qv
