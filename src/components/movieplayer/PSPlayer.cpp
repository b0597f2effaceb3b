/*
 * Shows one problem of a problem set as a stopped timeline frame and plays its audio under the
 * control of the playback bar. startAfterLoad picks the frame from the host's label and turns on
 * two listeners: a per-frame check that moves the slider with the sound, and a stage listener that
 * turns presses into play, rewind and seek. Playback goes through _playSound and _stopSound, which
 * share the channel, isSoundPlaying and isSoundCompleted with the handlers. Since _stopSound drops
 * the channel, the position to continue from must be saved in pauseSoundPosition before it is
 * called.
 */
#include "components/movieplayer/PSPlayer.h"

#include <algorithm>

#include "components/movieplayer/PlaybackControl.h"
#include "constants/QVEvents.h"
#include "constants/Tracker.h"
#include "model/PerformanceModel.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/input/InputEvents.h"
#include "platform/input/PointerEvent.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLoader.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/SFX.h"

namespace qv {

using platform::Clip;
using platform::DisplayEvents;
using platform::DisplayItem;
using platform::Event;

PSPlayer::PSPlayer()
    : imageMask(std::make_shared<platform::Shape>()), _userInputHolder(std::make_shared<platform::Container>())
{
    _progress.listen(_mainMovieLoader->info(), platform::MovieLoaderEvents::PROGRESS, [this](Event& e) {
        if (auto* v = dynamic_cast<platform::ValueEvent*>(&e))
            if (auto* p = v->valueAs<platform::MovieLoadProgress>()) {
                _psBytesLoaded = double(p->loaded);
                // An unknown total is replaced by the loaded count, so 500 bytes of an unknown
                // size read as 500 of 500 and a ratio never divides by the missing total.
                _psBytesTotal = double(p->total > 0 ? p->total : p->loaded);
            }
        dispatchName(QVEvents::EVENT_VIEW_LESSON_PROGRESS_PS_LECTURE_QUIZ);
    });
    // The mask spans y -8 to 47 and x 0 to 205; showTitleOnly lays it over the movie so that just
    // this strip stays visible.
    imageMask->drawing().beginFill(0, 0);
    imageMask->drawing().drawRect(0, -8, 205, 55);
    imageMask->drawing().endFill();
    imageMask->setMouseEnabled(false);
    addChild(imageMask);
    addChild(_userInputHolder);
    _removed.listen(*this, DisplayEvents::REMOVED_FROM_STAGE, [this](Event& e) {
        // Only the player's own removal counts, not that of something inside it. The scope is
        // emptied here, and restore uses that to know it must listen again.
        if (e.target() != this)
            return;
        _removed.clear();
        audioCheck(false);
        addButtonHandlers(false);
    });
}

PSPlayer::~PSPlayer()
{
    // The timer's callback holds a plain this, so it must not outlive the player. The end listener
    // likewise goes before the channel is stopped, so no completion reaches a half-destroyed
    // object.
    cancelRestore();
    _channelEnd.clear();
    if (problemSoundChannel)
        problemSoundChannel->stop();
}

std::string_view PSPlayer::movieLoaderCompleteEvent() const { return QVEvents::EVENT_VIEW_PS_PLAYER_LOAD_LESSON; }
std::string_view PSPlayer::errorEvent() const { return QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PROBLEMSET_QUIZ; }
std::string_view PSPlayer::soundLoadCompleteEvent() const { return QVEvents::EVENT_VIEW_LESSON_LOAD_PS_AUDIO; }
std::string_view PSPlayer::soundLoadErrorEvent() const { return QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO; }

void PSPlayer::errorHandlerSecurity(const std::string& error)
{
    BaseMoviePlayer::errorHandlerSecurity(error);
    // A failed load also counts as done, so listeners waiting for the load to finish hear an end
    // in this case too.
    dispatchName(QVEvents::EVENT_VIEW_LESSON_DONELOAD_PS_LECTURE_QUIZ);
}

// ---- The movie

void PSPlayer::startAfterLoad()
{
    // Set even when the player was hidden during loading; in that case the rest is skipped and
    // nothing is shown.
    isLoadCompleted = true;
    if (isSetHidden)
        return;
    if (auto* h = host.get())
        h->hideWatermark();
    mainMC = std::dynamic_pointer_cast<Clip>(_mainMovieLoader->content());
    if (!mainMC) {
        log("PSPlayer: the problem set is not a timeline movie");
        dispatchName(errorEvent());
        return;
    }
    // Without a host there is no label to go to, and the movie stops on the frame it is on.
    if (auto* h = host.get())
        mainMC->gotoAndStop(h->frameLabel());
    mainMC->stop();
    mainMC->setVisible(true);
    if (auto bg = mainMC->childByName("questionbg"))
        bg->setVisible(false);
    addButtonHandlers(true);
    audioCheck(true);
    if (auto puzzle = mainMC->childByName("puzzle1"))
        puzzle->setVisible(false);
    _mainMovieLoader->setVisible(true);
}

void PSPlayer::audioCheck(bool on)
{
    // Clearing first makes repeated calls harmless: at most one frame listener is left. Calling
    // with true before a movie is loaded adds none.
    _audioCheck.clear();
    if (on && mainMC)
        _audioCheck.listen(*mainMC, DisplayEvents::ENTER_FRAME, [this, raw = mainMC.get()](Event& e) {
            // Frame events of nested clips are ignored, so the handler runs for the problem set's
            // own frames. The raw pointer is only compared, never followed.
            if (e.target() == raw)
                mainMovie_enterFrameHandler();
        });
}

void PSPlayer::unloadMovie()
{
    // The pending restore and the listeners go first, so nothing fires at the movie while it is
    // taken down. The flags are reset last, which leaves the player ready for another load.
    cancelRestore();
    removeAllListeners();
    _mainMovieLoader->setVisible(false);
    stopProblemSound();
    _mainMovieLoader->unload();
    mainMC.reset();
    isSetHidden = false;
    isLoadCompleted = false;
}

void PSPlayer::hide(bool)
{
    // A restore still to come would unmask and show the bar behind the next item.
    cancelRestore();
    hideAndRemoveListeners();
    // Without a loaded movie there is no audio position to rewind, and the hide event is not sent.
    if (mainMC) {
        pressRewind();
        dispatchName(QVEvents::EVENT_VIEW_PS_PLAYER_HIDE);
    }
}

void PSPlayer::unhide()
{
    BaseMoviePlayer::unhide();
    cancelRestore();
    int delay = PerformanceModel::getInstance().isLowQualityMode() ? RESTORE_DELAY_LOW_QUALITY_MS : RESTORE_DELAY_MS;
    // The mask and the hidden bar stay until the delay has passed, longer or shorter by quality
    // mode. Zeroing the id marks the timer as spent, so a later cancel does not aim at it.
    _restoreTimer = platform::RunLoop::current().setTimeout(delay, [this] {
        _restoreTimer = 0;
        restoreFullDisplay();
    });
}

void PSPlayer::cancelRestore() { clearTimeout(_restoreTimer); }

void PSPlayer::restoreFullDisplay()
{
    _mainMovieLoader->setMask(nullptr);
    if (playback)
        playback->setVisible(true);
}

void PSPlayer::restore()
{
    BaseMoviePlayer::restore();
    // Both listeners are dropped when the player leaves the stage. Testing for empty scopes puts
    // back what is missing without replacing a listener that is still in place.
    if (mainMC && _audioCheck.empty())
        audioCheck(true);
    if (_removed.empty())
        _removed.listen(*this, DisplayEvents::REMOVED_FROM_STAGE, [this](Event& e) {
            if (e.target() != this)
                return;
            _removed.clear();
            audioCheck(false);
            addButtonHandlers(false);
        });
}

void PSPlayer::removeAllListeners()
{
    BaseMoviePlayer::removeAllListeners();
    audioCheck(false);
    dispatchName(QVEvents::EVENT_VIEW_PS_PLAYER_REMOVE_LISTENERS);
}

void PSPlayer::enableNavigation(bool on)
{
    if (!mainMC)
        return;
    // A page button that the current frame lacks is skipped. Mouse input to the button's children
    // is switched as well, because a container's children can take presses of their own.
    for (const char* name : {"pagePrev", "pageNext"})
        if (auto page = mainMC->childByName(name)) {
            page->setMouseEnabled(on);
            if (auto* c = dynamic_cast<platform::Container*>(page.get()))
                c->setMouseChildren(on);
            page->setVisible(on);
        }
}

bool PSPlayer::hasHint() const
{
    auto* h = host.get();
    if (!h)
        return false;
    // The hint is found by class name alone: prefix "a_" and number "7" give "a_hint7". Without an
    // application domain the shared class library is searched.
    std::string name = h->lessonSpecificPrefix() + "hint" + h->frameLabelNumber();
    auto& classes = QVModel::APP_DOMAIN ? *QVModel::APP_DOMAIN : platform::ClassLibrary::instance();
    bool found = classes.isDefined(name);
    Debug::msg("******* hasHint detection for " + name + " is " + (found ? "true" : "false"));
    return found;
}

void PSPlayer::checkForHints()
{
    if (Tracker::showHintAnim && hasHint())
        dispatchName(QVEvents::EVENT_VIEW_PS_PLAYER_SHOW_HINT);
    // Clearing the callback limits the hint check to one run per loaded sound; loadSound sets it
    // again.
    _funcAfterSoundEnds = nullptr;
}

// Turning this off does not bring back the full problem: it removes the mask and then leaves the
// whole player hidden, with the bar's own visibility set for the next showing.
void PSPlayer::showTitleOnly(bool on)
{
    cancelRestore();
    if (on) {
        platform::Container::setVisible(true);
        _mainMovieLoader->setMask(imageMask);
        if (playback)
            playback->setVisible(false);
        if (auto* h = host.get())
            h->hideWatermark();
    } else {
        platform::Container::setVisible(false);
        _mainMovieLoader->setMask(nullptr);
        if (playback)
            playback->setVisible(true);
    }
}

void PSPlayer::showWatermark(const std::string& status)
{
    // Only "C" gives the true watermark; any other status, an empty one included, gives the false
    // one.
    if (auto* h = host.get())
        h->setWatermark(status == "C");
}

// Turning the mode on saves watermark, mask and bar visibility, and turning it off puts them back.
// The calls must alternate, because a second "on" would save the already hidden state over the
// real one.
void PSPlayer::setToScratchpadMode(bool on)
{
    auto* h = host.get();
    if (mainMC && h)
        if (auto own = mainMC->childByName(h->lessonSpecificPrefix() + "user" + h->frameLabelNumber()))
            own->setVisible(!on);
    if (on) {
        // 1 and 0 stand for the true and false watermark and any other value for none, so 2
        // without a host restores to hidden.
        previousWatermark = h ? h->visibleWatermark() : 2;
        _previousMask = _mainMovieLoader->mask();
        previousPlayback = playback && playback->visible();
        if (playback)
            playback->setVisible(false);
        if (h)
            h->hideWatermark();
        _mainMovieLoader->setMask(nullptr);
    } else {
        if (h) {
            if (previousWatermark == 1)
                h->setWatermark(true);
            else if (previousWatermark == 0)
                h->setWatermark(false);
            else
                h->hideWatermark();
        }
        _mainMovieLoader->setMask(_previousMask);
        if (playback)
            playback->setVisible(previousPlayback);
    }
}

// ---- The audio

void PSPlayer::loadSound(const std::string& path)
{
    // The end listener goes before the old channel is stopped, so the old sound cannot report its
    // end while the new one is being set up.
    _channelEnd.clear();
    if (problemSoundChannel)
        problemSoundChannel->stop();
    addOrRemoveSoundListeners(false);
    if (problemSound)
        problemSound->close();
    _isHintSound = false;
    _pausedOnLoad = false;
    // Set anew for each sound, since checkForHints clears it after running.
    _funcAfterSoundEnds = [this] { checkForHints(); };
    if (!platform::SoundSystem::currentOrNull()) {
        log("error sound source:no sound system");
        dispatchName(soundLoadErrorEvent());
        return;
    }
    problemSound = std::make_shared<platform::Sound>();
    addOrRemoveSoundListeners(true);
    log("loading SOUND source:" + path);
    std::optional<std::string> native;
    try {
        native = platform::Storage::instance().nativePath(platform::Storage::Folder::Storage, path);
    } catch (const std::exception& e) {
        // A thrown lookup error is logged and leaves the path empty, so it joins the not-found
        // case below and sends the same error event.
        log(std::string("error sound source:") + e.what());
    }
    if (!native) {
        log("error sound source:" + path + " is not in the storage folder");
        dispatchName(soundLoadErrorEvent());
        return;
    }
    problemSound->load(*native);
}

bool PSPlayer::checkSound() const { return problemSound && problemSound->isLoaded() && problemSound->bytesLoaded() > 0; }

double PSPlayer::channelPosition() const { return problemSoundChannel ? problemSoundChannel->position() : 0; }

void PSPlayer::_playSound(double position)
{
    // Does nothing while a sound plays, so a caller that wants to seek must call _stopSound first.
    if (isSoundPlaying)
        return;
    _stopSound();
    if (!checkSound())
        return;
    isSoundCompleted = false;
    problemSoundChannel = problemSound->play(position);
    // A sound that yields no channel is treated as finished: the end event still goes out, and
    // whoever waits for the audio is not left hanging.
    if (!problemSoundChannel) {
        sendLog("PSPlayer:_playSound [detected]", "problemSoundChannel not defined");
        eventSoundPlaybackComplete();
        return;
    }
    _channelEnd.listen(*problemSoundChannel, platform::MediaEvents::SOUND_COMPLETE,
                    [this](Event&) { eventSoundPlaybackComplete(); });
    isSoundPlaying = true;
    if (playback)
        playback->play();
    else
        sendLog("PSPlayer:_playSound [detected]", "playback not defined");
}

// Reads no position before dropping the channel; afterwards channelPosition gives 0. The bar is
// paused only if a sound is loaded, and all also silences the sound effects.
void PSPlayer::_stopSound(bool all)
{
    _channelEnd.clear();
    if (problemSoundChannel)
        problemSoundChannel->stop();
    problemSoundChannel.reset();
    isSoundPlaying = false;
    if (checkSound()) {
        if (playback)
            playback->pause();
        else
            sendLog("PSPlayer:_stopSound [detected]", "playback not defined");
    }
    if (all)
        SFX::stopAllSounds();
}

void PSPlayer::eventSoundPlaybackComplete()
{
    isSoundCompleted = true;
    isSoundPlaying = false;
    dispatchName(QVEvents::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO);
    if (playback)
        playback->pause();
}

void PSPlayer::mainMovie_enterFrameHandler()
{
    // During a drag the pointer owns the slider, so the sound must not move it.
    if (!problemSoundChannel || isDragging || !playback || !problemSound)
        return;
    double position = problemSoundChannel->position();
    // The isSoundPlaying test lets the end step run once, as the slider may report the end again
    // on later frames. Zeroing the saved position makes the next press start from the beginning.
    if (playback->setSliderPositionBySound(problemSound->length(), position) && isSoundPlaying) {
        isSoundPlaying = false;
        playback->pause();
        pauseSoundPosition = 0;
        // The callback is copied before the call because checkForHints clears the member while it
        // is running.
        if (auto after = _funcAfterSoundEnds)
            after();
    }
}

void PSPlayer::pauseIfSoundPlaying()
{
    if (!isSoundPlaying)
        return;
    // Must come before _stopSound, which drops the channel the position is read from.
    pauseSoundPosition = channelPosition();
    _stopSound();
}

void PSPlayer::rewind()
{
    _stopSound();
    if (checkSound()) {
        // Starting and stopping at once clears isSoundCompleted through _playSound, so a finished
        // sound counts as unfinished again, yet stays still.
        _playSound();
        _stopSound();
    }
    pauseSoundPosition = 0;
    if (playback)
        playback->setSliderPositionBySound(problemSound ? problemSound->length() : 0, 0);
}

void PSPlayer::stopSound()
{
    if (problemSoundChannel)
        _stopSound(true);
}

void PSPlayer::stopAndRewind()
{
    if (mainMC)
        rewind();
}

void PSPlayer::pause()
{
    if (isSoundPlaying)
        pressPlay();
}

void PSPlayer::resume()
{
    // Continues only a sound that was stopped part-way: one that has finished, or was rewound to
    // 0, waits for a press.
    if (!isSoundPlaying && !isSoundCompleted && pauseSoundPosition > 0)
        pressPlay();
}

// ---- Bar presses, heard on the stage

void PSPlayer::addButtonHandlers(bool on)
{
    if (on) {
        // Without a stage isActive stays false, so a later call can still add the listener; once
        // active, further calls add no second one.
        if (!isActive && stage()) {
            _stagePress.listen(*stage(), platform::InputEvents::POINTER_DOWN,
                            [this](Event& e) { stage_mouseDownHandler(e); });
            isActive = true;
        }
        return;
    }
    _stagePress.clear();
    isActive = false;
}

void PSPlayer::stage_mouseDownHandler(Event& event)
{
    auto* press = dynamic_cast<platform::PointerEvent*>(&event);
    if (!press || !playback || playback->isHidden())
        return;
    // A press passes in two steps. Its target must lie in a bar control or in the host's input
    // panel, and then the stage point decides which control was meant, so a press on a panel lying
    // over the bar still reaches the button beneath it.
    auto* target = dynamic_cast<DisplayItem*>(event.target());
    auto within = [target](const std::shared_ptr<DisplayItem>& item) {
        auto* c = dynamic_cast<platform::Container*>(item.get());
        return item && target && (item.get() == target || (c && c->contains(target)));
    };
    bool onControl = within(playback->scrubber()) || within(playback->ffBarBtn()) || within(playback->rewindBtn()) ||
                     within(playback->playBtn()) || within(playback->pauseBtn());
    bool inPanel = false;
    if (auto* h = host.get())
        if (auto* panel = h->problemInputPanel())
            if (auto* c = dynamic_cast<platform::Container*>(panel))
                inPanel = target && c->contains(target);
    if (!onControl && !inPanel)
        return;
    platform::Point at = press->stagePoint();
    auto hit = [&](const std::shared_ptr<DisplayItem>& item) { return item && item->hitTestPoint(at, true); };
    bool scrubberHit = hit(playback->scrubber());
    bool trackHit = hit(playback->ffBarBtn());
    // Tested before any handler runs, because a play press changes which of the two buttons is the
    // current one.
    bool playHit = hit(playback->paused() ? playback->playBtn() : playback->pauseBtn());
    bool rewindHit = hit(playback->rewindBtn());
    if (scrubberHit)
        ffBtn_mouseDownHandler(event);
    // The scrubber can lie over the track; where both are hit, the drag wins and no seek happens.
    if (trackHit && !scrubberHit)
        ffBarBtn_mouseDownHandler(event);
    if (playHit)
        playBtn_clickHandler(event);
    if (rewindHit)
        rewindBtn_clickHandler(event);
}

void PSPlayer::playBtn_clickHandler(Event&)
{
    if (!isSoundPlaying || isSoundCompleted) {
        // A finished sound starts over from 0; a paused one goes on from the saved position.
        if (isSoundCompleted)
            pauseSoundPosition = 0;
        _playSound(pauseSoundPosition);
    } else {
        pauseSoundPosition = channelPosition();
        _stopSound();
    }
    removePopup();
}

void PSPlayer::rewindBtn_clickHandler(Event&)
{
    rewind();
    removePopup();
}

void PSPlayer::ffBarBtn_mouseDownHandler(Event& event)
{
    _stopSound();
    auto* press = dynamic_cast<platform::PointerEvent*>(&event);
    if (!press || !playback || !problemSound)
        return;
    auto& track = playback->ffBarBtn();
    double local = track->globalToLocal(press->stagePoint()).x;
    // The local x is scaled to match the track's width: at x 50, scale 2 and width 200 the
    // fraction is 0.5, which puts a 60000 ms sound at 30000. Presses outside are clamped, and a
    // track without width seeks to 0.
    double fraction = track->width() > 0 ? std::clamp(local * track->scaleX() / track->width(), 0.0, 1.0) : 0;
    double length = problemSound->length();
    pauseSoundPosition = fraction * length;
    // A press at the very end starts a little earlier, so there is still sound left to play.
    if (pauseSoundPosition == length)
        pauseSoundPosition -= END_MARGIN_MS;
    _playSound(pauseSoundPosition);
}

void PSPlayer::ffBtn_mouseDownHandler(Event& event)
{
    // Stopping first keeps the sound silent during the drag; the release starts it again from the
    // new place.
    _stopSound();
    BaseMoviePlayer::ffBtn_mouseDownHandler(event);
}

void PSPlayer::stage_mouseUpHandler(Event& event)
{
    BaseMoviePlayer::stage_mouseUpHandler(event);
    if (!playback || !problemSound)
        return;
    // The scrubber's travel maps onto the sound: in a rectangle starting at x 10 and 200 wide, x
    // 60 gives 0.25, or 10000 of a 40000 ms sound.
    double fraction = std::clamp((playback->scrubber()->x() - PlaybackControl::SCRUBBER_RECTANGLE.x) /
                                     PlaybackControl::SCRUBBER_RECTANGLE.width,
                                 0.0, 1.0);
    pauseSoundPosition = fraction * problemSound->length();
    // Plays after each release, even if the sound was paused when the drag began.
    _playSound(pauseSoundPosition);
}

} // namespace qv
