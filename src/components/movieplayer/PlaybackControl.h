#pragma once

#include <memory>

#include "platform/events/ListenerScope.h"
#include "platform/display/Geometry.h"

namespace qv::platform {
class Clip;
class DisplayItem;
class Event;
} // namespace qv::platform

namespace qv {

class IMainMovie;
class PerformanceModel;

// The lesson screen's one playback bar over its design clip. It keeps only its
// own look (play or pause showing, scrubber and progress mask, slid in or
// out) and the arithmetic between track positions, frames and sound
// positions; what a press does to the content is the current player's.
class PlaybackControl {
public:
    // The scrubber's drag bounds in the bar clip's space.
    static constexpr platform::Rect SCRUBBER_RECTANGLE{82.35, 14, 242.4, 0};
    static constexpr double SLIDE_DISTANCE = 28;
    static constexpr double SLIDE_SECONDS = 0.5;

    // performance: in low-quality mode the bar jumps instead of sliding;
    // none: it always slides.
    explicit PlaybackControl(std::shared_ptr<platform::Clip> playbackControls,
                             const PerformanceModel* performance = nullptr);
    ~PlaybackControl();
    PlaybackControl(const PlaybackControl&) = delete;
    PlaybackControl& operator=(const PlaybackControl&) = delete;

    void enable(bool on) { isActive = on; }
    void block(bool on) { isBlocked = on; }
    bool blocked() const { return isBlocked; }
    bool active() const { return isActive; }

    void playPause();
    void play();
    void pause();
    bool paused() const { return contentPaused; }
    bool isHidden() const { return playbackHidden; }
    void showHidePlayback();

    // Scrubber to the sound's position; true when the position reached its
    // length (a sound of length 0 never ends).
    bool setSliderPositionBySound(double lengthMs, double positionMs);
    // Scrubber to the playhead; true on the movie's last frame.
    bool setSliderPositionByMovie(const IMainMovie& movie);
    // The movie-wide frame of the playhead.
    static int getCurrentFrame(const IMainMovie& movie);
    // The frame under the scrubber, 1 .. totalFrames.
    int getMovieFrameBySliderPosition(const IMainMovie& movie) const;

    bool visible() const;
    void setVisible(bool v);

    // The scrubber to the track's left end, the progress mask left as it is.
    void scrubberToStart();

    platform::Clip& clip() const { return *playbackControls; }
    const std::shared_ptr<platform::DisplayItem>& playBtn() const { return _playBtn; }
    const std::shared_ptr<platform::DisplayItem>& pauseBtn() const { return _pauseBtn; }
    const std::shared_ptr<platform::DisplayItem>& rewindBtn() const { return _rewindBtn; }
    const std::shared_ptr<platform::DisplayItem>& scrubber() const { return _scrubber; }
    const std::shared_ptr<platform::DisplayItem>& progressMask() const { return _progressMask; }
    const std::shared_ptr<platform::DisplayItem>& ffBarBtn() const { return _ffBarBtn; }
    const std::shared_ptr<platform::DisplayItem>& showHideBtn() const { return _showHideBtn; }

protected:
    void initialize();
    void initAssets();
    void playbackAdded();
    void playbackRemoved();
    void stageMouseDown(platform::Event& event);
    void rewind() { pause(); }
    void updatePlaybar();

private:
    const PerformanceModel* _performance = nullptr;
    void placeScrubber(double x);

    std::shared_ptr<platform::Clip> playbackControls;
    int playbackStartY = 0;
    std::shared_ptr<platform::DisplayItem> _playBtn, _pauseBtn, _rewindBtn, _scrubber, _progressMask, _playTracker,
        _ffBarBtn, _showHideBtn;
    bool contentPaused = false;
    bool playbackHidden = true;
    bool isActive = false;
    bool isBlocked = false;
    uint64_t _slide = 0;
    platform::ListenerScope _clipListeners;
    platform::ListenerScope _stageListeners;
};

} // namespace qv
