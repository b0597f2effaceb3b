/*
 * Turns one MovieLoader's outcomes into bubbling events named by the subclass, and presses on the
 * shared bar into stops, plays and seeks of the content movie. The loader lives as long as the
 * player, but _mainMovie stays null until a subclass sets it, and the movie code here returns
 * quietly until then. Seeks and rewinds go through gotoFrameAndPlayStop, which looks up the scene
 * for a movie-wide frame. Listeners sit in separate scopes by source, so bar, drag and sound
 * handlers can be dropped without touching those on the loader.
 */
#include "components/movieplayer/BaseMoviePlayer.h"

#include <chrono>
#include <stdexcept>

#include "components/movieplayer/PlaybackControl.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/input/InputRouter.h"
#include "platform/input/PointerEvent.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/movie/MovieLoader.h"
#include "testing/Debug.h"
#include "testing/IServerLog.h"

namespace qv {

using platform::DisplayItem;
using platform::Event;
using platform::InputEvents;
using platform::MovieLoader;
using platform::MovieLoaderEvents;

namespace {
// Gives the text a ValueEvent carries, or an empty string for another event type or a payload that
// is not a string. The result is only logged, so an empty reason changes nothing else.
std::string errorText(Event& e)
{
    if (auto* v = dynamic_cast<platform::ValueEvent*>(&e))
        if (auto* text = v->valueAs<std::string>())
            return *text;
    return {};
}
} // namespace

BaseMoviePlayer::BaseMoviePlayer() : _mainMovieLoader(std::make_shared<MovieLoader>(nullptr, QVModel::APP_DOMAIN))
{
    auto& info = _mainMovieLoader->info();
    _loaderHandlers.listen(info, MovieLoaderEvents::INIT, [](Event&) { log(">>>>mainMovieLoader_initHandler"); });
    _loaderHandlers.listen(info, MovieLoaderEvents::COMPLETE, [this](Event&) { mainMovieLoader_completeHandler(); });
    _loaderHandlers.listen(info, MovieLoaderEvents::IO_ERROR, [this](Event& e) {
        // The loader's event ends here; listeners further up hear the player's own errorEvent()
        // instead.
        e.stopPropagation();
        eventLoadError(errorText(e));
    });
    // A refusal is our counterpart of a security error: the file is not
    // something the loader may show.
    _loaderHandlers.listen(info, MovieLoaderEvents::LOAD_REFUSED, [this](Event& e) {
        e.stopPropagation();
        errorHandlerSecurity(errorText(e));
    });
    addChild(_mainMovieLoader);
}

BaseMoviePlayer::~BaseMoviePlayer() = default;

// With the clock at 1700000000000 ms, "a/b.swf" becomes "a/b.swf?cbrk=1700000000000". The address
// differs from one millisecond to the next, so a cache keyed by address finds no earlier copy.
std::string BaseMoviePlayer::getLocalSource(const std::string& path)
{
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return path + "?cbrk=" + std::to_string(ms);
}

void BaseMoviePlayer::log(const std::string& text) { Debug::msg(text, true); }

void BaseMoviePlayer::sendLog(const std::string& category, const std::string& message)
{
    // The server log answers through the model while one runs.
    if (auto* log = Debug::serverLog().peek())
        log->sendLog(category, message);
    else
        Debug::msg(category + " " + message);
}

void BaseMoviePlayer::dispatchName(std::string_view name) { dispatch(std::string(name), true); }

void BaseMoviePlayer::loadMovie(const std::string& source)
{
    std::string address = getLocalSource(source);
    log("loading source:" + address);
    // The test is on source because address is never empty: an empty source still gets the query
    // appended.
    if (source.empty() || !_mainMovieLoader->load(address)) {
        log("error loading source:the location is empty");
        // A refusal at once would otherwise leave the lesson waiting with
        // nothing shown; the controller's repair runs on the error event.
        dispatchName(errorEvent());
    }
}

void BaseMoviePlayer::loadSound(const std::string&) { throw std::logic_error("Override in subclass"); }

void BaseMoviePlayer::hide(bool rewind)
{
    hideAndRemoveListeners();
    mainMovieReset(rewind);
}

void BaseMoviePlayer::hideAndRemoveListeners()
{
    // The qualified call runs the container's own version and bypasses a subclass's override.
    platform::Container::setVisible(false);
    isSetHidden = true;
    if (playback)
        playback->scrubberToStart();
    removeAllListeners();
    // In hide() this hook runs before mainMovieReset, so a subclass still finds the playhead where
    // the user left it.
    onHidden();
}

// Rewinding goes through gotoFrameAndPlayStop so that a jump back into another scene hides that
// scene's background too. Without rewind the movie halts on its current frame.
void BaseMoviePlayer::mainMovieReset(bool rewind)
{
    if (!_mainMovie)
        return;
    if (rewind)
        gotoFrameAndPlayStop(1, true);
    else
        _mainMovie->stop();
}

// Runs the completion handler again when a movie is already there, so an override of that handler
// must cope with more than one call per load. The bar's buttons stay unwired until enable(true) or
// restore().
void BaseMoviePlayer::unhide()
{
    platform::Container::setVisible(true);
    isSetHidden = false;
    if (unhideCompleteCondition())
        mainMovieLoader_completeHandler();
}

void BaseMoviePlayer::setVisible(bool, bool) { platform::Container::setVisible(true); }

// The bar is kept as a plain pointer and not owned, so it must outlive its use here. While the
// player is hidden nothing is wired yet; restore() or enable(true) does it later.
void BaseMoviePlayer::initControls(PlaybackControl* bar)
{
    playback = bar;
    if (visible())
        addButtonHandlers(true);
}

// A child named "questionbg" wins. Failing that, the bottom child counts as background only at
// exactly 500 by 450, so other artwork lying at the bottom stays visible.
void BaseMoviePlayer::hideBackground()
{
    if (!_mainMovie)
        return;
    if (auto bg = _mainMovie->getChildByName("questionbg")) {
        bg->setVisible(false);
        return;
    }
    if (_mainMovie->numChildren() < 1)
        return;
    auto bottom = _mainMovie->getChildAt(0);
    if (bottom && bottom->width() == 500 && bottom->height() == 450)
        bottom->setVisible(false);
}

void BaseMoviePlayer::mainMovieLoader_completeHandler()
{
    log("mainMovieLoader_completeHandler");
    dispatchName(movieLoaderCompleteEvent());
}

void BaseMoviePlayer::errorHandlerSecurity(const std::string& error)
{
    log("security error event" + error);
    dispatchName(errorEvent());
}

void BaseMoviePlayer::eventLoadError(const std::string& error)
{
    log(">>>>mainMovieLoader_eventLoadError " + error);
    dispatchName(errorEvent());
}

void BaseMoviePlayer::addButtonHandlers(bool on)
{
    // Clearing first means repeated calls never leave one press handled twice, and a changed bar
    // loses its old handlers.
    _buttonHandlers.clear();
    if (!on || !playback)
        return;
    // Calling through a member pointer still dispatches virtually, so overridden handlers run.
    // Controls the bar lacks are skipped.
    auto wire = [this](const std::shared_ptr<DisplayItem>& control, void (BaseMoviePlayer::*handler)(Event&)) {
        if (control)
            _buttonHandlers.listen(*control, InputEvents::POINTER_DOWN,
                                   [this, handler](Event& e) { (this->*handler)(e); });
    };
    wire(playback->playBtn(), &BaseMoviePlayer::playBtn_clickHandler);
    // Play and pause share one handler, which decides by whether the movie is playing, not by
    // which button was pressed.
    wire(playback->pauseBtn(), &BaseMoviePlayer::playBtn_clickHandler);
    wire(playback->rewindBtn(), &BaseMoviePlayer::rewindBtn_clickHandler);
    wire(playback->scrubber(), &BaseMoviePlayer::ffBtn_mouseDownHandler);
    wire(playback->ffBarBtn(), &BaseMoviePlayer::ffBarBtn_mouseDownHandler);
}

// Adds up scene lengths until the sum reaches the frame. With scenes of 10 and 20 frames, frame 10
// is in the first and 11 in the second; 31 lies past both and falls back to the first scene's
// name.
std::string BaseMoviePlayer::getScene(int frame) const
{
    if (!_mainMovie)
        return {};
    auto scenes = _mainMovie->scenes();
    int total = 0;
    for (const auto& s : scenes) {
        total += s.numFrames;
        if (frame <= total)
            return s.name;
    }
    return scenes.empty() ? std::string() : scenes.front().name;
}

int BaseMoviePlayer::movieWideFrame() const
{
    return _mainMovie ? PlaybackControl::getCurrentFrame(*_mainMovie) : 0;
}

void BaseMoviePlayer::gotoFrameAndPlayStop(int frame, bool stop)
{
    if (!_mainMovie)
        return;
    std::string scene = getScene(frame);
    // Compared before the jump, since the jump itself changes the current scene. A newly entered
    // scene can bring its own background, hence the hideBackground() afterwards.
    bool changed = scene != _mainMovie->currentScene().name;
    if (stop)
        _mainMovie->goToFrameAndStop(frame, scene);
    else
        _mainMovie->goToFrameAndPlay(frame, scene);
    if (changed)
        hideBackground();
}

// Returns a frame, not a percentage. localX is unscaled while width() is on the parent's scale, so
// scaleX brings them together: localX 50 at scale 2 on a width of 200 is 0.5, which is frame 50 of
// 100. With the default margin the right end of that bar gives 99.
int BaseMoviePlayer::progressBarPercent(const DisplayItem* bar, const IMainMovie* movie, double localX, int margin)
{
    if (!bar || !movie || bar->width() <= 0)
        return 0;
    double fraction = localX * bar->scaleX() / bar->width();
    int total = movie->totalFrames();
    int frame = static_cast<int>(fraction * total);
    if (frame < 1)
        frame = 1;
    if (frame > total - margin)
        frame = total - margin;
    return frame;
}

void BaseMoviePlayer::ffBarBtn_mouseDownHandler(Event& event)
{
    auto* press = dynamic_cast<platform::PointerEvent*>(&event);
    if (!press || !_mainMovie || !playback)
        return;
    auto& bar = playback->ffBarBtn();
    platform::Point local = bar->globalToLocal(press->stagePoint());
    // stop keeps its default of false, so the movie plays on from the pressed frame even if it was
    // paused.
    gotoFrameAndPlayStop(progressBarPercent(bar.get(), _mainMovie.get(), local.x));
}

void BaseMoviePlayer::ffBtn_mouseDownHandler(Event&)
{
    if (!playback || !stage())
        return;
    // addButtonHandlers wires this handler only to an existing scrubber, and the dereference
    // relies on that.
    auto& scrubber = *playback->scrubber();
    if (auto* input = platform::InputRouter::forStage(stage()))
        input->startDrag(scrubber, false, PlaybackControl::SCRUBBER_RECTANGLE);
    _dragHandlers.clear();
    // Moves and the release are heard on the stage because the pointer can leave the scrubber
    // while it is held.
    _dragHandlers.listen(*stage(), InputEvents::POINTER_MOVE, [this](Event& e) { ffBtn_mouseMoveHandler(e); }, true);
    _dragHandlers.listen(*stage(), InputEvents::POINTER_UP, [this](Event& e) { stage_mouseUpHandler(e); }, true);
    isDragging = true;
    removePopup();
}

void BaseMoviePlayer::stage_mouseUpHandler(Event& event)
{
    // The release ends the drag here and reaches no item.
    event.stopPropagation();
    // The stage may be gone by now; the listeners and the flag are reset either way, so no drag
    // stays open.
    if (stage())
        if (auto* input = platform::InputRouter::forStage(stage()))
            input->stopDrag();
    _dragHandlers.clear();
    isDragging = false;
}

void BaseMoviePlayer::playBtn_clickHandler(Event&)
{
    if (_mainMovie) {
        if (_mainMovie->isPlaying())
            _mainMovie->stop();
        else
            playMovie();
    } else {
        sendLog("BaseMoviePlayer:playBtn_clickHandler [detected]", "_mainMovie not defined");
    }
    removePopup();
}

void BaseMoviePlayer::rewindBtn_clickHandler(Event&)
{
    if (!_mainMovie)
        return;
    _mainMovie->stop();
    gotoFrameAndPlayStop(1, true);
    removePopup();
    // The slider reads its place from the movie, so it is set only after the movie is back on
    // frame 1.
    if (playback)
        playback->setSliderPositionByMovie(*_mainMovie);
}

void BaseMoviePlayer::playMovie()
{
    if (_mainMovie)
        _mainMovie->play();
}

void BaseMoviePlayer::addOrRemoveSoundListeners(bool add)
{
    // Drops listeners on an earlier sound as well, so call this again after replacing
    // problemSound.
    _soundHandlers.clear();
    if (!add || !problemSound)
        return;
    _soundHandlers.listen(*problemSound, platform::MediaEvents::SOUND_LOADED,
                          [this](Event&) { eventSoundLoadComplete(); });
    _soundHandlers.listen(*problemSound, platform::MediaEvents::SOUND_FAILED,
                          [this](Event&) { eventSoundLoadError(); });
}

void BaseMoviePlayer::eventSoundLoadComplete() { dispatchName(soundLoadCompleteEvent()); }

void BaseMoviePlayer::eventSoundLoadError() { dispatchName(soundLoadErrorEvent()); }

void BaseMoviePlayer::removePopup()
{
    if (auto* p = popups.get())
        p->removePopup();
}

// Calls the handler directly, so it works with no bar or with the buttons unwired. The made-up
// event carries no pointer position.
void BaseMoviePlayer::pressPlay()
{
    Event e(InputEvents::POINTER_DOWN, false, false);
    playBtn_clickHandler(e);
}

void BaseMoviePlayer::pressRewind()
{
    Event e(InputEvents::POINTER_DOWN, false, false);
    rewindBtn_clickHandler(e);
}

// The play handler toggles, so the check for a playing movie is what makes this call only ever
// pause.
void BaseMoviePlayer::pauseMovie(bool finished)
{
    if (finished || !moviePlaying())
        return;
    pressPlay();
}

// A movie on frame 1 counts as not started and is left alone, as is one already playing, which the
// toggle would stop.
void BaseMoviePlayer::resumeMovie(bool finished)
{
    if (finished || !_mainMovie || _mainMovie->currentFrame() == 1 || _mainMovie->isPlaying())
        return;
    pressPlay();
}

bool BaseMoviePlayer::moviePlaying() const { return _mainMovie && _mainMovie->isPlaying(); }

// Zero means no timer. The id is zeroed even without a run loop, so a second call does nothing.
void BaseMoviePlayer::clearTimeout(int& timer)
{
    if (timer) {
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(timer);
        timer = 0;
    }
}

} // namespace qv
