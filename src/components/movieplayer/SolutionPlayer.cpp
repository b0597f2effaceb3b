/*
 * Puts a loaded solution behind the playback bar and keeps the two in step. The completion handler
 * wraps the content and attaches listeners; from then on, frame events move the scrubber, detect
 * the end and mirror the playing state onto the bar. During a drag the direction reverses and the
 * scrubber sets the movie's frame. Unloading drops the listeners before the movie and resets the
 * state for the next load.
 */
#include "components/movieplayer/SolutionPlayer.h"

#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/TimeLineMovie.h"
#include "constants/QVEvents.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/movie/MovieLoader.h"

namespace qv {

using platform::Clip;
using platform::DisplayEvents;
using platform::Event;

SolutionPlayer::SolutionPlayer() = default;

SolutionPlayer::~SolutionPlayer() = default;

std::string_view SolutionPlayer::errorEvent() const { return QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_SOLUTION; }

void SolutionPlayer::mainMovieLoader_completeHandler()
{
    // Content that is not a clip is reported through errorEvent, and nothing below is set up.
    auto root = std::dynamic_pointer_cast<Clip>(_mainMovieLoader->content());
    if (!root) {
        log("error mainMovieLoader_completeHandler, the solution is not a timeline movie");
        dispatchName(errorEvent());
        return;
    }
    // Listeners from an earlier load go first, so they cannot act on the new movie or fire twice.
    _enterFrame.clear();
    _exitFrame.clear();
    _constructed.clear();
    _barMirror.clear();
    setMainMovie(TimeLineMovie::wrap(root));
    _mainMovieLoader->setVisible(true);
    hideBackground();
    addButtonHandlers(true);
    // Frame events of clips inside the movie are filtered out by target. The raw pointer serves
    // for comparison and does not keep the root alive.
    _enterFrame.listen(*root, DisplayEvents::ENTER_FRAME, [this, raw = root.get()](Event& e) {
        if (e.target() == raw)
            mainMovie_enterFrameHandler();
    });
    _exitFrame.listen(*root, DisplayEvents::EXIT_FRAME, [this](Event&) {
        // Once: the movie plays on from where it stands.
        _exitFrame.clear();
        if (_mainMovie)
            _mainMovie->play();
    });
    listenPlaying();
}

void SolutionPlayer::listenPlaying()
{
    // The bar's look is taken from the movie on each frame, so it stays right however the movie
    // was started or stopped.
    _barMirror.listen(*this, DisplayEvents::ENTER_FRAME, [this](Event& e) {
        if (e.target() != this || !playback)
            return;
        if (_mainMovie && _mainMovie->isPlaying())
            playback->play();
        else
            playback->pause();
    });
}

void SolutionPlayer::mainMovie_enterFrameHandler()
{
    // While dragging, the scrubber leads; moving it from the playhead here would pull it away from
    // the pointer.
    if (isDragging || !_mainMovie)
        return;
    int f = _mainMovie->currentFrame();
    if (f > 1 && playback) {
        if (playback->setSliderPositionByMovie(*_mainMovie)) {
            _mainMovie->stop();
            // Falls back to false once the playhead leaves the last frame, whereas
            // showEndSolutionPopup stays off until unloadMovie, so replaying the end does not send
            // the event again.
            solutionComplete = true;
            if (showEndSolutionPopup) {
                showEndSolutionPopup = false;
                dispatchName(QVEvents::EVENT_VIEW_SPLAYER_FINISHED_PLAYING);
            }
        } else {
            solutionComplete = false;
        }
    }
    // Near the start of a scene other than the first, waits for the frame to be constructed and
    // then hides the background. The empty check prevents a second listener while one is waiting.
    if (f < 4 && _constructed.empty()) {
        auto scenes = _mainMovie->scenes();
        if (!scenes.empty() && _mainMovie->currentScene().name != scenes.front().name)
            _constructed.listen(_mainMovie->root(), DisplayEvents::FRAME_CONSTRUCTED,
                             [this](Event&) { frameConstructedHandler(); });
    }
}

void SolutionPlayer::frameConstructedHandler()
{
    _constructed.clear();
    hideBackground();
}

void SolutionPlayer::removeAllListeners()
{
    BaseMoviePlayer::removeAllListeners();
    _enterFrame.clear();
    _exitFrame.clear();
    _constructed.clear();
    _barMirror.clear();
}

// Listeners are removed before the content, so no frame handler runs on an unloaded movie. With
// _mainMovie null, the stop, rewind and drag methods here do nothing.
void SolutionPlayer::unloadMovie()
{
    removeAllListeners();
    _mainMovieLoader->unload();
    _mainMovieLoader->setVisible(false);
    _mainMovie.reset();
    isSetHidden = false;
    isDragging = false;
    showEndSolutionPopup = true;
    solutionComplete = false;
}

void SolutionPlayer::stopSound()
{
    if (_mainMovie)
        _mainMovie->stop();
}

void SolutionPlayer::stopAndRewind()
{
    if (_mainMovie)
        pressRewind();
}

void SolutionPlayer::pause() { pauseMovie(solutionComplete); }

void SolutionPlayer::resume() { resumeMovie(solutionComplete); }

bool SolutionPlayer::soundPlaying() const { return moviePlaying(); }

void SolutionPlayer::setPlayerVisible(bool visible)
{
    BaseMoviePlayer::setPlayerVisible(visible);
    if (visible && playback)
        playback->setVisible(true);
}

void SolutionPlayer::ffBtn_mouseDownHandler(Event& event)
{
    // Stopped before the base handles the press, so the playhead does not advance under the drag.
    if (_mainMovie)
        _mainMovie->stop();
    BaseMoviePlayer::ffBtn_mouseDownHandler(event);
}

void SolutionPlayer::ffBtn_mouseMoveHandler(Event&)
{
    if (!isDragging || !_mainMovie || !playback)
        return;
    gotoFrameAndPlayStop(playback->getMovieFrameBySliderPosition(*_mainMovie), true);
}

void SolutionPlayer::stage_mouseUpHandler(Event& event)
{
    // Playing continues from the frame the last drag move left.
    if (_mainMovie)
        _mainMovie->play();
    BaseMoviePlayer::stage_mouseUpHandler(event);
}

} // namespace qv
