/*
 * Plays a lecture movie and watches its frame labels: a label not yet met stops the movie and
 * opens either a question clip or the tutorial, and resumePlayback sets it going again. startUsing
 * wires the listeners once a movie has loaded. The enter-frame listener does the watching, so it
 * is taken off while a question is open and must be put back by whatever path resumes play.
 * currentLectureLabel remembers the label already handled, isDragging makes frames idle during a
 * slider drag, and isSetHidden keeps a lecture that loads behind another item from starting.
 */
#include "components/movieplayer/LecturePlayer.h"

#include <exception>

#include "components/movieplayer/PlaybackControl.h"
#include "components/movieplayer/TimeLineMovie.h"
#include "components/movieplayer/TutorialPlayer.h"
#include "constants/QVEvents.h"
#include "model/QVModel.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundSystem.h"
#include "platform/movie/ClassLibrary.h"
#include "platform/movie/MovieLoader.h"
#include "platform/storage/Storage.h"
#include "platform/text/TextBox.h"

namespace qv {

using platform::Clip;
using platform::DisplayEvents;
using platform::Event;

LecturePlayer::LecturePlayer() = default;

LecturePlayer::~LecturePlayer()
{
    // The timer, the channel listener and their lambdas hold a bare this, so they go before the
    // members do.
    cancelDragRestart();
    _channelEnd.clear();
    if (problemSoundChannel)
        problemSoundChannel->stop();
}

std::string_view LecturePlayer::movieLoaderCompleteEvent() const
{
    return QVEvents::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE;
}
std::string_view LecturePlayer::errorEvent() const { return QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE; }
std::string_view LecturePlayer::soundLoadCompleteEvent() const
{
    return QVEvents::EVENT_VIEW_LESSON_LOAD_LECTURE_AUDIO;
}
std::string_view LecturePlayer::soundLoadErrorEvent() const
{
    return QVEvents::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE_AUDIO;
}

// ---- Starting

void LecturePlayer::mainMovieLoader_completeHandler()
{
    BaseMoviePlayer::mainMovieLoader_completeHandler();
    startUsing();
}

void LecturePlayer::startUsing()
{
    log(std::string("startUsing isSetHidden=") + (isSetHidden ? "true" : "false"));
    // A load can succeed and still give content that is no Clip; that ends with the same event as
    // a failed load.
    auto root = std::dynamic_pointer_cast<Clip>(_mainMovieLoader->content());
    if (!root) {
        log("error for e2 in startUsing, the lecture is not a timeline movie");
        dispatchName(errorEvent());
        return;
    }
    // Scopes of an earlier movie must be emptied first: enableEnterFrame adds a listener only to
    // an empty scope, so a leftover one would leave the new root unheard.
    _enterFrame.clear();
    _exitFrame.clear();
    _constructed.clear();
    setMainMovie(TimeLineMovie::wrap(root));
    // Hidden while loading: the movie is wrapped but stopped, with no listeners attached and no
    // started event sent.
    if (isSetHidden) {
        _mainMovie->stop();
        return;
    }
    _mainMovieLoader->setVisible(true);
    hideBackground();
    addButtonHandlers(true);
    listenPlaying();
    enableEnterFrame(true);
    _exitFrame.listen(_mainMovie->root(), DisplayEvents::EXIT_FRAME, [this](Event&) { mainMovie_exitFrameHandler(); });
    _mainMovie->play();
    dispatchName(QVEvents::EVENT_VIEW_LECTURE_STARTED);
    log("Playing lecture with totalframe count:" + std::to_string(_mainMovie->totalFrames()));
}

void LecturePlayer::mainMovie_exitFrameHandler()
{
    // Once: a lecture whose first frame stops itself plays on.
    _exitFrame.clear();
    if (!isSetHidden && _mainMovie)
        _mainMovie->play();
}

// The bar is set from the movie's real state on each of the player's own frames, so code that
// stops or starts the movie need not tell the bar. The target test leaves out frame events of
// other display items.
void LecturePlayer::listenPlaying()
{
    _barMirror.clear();
    _barMirror.listen(*this, DisplayEvents::ENTER_FRAME, [this](Event& e) {
        if (e.target() != this || !playback)
            return;
        if (_mainMovie && _mainMovie->isPlaying())
            playback->play();
        else
            playback->pause();
    });
}

void LecturePlayer::enableEnterFrame(bool on)
{
    if (!on) {
        _enterFrame.clear();
        return;
    }
    // The empty test makes repeated calls harmless; a second listener would handle each frame
    // twice.
    if (_mainMovie && _enterFrame.empty())
        _enterFrame.listen(_mainMovie->root(), DisplayEvents::ENTER_FRAME, [this](Event& e) {
            if (_mainMovie && e.target() == &_mainMovie->root())
                mainMovie_enterFrameHandler();
        });
}

// ---- Each frame

void LecturePlayer::mainMovie_enterFrameHandler()
{
    if (isDragging || !_mainMovie)
        return;
    int f = _mainMovie->currentFrame();
    // resumePlayback only sets the flag; the clip leaves here, one frame later. Adding 2 makes f
    // differ from lectureProblemFrame even if the playhead has not moved: with a question met at
    // 120 and the frame still 120, f is 122, so the problem-done event goes out now.
    if (willRemoveInput) {
        willRemoveInput = false;
        if (userInput && _mainMovie->contains(userInput.get()) && userInput->parent()) {
            userInput->parent()->removeChild(userInput.get());
            f += 2;
        }
    }
    if (f > 1) {
        // A true result is taken as the end of the lecture. A later frame with a false result, as
        // after dragging back, clears lectureComplete again.
        if (playback && playback->setSliderPositionByMovie(*_mainMovie)) {
            _mainMovie->stop();
            lectureComplete = true;
            // The flag drops only when the event is really sent, so a new lesson gets it once
            // until unloadMovie raises the flag again.
            if (showEndLecturePopup) {
                auto* q = questions.get();
                if (q && q->isNewLesson()) {
                    showEndLecturePopup = false;
                    dispatchName(QVEvents::EVENT_VIEW_LESSON_LECTURE_ENDED);
                }
            }
        } else {
            lectureComplete = false;
            std::string label = _mainMovie->currentFrameLabel();
            // The comparison lets the movie leave a labelled frame after resuming; without it the
            // same label would stop it again at once.
            if (!label.empty() && label != currentLectureLabel) {
                meetLabel(label, f);
            } else if (inLectureProblem && f != lectureProblemFrame) {
                inLectureProblem = false;
                dispatchName(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE);
            }
        }
    }
    // currentFrame counts within the scene, so f is small again at the start of each scene. In a
    // scene other than the first, the background is hidden once the frame is constructed. The
    // movie is tested again because handlers of the events sent above can unload it.
    if (_mainMovie && f < 4 && _constructed.empty()) {
        auto scenes = _mainMovie->scenes();
        if (!scenes.empty() && _mainMovie->currentScene().name != scenes.front().name)
            _constructed.listen(_mainMovie->root(), DisplayEvents::FRAME_CONSTRUCTED,
                             [this](Event&) { frameConstructedHandler(); });
    }
}

void LecturePlayer::frameConstructedHandler()
{
    // Acts once; the next early frame of a later scene listens anew.
    _constructed.clear();
    hideBackground();
}

void LecturePlayer::meetLabel(const std::string& label, int frame)
{
    // The label is stored before anything can resume play, and frames stay unheard until
    // resumePlayback. The tutorial branch leaves before inLectureProblem is set, so no
    // problem-done event follows a tutorial.
    currentLectureLabel = label;
    lectureProblemFrame = frame;
    _mainMovie->stop();
    enableEnterFrame(false);
    if (label == BONUS_ROUND_TUTORIAL) {
        playTutorial();
        return;
    }
    inLectureProblem = true;
    log("label change " + label);
    auto* q = questions.get();
    std::optional<ILectureQuestions::Question> question;
    if (q)
        question = q->extractProblemDataForLabel(label);
    // With no question framework or no configuration the lecture just plays on; inLectureProblem
    // is already true, so the problem-done event still follows.
    if (question)
        createLectureProblem(std::move(*question));
    else
        resumePlayback();
}

void LecturePlayer::createLectureProblem(ILectureQuestions::Question question)
{
    if (!currentLectureLabel || !_mainMovie)
        return;
    auto* q = questions.get();
    if (!q)
        return;
    currentLectureProblem = question.record;
    const std::string& label = *currentLectureLabel;
    // The first two characters of the label are dropped: prefix "LEC12_" and label "ab7" give
    // "LEC12_User7". The size test matters because substr throws when its start lies beyond the
    // end; a label of two characters or fewer adds nothing.
    std::string className = q->lectureSpecificPrefix() + "User" + label.substr(label.size() > 2 ? 2 : label.size());
    platform::ClassLibrary& classes = QVModel::APP_DOMAIN ? *QVModel::APP_DOMAIN : platform::ClassLibrary::instance();
    std::string error;
    auto clip = classes.createAs<Clip>(className, &error);
    if (!clip) {
        // A question that cannot be shown must not leave the lecture stopped.
        log("no question clip " + className + ": " + error);
        sendLog("LecturePlayer:createLectureProblem [caught]", "no question clip " + className);
        resumePlayback();
        return;
    }
    _mainMovie->addChild(clip);
    // Set before the question object is made, so that if the type is unknown, resumePlayback finds
    // the clip and has it removed.
    userInput = clip;
    currentLectureObject = q->createQuestion(question.problemType, clip);
    if (!currentLectureObject) {
        log("unknown lecture question type " + question.problemType);
        sendLog("LecturePlayer:createLectureProblem [caught]", "unknown question type " + question.problemType);
        resumePlayback();
        return;
    }
    // The movie stays stopped after either event until something calls resumePlayback.
    if (question.problemType == "MC_CUSTOM")
        dispatchName(QVEvents::EVENT_VIEW_LECTURE_CUSTOM_CONTENT);
    else
        dispatchName(QVEvents::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED);
}

void LecturePlayer::resumePlayback()
{
    if (!_mainMovie)
        return;
    // The clip is only marked here. The enter-frame handler removes it, which is why the listener
    // has to be back on before play. userInput is kept after removal, so the mark may be set for a
    // clip already gone; the handler's contains test then skips it.
    if (userInput)
        willRemoveInput = true;
    enableEnterFrame(true);
    _mainMovie->play();
}

// ---- Tutorial

void LecturePlayer::playTutorial()
{
    // The rectangle takes back the container's offset: a container at (30, 40) gives a cover
    // starting at (-30, -40), still 960 by 550. Both callbacks lead to tutorialHandler, so either
    // one lets the lecture go on.
    auto [x, y] = questions.get() ? questions.get()->contentContainerPosition() : std::pair<double, double>{0, 0};
    auto done = [this] { tutorialHandler(); };
    _tutorialPlayer = std::make_shared<TutorialPlayer>(platform::Rect{-x, -y, 960, 550}, done, done);
    if (playback)
        playback->setVisible(false);
    addChild(_tutorialPlayer);
    _tutorialPlayer->play(BONUS_ROUND_TUTORIAL_PATH);
}

void LecturePlayer::tutorialHandler()
{
    if (playback)
        playback->setVisible(true);
    // Disposed on the next turn: this runs inside the tutorial's own handlers.
    if (auto tutorial = std::move(_tutorialPlayer)) {
        // The lambda's copy keeps the tutorial alive until it is disposed. The member is already
        // empty, so onHidden or unloadMovie in between cannot dispose it a second time.
        platform::RunLoop::current().post([tutorial] { tutorial->dispose(); });
        tutorial->setVisible(false);
    }
    // A hidden lecture stays where it is.
    if (!isSetHidden)
        resumePlayback();
}

// ---- Clearing

void LecturePlayer::cleanFeedbackSound()
{
    // The listener goes before the stop, so stopping a response early can never be reported as
    // heard to the end. The bar is unblocked even when no response was playing.
    _channelEnd.clear();
    if (problemSoundChannel)
        problemSoundChannel->stop();
    if (playback)
        playback->block(false);
    problemSoundChannel.reset();
}

void LecturePlayer::clearInputs()
{
    cleanFeedbackSound();
    // userInput may point to a clip removed earlier; the contains and parent tests make a repeated
    // call do nothing.
    if (userInput && _mainMovie && _mainMovie->contains(userInput.get()) && userInput->parent())
        userInput->parent()->removeChild(userInput.get());
    if (auto* q = questions.get())
        q->clearFauxInputs();
}

void LecturePlayer::resetLectureProblem()
{
    // Frames go off first, and inLectureProblem is cleared directly, so an abandoned question
    // sends no problem-done event.
    enableEnterFrame(false);
    if (_mainMovie)
        _mainMovie->stop();
    inLectureProblem = false;
    clearInputs();
}

void LecturePlayer::onHidden()
{
    clearInputs();
    cancelDragRestart();
    // A tutorial must not resume the lecture behind the next item.
    if (_tutorialPlayer) {
        _tutorialPlayer->dispose();
        _tutorialPlayer.reset();
        if (playback)
            playback->setVisible(true);
    }
}

void LecturePlayer::removeAllListeners()
{
    // The response channel's listener is not among these; cleanFeedbackSound drops it.
    BaseMoviePlayer::removeAllListeners();
    _enterFrame.clear();
    _constructed.clear();
    _exitFrame.clear();
    _barMirror.clear();
}

void LecturePlayer::unloadMovie()
{
    // Listeners and the drag timer go before the content, so neither can act on a movie being
    // unloaded.
    removeAllListeners();
    cancelDragRestart();
    cleanFeedbackSound();
    _mainMovieLoader->unload();
    _mainMovieLoader->setVisible(false);
    if (_tutorialPlayer) {
        _tutorialPlayer->dispose();
        _tutorialPlayer.reset();
    }
    _mainMovie.reset();
    // Both flags would hold up the next lecture: a hidden one is stopped in startUsing, and with
    // the drag timer cancelled nothing else here would end the idle state left by a drag.
    isSetHidden = false;
    isDragging = false;
    showEndLecturePopup = true;
    if (auto* q = questions.get())
        q->exitFauxInputs();
}

// ---- Response audio

void LecturePlayer::initSoundObject()
{
    // Listeners come off and the old sound is closed before the pointer moves on, so a late event
    // of a replaced response is not taken for the new one.
    addOrRemoveSoundListeners(false);
    if (problemSound)
        problemSound->close();
    problemSound = std::make_shared<platform::Sound>();
    addOrRemoveSoundListeners(true);
}

void LecturePlayer::loadSound(const std::string& path)
{
    // Tested before initSoundObject, so the previous sound object is left as it was.
    if (!platform::SoundSystem::currentOrNull()) {
        log("error sound source:no sound system");
        dispatchName(soundLoadErrorEvent());
        return;
    }
    initSoundObject();
    log("loading SOUND source:" + path);
    std::optional<std::string> native;
    // A path lookup can fail by throwing or by giving no value; both leave native empty and end in
    // the one error event below.
    try {
        native = platform::Storage::instance().nativePath(platform::Storage::Folder::Storage, path);
    } catch (const std::exception& e) {
        log(std::string("error sound source:") + e.what());
    }
    if (!native) {
        log("error sound source:" + path + " is not in the storage folder");
        dispatchName(soundLoadErrorEvent());
        return;
    }
    problemSound->load(*native);
}

void LecturePlayer::eventSoundLoadComplete()
{
    // A response still playing is stopped first, so two never overlap.
    cleanFeedbackSound();
    problemSoundChannel = problemSound ? problemSound->play() : nullptr;
    if (!problemSoundChannel) {
        // Nothing can sound: the response counts as heard.
        dispatchName(soundLoadCompleteEvent());
        eventAudioCompletedPlayback();
        return;
    }
    _channelEnd.listen(*problemSoundChannel, platform::MediaEvents::SOUND_COMPLETE,
                    [this](Event&) { eventAudioCompletedPlayback(); });
    // Blocked before the event goes out, so its handlers already find the bar closed to presses.
    if (playback)
        playback->block(true);
    dispatchName(soundLoadCompleteEvent());
}

void LecturePlayer::eventAudioCompletedPlayback()
{
    // The channel is released and the bar unblocked before the event, so a handler that resumes
    // the lecture or loads another sound starts from a cleared state.
    cleanFeedbackSound();
    dispatchName(QVEvents::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO);
}

// ---- Operations of every player

void LecturePlayer::stopSound()
{
    try {
        // This asks about the lecture movie, not the response audio, so a response sounding over a
        // stopped movie is left alone here.
        if (!soundPlaying())
            return;
        pressPlay();
        if (playback && playback->isHidden())
            playback->showHidePlayback();
    } catch (const std::exception& e) {
        sendLog("LecturePlayer:stopSound [caught]", e.what());
    }
}

void LecturePlayer::stopAndRewind()
{
    if (_mainMovie)
        pressRewind();
}

void LecturePlayer::pause() { pauseMovie(lectureComplete); }

void LecturePlayer::resume() { resumeMovie(lectureComplete); }

bool LecturePlayer::soundPlaying() const { return moviePlaying(); }

// ---- Bar presses; none acts while the response audio plays

void LecturePlayer::playBtn_clickHandler(Event& event)
{
    if (isFeedbackMode())
        return;
    BaseMoviePlayer::playBtn_clickHandler(event);
}

void LecturePlayer::rewindBtn_clickHandler(Event& event)
{
    if (isFeedbackMode() || !_mainMovie)
        return;
    BaseMoviePlayer::rewindBtn_clickHandler(event);
    // The question is closed and the movie stopped, then the label now under the playhead is
    // stored as already met, so it does not open a question by itself. With no label the optional
    // is emptied, and any label that comes next counts as new.
    resetLectureProblem();
    std::string label = _mainMovie->currentFrameLabel();
    currentLectureLabel = label.empty() ? std::nullopt : std::optional<std::string>(label);
}

void LecturePlayer::ffBarBtn_mouseDownHandler(Event& event)
{
    if (isFeedbackMode())
        return;
    resetLectureProblem();
    BaseMoviePlayer::ffBarBtn_mouseDownHandler(event);
    // resetLectureProblem has taken the frame listener off; it returns only after the base handler
    // has run.
    enableEnterFrame(true);
}

void LecturePlayer::ffBtn_mouseDownHandler(Event& event)
{
    if (isFeedbackMode())
        return;
    // Closes any open question and turns frames off for the whole drag; delayedStartAfterDrag
    // turns them on again.
    resetLectureProblem();
    if (auto* p = popups.get()) {
        p->removeSmallKeyboard();
        p->showKeyboardIcon(false);
    }
    // A restart still pending from the last drag would fire in the middle of this one and end its
    // idle state.
    cancelDragRestart();
    // A release without a move plays on from where the playhead stands.
    gotoFrame = movieWideFrame();
    BaseMoviePlayer::ffBtn_mouseDownHandler(event);
}

void LecturePlayer::ffBtn_mouseMoveHandler(Event&)
{
    if (!isDragging || !_mainMovie || !playback)
        return;
    // Each move overwrites gotoFrame, and the restart after release uses the last value.
    gotoFrame = playback->getMovieFrameBySliderPosition(*_mainMovie);
    gotoFrameAndPlayStop(gotoFrame, true);
}

void LecturePlayer::stage_mouseUpHandler(Event& event)
{
    BaseMoviePlayer::stage_mouseUpHandler(event);
    // Frames stay idle until the restart.
    isDragging = true;
    // A second release before the delay has passed starts the wait over, so only one restart runs.
    cancelDragRestart();
    _dragTimer = platform::RunLoop::current().setTimeout(DRAG_RESTART_MS, [this] {
        // The timer has fired, so its id is dropped before anything can try to cancel it.
        _dragTimer = 0;
        delayedStartAfterDrag();
    });
}

void LecturePlayer::cancelDragRestart() { clearTimeout(_dragTimer); }

void LecturePlayer::delayedStartAfterDrag()
{
    // Forgetting the label lets a question already met open again when the user drags back to it.
    currentLectureLabel.reset();
    clearInputs();
    // Starting one frame early makes the chosen frame arrive through normal play: a drop on 120
    // goes to 119, and a label on 120 is then met. Frame 1 stays 1, and anything lower becomes 1.
    if (gotoFrame > 1)
        --gotoFrame;
    gotoFrameAndPlayStop(gotoFrame < 1 ? 1 : gotoFrame);
    enableEnterFrame(true);
    // Cleared last, so frames raised during the jump are still ignored.
    isDragging = false;
}

// ---- Text fields and developer aids

std::shared_ptr<platform::TextBox> LecturePlayer::getLectureTextFieldByName(const std::string& name) const
{
    auto* q = questions.get();
    return q ? q->textFieldByName(name) : nullptr;
}

void LecturePlayer::debug_gotoLabel(const std::string& label)
{
    enableEnterFrame(false);
    currentLectureLabel.reset();
    clearInputs();
    if (!_mainMovie)
        return;
    for (const auto& l : _mainMovie->currentLabels()) {
        if (l.name != label)
            continue;
        // Lands 24 frames ahead so that play runs into the label: one at 100 starts from 76. A
        // label at 25 or below gives 1 or less and is passed over.
        int frame = l.frame - 24;
        if (frame > 1) {
            gotoFrameAndPlayStop(frame);
            enableEnterFrame(true);
        }
    }
}

void LecturePlayer::debug_jumpToNearEnd()
{
    if (!_mainMovie)
        return;
    // With 1000 frames this goes to 925; a movie of 60 would give -15 and starts at 1 instead.
    int frame = _mainMovie->totalFrames() - 75;
    gotoFrameAndPlayStop(frame < 1 ? 1 : frame);
}

std::vector<ILecturePlayer::LabelRecord> LecturePlayer::debug_getLabels() const
{
    // Stays empty when no movie is loaded.
    std::vector<LabelRecord> out;
    if (_mainMovie)
        for (const auto& l : _mainMovie->currentLabels())
            out.push_back({l.name, l.frame});
    return out;
}

} // namespace qv
