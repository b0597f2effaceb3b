/*
 * Turns presses on the stage into the bar's play, pause and slide states, and converts between
 * scrubber positions, frames and sound times. Construction looks up the clip's named children,
 * then ties a stage press listener to the time the clip is on the stage. Players push their
 * position in through the two setSliderPosition methods, which both end in placeScrubber, and read
 * a dragged position back as a frame. A child missing from the design clip is tolerated: the code
 * that uses it checks for null.
 */
#include "components/movieplayer/PlaybackControl.h"

#include <cmath>

#include "components/movieplayer/IMainMovie.h"
#include "model/PerformanceModel.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweener.h"

namespace qv {

using platform::Clip;
using platform::Container;
using platform::DisplayEvents;
using platform::DisplayItem;

PlaybackControl::PlaybackControl(std::shared_ptr<Clip> clip, const PerformanceModel* performance)
    : playbackControls(std::move(clip)), playbackStartY(static_cast<int>(std::trunc(playbackControls->y())))
{
    _performance = performance;
    initialize();
}

PlaybackControl::~PlaybackControl()
{
    // The slide's completion callback captures this, so a running slide must not outlive the bar.
    if (_slide)
        platform::Tweener::shared().kill(_slide);
}

void PlaybackControl::initialize()
{
    initAssets();
    playbackHidden = true;
    _clipListeners.listen(*playbackControls, DisplayEvents::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() == playbackControls.get())
            playbackAdded();
    });
    _clipListeners.listen(*playbackControls, DisplayEvents::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() == playbackControls.get())
            playbackRemoved();
    });
    // The clip may already be on the stage, in which case the press listener is attached at once
    // instead of waiting for the event.
    if (playbackControls->stage())
        playbackAdded();
    if (_playBtn)
        _playBtn->setVisible(false);
    if (_pauseBtn)
        _pauseBtn->setVisible(true);
    contentPaused = false;
}

void PlaybackControl::initAssets()
{
    auto find = [this](const char* name) {
        auto child = playbackControls->childByName(name);
        // Each control takes a press as a whole.
        if (auto c = std::dynamic_pointer_cast<Container>(child))
            c->setMouseChildren(false);
        return child;
    };
    _scrubber = find("playbackScrub");
    _progressMask = playbackControls->childByName("playtrackMask");
    // The played part lies over the track; a press goes through it.
    if (_progressMask)
        _progressMask->setMouseEnabled(false);
    _playTracker = playbackControls->childByName("playTracker");
    // An empty clip stands in for a missing tracker, so the next call needs no null check.
    if (!_playTracker)
        _playTracker = std::make_shared<Clip>();
    _playTracker->setMouseEnabled(false);
    _playBtn = find("playButton");
    _pauseBtn = find("pauseButton");
    _rewindBtn = find("rewindButton");
    _showHideBtn = playbackControls->childByName("toggleArea");
    _ffBarBtn = find("ffBar");
}

// Returns when isActive is already set, so a repeated event does not register a second press
// listener.
void PlaybackControl::playbackAdded()
{
    if (isActive)
        return;
    _stageListeners.listen(*playbackControls->stage(), platform::InputEvents::POINTER_DOWN,
                        [this](platform::Event& e) { stageMouseDown(e); });
    isActive = true;
}

void PlaybackControl::playbackRemoved()
{
    _stageListeners.clear();
    isActive = false;
}

// Hit-tests the stage point itself instead of listening on each button. Play, pause and rewind
// need the bar slid out and not blocked, while the toggle area works in either case. The toggle is
// handled last, so the buttons are judged by the state the bar had when pressed.
void PlaybackControl::stageMouseDown(platform::Event& event)
{
    auto* press = dynamic_cast<platform::PointerEvent*>(&event);
    if (!press || !playbackControls->visible() || !isActive)
        return;
    platform::Point at = press->stagePoint();
    bool toggle = _showHideBtn && _showHideBtn->hitTestPoint(at, true);
    if (!playbackHidden && !isBlocked) {
        // The button is picked once, before playPause changes contentPaused, so one press flips
        // the state a single time.
        auto& shown = contentPaused ? _playBtn : _pauseBtn;
        if (shown && shown->hitTestPoint(at, true))
            playPause();
        if (_rewindBtn && _rewindBtn->hitTestPoint(at, true))
            rewind();
    }
    if (toggle)
        showHidePlayback();
}

void PlaybackControl::playPause()
{
    if (contentPaused)
        play();
    else
        pause();
}

// Sets a state rather than flipping it, so repeated calls are harmless; SolutionPlayer calls it on
// every frame while its movie plays.
void PlaybackControl::play()
{
    contentPaused = false;
    if (_pauseBtn)
        _pauseBtn->setVisible(true);
    if (_playBtn)
        _playBtn->setVisible(false);
}

void PlaybackControl::pause()
{
    contentPaused = true;
    if (_pauseBtn)
        _pauseBtn->setVisible(false);
    if (_playBtn)
        _playBtn->setVisible(true);
}

// Both targets come from playbackStartY, not from the current y, so reversing a half-finished
// slide causes no drift: with a start of 560 the bar goes to 588 and back to 560.
void PlaybackControl::showHidePlayback()
{
    double targetY;
    if (playbackHidden) {
        playbackHidden = false;
        playbackControls->gotoAndPlay(1);
        targetY = playbackStartY + SLIDE_DISTANCE;
    } else {
        playbackHidden = true;
        playbackControls->play();
        targetY = playbackStartY;
    }
    auto& tweener = platform::Tweener::shared();
    // An unfinished slide would otherwise keep writing y against the new one or against the jump
    // below.
    if (_slide)
        tweener.kill(_slide);
    _slide = 0;
    if (_performance && _performance->isLowQualityMode()) {
        playbackControls->setY(targetY);
        return;
    }
    platform::TweenOptions options;
    options.ease = platform::Ease::linear;
    options.onComplete = [this] { _slide = 0; };
    _slide = tweener.to(playbackControls, SLIDE_SECONDS, {{"y", targetY}}, options);
}

void PlaybackControl::updatePlaybar()
{
    // The width follows the scrubber in whole units: x 184.6 gives 1 + 100 = 101, and the left
    // drag bound 82.35 gives 1 - 1 = 0.
    if (_progressMask && _scrubber)
        _progressMask->setWidth(1 + std::trunc(_scrubber->x() - 84));
}

void PlaybackControl::placeScrubber(double x)
{
    if (!_scrubber || !_ffBarBtn)
        return;
    // Clamped at the left end alone; a position past the length carries the scrubber beyond the
    // right end.
    _scrubber->setX(x > _ffBarBtn->x() ? x : _ffBarBtn->x());
    updatePlaybar();
}

bool PlaybackControl::setSliderPositionBySound(double lengthMs, double positionMs)
{
    if (!_ffBarBtn)
        return false;
    // With a track at x 80 and width 240, 2500 of 10000 ms gives 80 + 60 = 140. A length of 0
    // avoids the division and yields 0, which placeScrubber raises to the track's left end.
    double target = lengthMs > 0 ? _ffBarBtn->x() + positionMs / lengthMs * _ffBarBtn->width() : 0;
    placeScrubber(target);
    return lengthMs > 0 && positionMs >= lengthMs;
}

int PlaybackControl::getCurrentFrame(const IMainMovie& movie)
{
    auto scenes = movie.scenes();
    // With several scenes the playhead counts within its scene, so the lengths of the earlier
    // scenes are added: after a scene of 100 frames, frame 10 becomes 110. If no scene has the
    // current name, the plain frame is returned.
    if (scenes.size() > 1) {
        std::string current = movie.currentScene().name;
        int before = 0;
        for (const auto& s : scenes) {
            if (s.name == current)
                return before + movie.currentFrame();
            before += s.numFrames;
        }
    }
    return movie.currentFrame();
}

bool PlaybackControl::setSliderPositionByMovie(const IMainMovie& movie)
{
    int f = getCurrentFrame(movie);
    int t = movie.totalFrames();
    if (_ffBarBtn && t > 0)
        placeScrubber(_ffBarBtn->x() + double(f) / t * _ffBarBtn->width());
    return f >= t;
}

int PlaybackControl::getMovieFrameBySliderPosition(const IMainMovie& movie) const
{
    int total = movie.totalFrames();
    double x = _scrubber ? _scrubber->x() : SCRUBBER_RECTANGLE.x;
    // Measured against the drag bounds: x 203.55 is 121.2 / 242.4, or half, which is frame 100 of
    // 200.
    double fraction = (x - SCRUBBER_RECTANGLE.x) / SCRUBBER_RECTANGLE.width;
    // The epsilon keeps the right end (324.75) on the last frame despite rounding.
    int frame = static_cast<int>(std::trunc(fraction * total + 1e-9));
    if (frame < 1)
        frame = 1;
    // Runs after the lower limit, so a movie with no frames yields 0 instead of 1.
    if (frame > total)
        frame = total;
    return frame;
}

bool PlaybackControl::visible() const { return playbackControls->visible(); }

void PlaybackControl::setVisible(bool v) { playbackControls->setVisible(v); }

void PlaybackControl::scrubberToStart()
{
    if (_scrubber && _ffBarBtn)
        _scrubber->setX(_ffBarBtn->x());
}

} // namespace qv
