/*
 * Handles the events of an open lesson's players: a loaded problem movie or sound, hints, the
 * navigation grid, and media that failed to load. Handlers look up the screen, navigator and
 * active lesson again through LessonReach and stop quietly when one they need is absent. A missing
 * movie leads to a lesson download, a missing audio file to a fetch of that one file followed by
 * another loadSound. The hint and the repair share the run's useAlternateSoundType flag: openHint
 * sets it and repairProblemAudio reads it to pick the file. Callbacks that finish later check a
 * watch on _life before touching the road.
 */
#include "controllers/LessonPlayersRoad.h"

#include "controllers/ILessonStart.h"
#include "controllers/LessonScreenControl.h"

#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "wallpaper/WPController.h"

#include "controllers/LessonRoad.h"

#include <cmath>
#include <cstdio>

#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/LessonDownloadOnDemand.h"
#include "controllers/GuardedDialog.h"
#include "controllers/LessonRoad.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "controllers/QVController.h"
#include "controllers/ScratchpadControl.h"
#include "downloading/ContentPaths.h"
#include "downloading/LocalFileOperations.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "utils/SoftKeyboardSource.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/LessonConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/events/Event.h"
#include "platform/display/Clip.h"
#include "platform/media/MediaEvents.h"
#include "platform/media/SoundChannel.h"
#include "popups/IAlert.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupManager.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSUtility.h"
#include "testing/Debug.h"
#include "utils/PSPuzzle.h"
#include "utils/SFX.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/ControlPanel.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"

namespace qv {

namespace {

using E = QVEvents;

void log(const std::string& text) { Debug::msg("LessonPlayersRoad: " + text); }

// The address as encodeURI leaves it: separators kept, everything else escaped.
std::string encodeUri(const std::string& text)
{
    // A percent sign is not in this list, so it is escaped too: text that already holds "%20"
    // comes out with "%2520". Pass raw text, not an address that was encoded before.
    static const std::string keep = ";,/?:@&=+$#-_.!~*'()";
    std::string out;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values, and a
    // negative char would print as more than two hex digits. Multi-byte characters are escaped
    // byte by byte: the UTF-8 pair C3 A9 becomes "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || keep.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero; a space (0x20)
            // fills it as "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

LessonPlayersRoad::LessonPlayersRoad(RoadContext& roads) : LessonReach(roads)
{
    // The default fetch creates a file-operations object for each download. setFetch replaces the
    // whole function, so both audio repairs must go through _fetch and not call
    // LocalFileOperations themselves.
    _fetch = [](const std::string& address, const std::string& path, std::function<void()> done,
                std::function<void()> error) {
        LocalFileOperations::create()->loadAndSave(address, path, std::move(done), std::move(error));
    };
}

LessonPlayersRoad::~LessonPlayersRoad()
{
    // Ending the token first makes the watches held by pending downloads and dialogs expire, so
    // their callbacks return before using this object. The frame listener is then taken off the
    // loop, if a loop still exists; it captures this and would otherwise stay registered.
    _life.end();
    if (_startFrames)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->removeFrameListener(_startFrames);
}

// Quiz and lecture movies share one handler, since either failure is answered by downloading the
// lesson, while the two kinds of audio have separate repairs. The hint popup's open and close
// handlers have no row here because the controller calls them directly.
const EventTable<LessonPlayersRoad> LessonPlayersRoad::EVENTS = {
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_PROBLEMSET_QUIZ, &LessonPlayersRoad::onMovieMissing},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO, &LessonPlayersRoad::onProblemAudioMissing},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE, &LessonPlayersRoad::onMovieMissing},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE_AUDIO, &LessonPlayersRoad::onLectureAudioMissing},
    {E::EVENT_VIEW_LESSON_SHOW_NAV, &LessonPlayersRoad::onShowNavigation},
    {E::EVENT_VIEW_LESSON_CLOSE_NAV, &LessonPlayersRoad::onCloseNavigation},
    {E::EVENT_VIEW_LESSON_NAV_CHANGE, &LessonPlayersRoad::onChangeNavigation},
    {E::EVENT_VIEW_PS_PLAYER_LOAD_LESSON, &LessonPlayersRoad::onProblemMovieLoaded},
    {E::EVENT_VIEW_PS_PLAYER_HIDE, &LessonPlayersRoad::onPlayerHide},
    {E::EVENT_VIEW_PS_PLAYER_REMOVE_LISTENERS, &LessonPlayersRoad::onPlayerRemoveListeners},
    {E::EVENT_VIEW_PS_PLAYER_SHOW_HINT, &LessonPlayersRoad::onShowHint},
    {E::EVENT_VIEW_LESSON_LOAD_PS_AUDIO, &LessonPlayersRoad::onProblemAudioLoaded},
    {E::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO, &LessonPlayersRoad::onProblemAudioFinished},
};

void LessonPlayersRoad::onMovieMissing(platform::Event&)
{
    // The screen callbacks are handed over before the download is asked for, so that they are in
    // place when it needs to hide, reload or close the lesson.
    handDownloadTheScreen(_controller);
    _controller.downloadLesson();
}

void LessonPlayersRoad::onProblemAudioMissing(platform::Event&) { repairProblemAudio(_controller); }

void LessonPlayersRoad::onLectureAudioMissing(platform::Event&) { repairLectureAudio(); }

void LessonPlayersRoad::onShowNavigation(platform::Event&) { showNavigation(); }

void LessonPlayersRoad::onCloseNavigation(platform::Event&) { closeNavigation(); }

void LessonPlayersRoad::onChangeNavigation(platform::Event&) { changeNavigation(_controller); }

// ---- The problem-set player

void LessonPlayersRoad::onProblemMovieLoaded(platform::Event&) { problemMovieLoaded(_controller); }

void LessonPlayersRoad::onPlayerHide(platform::Event&) { removePopup(); }

void LessonPlayersRoad::onPlayerRemoveListeners(platform::Event&)
{
    // The navigator may already be gone when the player asks for this, in which case there is
    // nothing to detach.
    if (auto n = navi())
        n->removeAllListeners();
}

void LessonPlayersRoad::onShowHint(platform::Event&) { showHint(); }

void LessonPlayersRoad::onOpenHint(platform::Event&) { openHint(_controller); }

// The hint's narration ends with the hint.
void LessonPlayersRoad::onCloseHint(platform::Event&)
{
    // The lecture player may be the one in use by the time the popup closes; its sound is left
    // alone.
    if (auto s = screen(); s && s->usingProblemSetPlayer())
        s->getProblemSetPlayer()->stopSound();
}

void LessonPlayersRoad::onProblemAudioLoaded(platform::Event&) { problemAudioLoaded(); }

void LessonPlayersRoad::onProblemAudioFinished(platform::Event&)
{
    if (auto s = screen(); s && s->getProblemSetPlayer())
        s->getProblemSetPlayer()->checkForHints();
}


// ---------------------------------------------------------------- repairs

void LessonPlayersRoad::handDownloadTheScreen(IControllerSteps& controller)
{
    // Gives the download a set of callbacks in place of the screen itself. The download can
    // outlast both the lesson and this road, so each callback checks the watch first and then
    // looks up the lesson or screen at the moment it is called. Nothing here may capture the
    // screen or the lesson grade directly, or a closed lesson would be kept alive or acted upon.
    LessonDownloadOnDemand::LessonScreen side;
    LifeToken::Watch alive = _life.watch();
    side.activeLesson = [this, alive] { return alive.expired() ? std::nullopt : (control() ? control()->lessonInfo() : std::nullopt); };
    side.activeLti = [this, alive] {
        auto lesson = alive.expired() ? nullptr : activeLesson();
        return lesson && lesson->lessonConfig ? lesson->lessonConfig->lti : std::string();
    };
    side.hideForDownload = [this, alive] {
        if (alive.expired())
            return;
        if (auto s = screen())
            s->stopCurrentQuestion();
    };
    side.showAfterDownload = [this, alive] {
        if (alive.expired())
            return;
        if (auto s = screen(); s && s->currentPlayer())
            s->currentPlayer()->setVisible(true, false);
    };
    // Goes back through the start road, so the movie is chosen again from the current selection
    // and not from what was selected when the download began.
    side.reloadMovie = [this, alive] {
        if (auto* road = alive.expired() ? nullptr : start())
            road->loadSelectedLessonLectureOrQuiz();
    };
    side.closeLesson = [this, alive] {
        if (alive.expired() || !_view)
            return;
        // removeCurrentView takes whatever screen is on top, so the check keeps this from removing
        // another screen when the student has already left the lesson. The session's card is
        // released while the view that leads to it is still there.
        if (_view->isLessonView()) {
            if (auto* card = LessonSession::cardOf(_view))
                card->release();
            _view->removeCurrentView();
        }
    };
    controller.lessonDownload().setLessonScreen(std::move(side));
}

// Fetches the active lesson's problem sound from the content host into local storage, then has the
// screen load it again. It does nothing without an active lesson, its info or the session's paths.
void LessonPlayersRoad::repairProblemAudio(IControllerSteps& controller)
{
    auto lesson = activeLesson();
    auto* paths = LessonSession::paths.peek();
    if (!lesson || !lesson->getLessonInfo() || !paths)
        return;
    // The info and the sound type are copied here and captured by value. The fetch may finish
    // after the student has moved on or the run's flag has changed, and the file loaded then must
    // be the one that was fetched.
    const LessonInfo info = *lesson->getLessonInfo();
    const bool alternate = controller.lessonRun().useAlternateSoundType;
    const std::string file = paths->problemAudioFile(info, alternate);
    // The name comes from the identifier scheme; anything else never
    // becomes a path.
    if (!ContentPaths::isPlainName(file)) {
        log("problem audio name refused: " + file);
        return;
    }
    auto* m = model();
    // The fallback choice affects the online address alone; the local path is built without it, so
    // the file is stored in the same place whichever source served it.
    const bool fallback = m && m->useS3();
    const std::string online = ContentPaths::getLessonContentPath(info, true, "mp3", false, fallback) + file;
    const std::string local = ContentPaths::getLessonContentPath(info, false, "mp3") + file;
    if (m)
        m->sendLog("MISSING ASSET", encodeUri(online));
    LifeToken::Watch alive = _life.watch();
    _fetch(
        online, local,
        [this, alive, info, alternate] {
            if (alive.expired())
                return;
            // The student may have left the lesson: nothing to play then.
            if (auto s = screen())
                s->loadSound(info, alternate);
            // The alternate sound applies to one load. With the flag cleared, the next missing
            // problem sound is looked up under its regular name again.
            _roads.steps().lessonRun().useAlternateSoundType = false;
        },
        [this, alive] {
            // A failed fetch is told to the student in a dialog with a single OK button that
            // closes it. Without a view there is nowhere to show it.
            if (alive.expired() || !_view)
                return;
            DialogMessage message;
            message.html = UIMessages::ERROR_PROBLEM_AUDIO_FAILED.str();
            message.header = "oops";
            message.label1 = std::string(UIMessages::BUTTON_OK);
            message.callback1 = _roads.closePopup();
            _roads.alerts().dialog(message);
            _roads.alerts().errorCode("a", 1);
        });
}

// Works like repairProblemAudio but with the lecture's file name and folder, and with a different
// way out: when the name is refused or the fetch fails, the lecture is told to resume playback and
// no dialog appears.
void LessonPlayersRoad::repairLectureAudio()
{
    auto lesson = activeLesson();
    auto* paths = LessonSession::paths.peek();
    if (!lesson || !lesson->getLessonInfo() || !paths)
        return;
    const LessonInfo info = *lesson->getLessonInfo();
    const std::string file = paths->lectureAudioFile(info);
    // This lambda uses the road without checking the watch itself. The refused-name path calls it
    // at once, while the road is certainly alive; the download's error callback has to check the
    // watch before calling it.
    auto resume = [this] {
        if (auto s = screen(); s && s->getLecturePlayer())
            s->getLecturePlayer()->resumePlayback();
    };
    if (!ContentPaths::isPlainName(file)) {
        log("lecture audio name refused: " + file);
        resume();
        return;
    }
    auto* m = model();
    const bool fallback = m && m->useS3();
    const std::string online = ContentPaths::getLessonContentPath(info, true, "mp3", true, fallback) + file;
    const std::string local = ContentPaths::getLessonContentPath(info, false, "mp3", true) + file;
    LifeToken::Watch alive = _life.watch();
    _fetch(
        online, local,
        [this, alive, info] {
            if (alive.expired())
                return;
            if (auto s = screen())
                s->loadSound(info);
        },
        [alive, resume] {
            if (!alive.expired())
                resume();
        });
}

// ---------------------------------------------------------------- the player

void LessonPlayersRoad::problemMovieLoaded(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    auto* ps = s ? s->getProblemSetPlayer() : nullptr;
    if (!ps || !n)
        return;
    // The navigator gets the current preferences and the newly loaded player before startAfterLoad
    // runs, so it no longer refers to the previous problem's movie by then.
    n->updateLessonConfig(preferences());
    n->updateMainMC(ps);
    ps->startAfterLoad();
    // A hint opened on the previous problem may have left the flag set. It is cleared before the
    // sound is loaded, so a repair of this problem's sound asks for the regular file.
    controller.lessonRun().useAlternateSoundType = false;
    auto lesson = activeLesson();
    // A problem with a puzzle sets up the puzzle instead, and no problem sound is loaded from
    // here.
    if (n->hasPuzzle()) {
        n->initPuzzle();
    } else if (lesson && lesson->getLessonInfo()) {
        s->loadSound(*lesson->getLessonInfo());
    }
    showProblemNaviKeyboard(false);
    auto* m = model();
    n->setCurrentFrameLabel(m ? m->getFrameLabel(true) : std::string());
    // The problem's frame builds its children on the next frame; the
    // navigator reads them when it starts.
    auto* loop = platform::RunLoop::currentOrNull();
    // Without a run loop there is no next frame to wait for, so the navigator starts at once. The
    // function passed along lets it ask whether the notepad is still animating, with the screen
    // looked up on each call.
    if (!loop) {
        n->start(ps, [this] { return screen() && screen()->notepad() && screen()->notepad()->isAnimating(); });
        return;
    }
    // The countdown is one more than the frames to wait because the listener decrements before it
    // tests. With START_AFTER_FRAMES at 1 it begins at 2: the first tick makes it 1 and returns,
    // the second makes it 0 and starts the navigator.
    _startCountdown = START_AFTER_FRAMES + 1;
    // One listener serves all problems and stays registered until the destructor. When another
    // movie loads before the start, resetting the countdown above simply delays it, and a second
    // listener would count down twice as fast.
    if (_startFrames)
        return;
    LifeToken::Watch alive = _life.watch();
    _startFrames = loop->addFrameListener([this, alive] {
        // At zero the countdown is idle, so later ticks return here without starting the navigator
        // again.
        if (alive.expired() || _startCountdown <= 0 || --_startCountdown > 0)
            return;
        // Screen, player and navigator are looked up again because the lesson may have closed
        // during the wait.
        auto s = screen();
        auto* player = s ? s->getProblemSetPlayer() : nullptr;
        if (auto navigator = navi(); navigator && player)
            navigator->start(player, [this] {
                auto lessonScreen = screen();
                return lessonScreen && lessonScreen->notepad() && lessonScreen->notepad()->isAnimating();
            });
    });
}

void LessonPlayersRoad::problemAudioLoaded()
{
    auto s = screen();
    auto* ps = s ? s->getProblemSetPlayer() : nullptr;
    auto n = navi();
    if (!ps || ps->isPausedOnLoad())
        return;
    // The sound is held back in one case: custom content whose input is already valid, unless the
    // sound is a hint's. Custom content with input not yet valid plays, as does any ordinary
    // problem. A missing navigator makes both flags false, so the sound plays.
    const bool custom = n && PSUtility::isProblemCustomContent(n->getProblemType());
    const bool validInput = n && n->getProblemClass() && n->getProblemClass()->isValidInput();
    if (!custom || !validInput || ps->isHintSound())
        ps->initialPlayProblemSound();
}

void LessonPlayersRoad::showHint()
{
    auto prefs = preferences();
    auto s = screen();
    if (!prefs || !s)
        return;
    // Hints have separate permissions for assignments and quizzes. With no active lesson,
    // lessonKind answers "lesson", so the assignment permission decides.
    const bool allowed = lessonKind() == "lesson" ? prefs->hintsAssignment() : prefs->hintsQuiz();
    if (!allowed) {
        Debug::msg("hints were skipped here because of preferences for this user");
        return;
    }
    QVModel::setTrackerShowHintAnim(false);
    auto* m = model();
    auto course = m ? m->getCourseConfigData() : nullptr;
    // Stands in for the course's sounds when there is no course data; being static, it outlives
    // the call.
    static const std::vector<HintSoundVO> none;
    // Animated hints need both the student's setting and the parent's. The last argument needs the
    // parent's alone but is off while custom content is active.
    s->showHintButton(prefs->soundHints(), course ? course->getSounds() : none,
                      prefs->animationHints() && prefs->animationHintsParent(),
                      prefs->animationHintsParent() && !PSUtility::isCustomContentActive());
}

// The hint button with no popup up: the problem's hint in an alert, its
// view recorded and the hint's own sound loaded.
void LessonPlayersRoad::openHint(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    auto lesson = activeLesson();
    auto manager = _roads.popups();
    auto* m = model();
    if (!s || !n || !lesson || !lesson->getLessonInfo() || !manager || !m || !s->usingProblemSetPlayer())
        return;
    IPSPlayer* ps = s->getProblemSetPlayer();
    // The problem's own sound is paused before the hint opens, so that it does not run on under
    // the hint's narration.
    ps->pauseIfSoundPlaying();
    manager->storeHintInfo(ps->getMainMC());
    // The view is recorded when the hint opens, not when it closes, so leaving the lesson with the
    // popup still up does not lose it. The grade is saved only when the problem list has one.
    if (auto store = grades())
        store->updateViewsForSolutionOrHint(true);
    n->hintSolutionViewed(true);
    if (auto list = n->getProblemData(); list && list->grade())
        if (auto store = grades())
            store->updateAndSaveActiveGrade(list->grade(), nullptr);
    const LessonInfo info = *lesson->getLessonInfo();
    auto content = PopupManager::grabHintContent(m->getLessonSpecificPrefix(), static_cast<int>(info.id),
                                                 m->getFrameLabel(true), 2);
    // Its Close goes through the controller, which stops the hint's sound.
    const RoadAlerts alerts = _roads.alerts();
    alerts.hint(GuardedDialog(_life).guard([this] {
                    if (_view)
                        _view->dispatch(std::string(E::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK));
                }),
                std::move(content));
    if (auto* alert = manager->alertPopup())
        alert->setUserData(lesson);
    n->lockProblemInput();
    // Set before the load, because a missing hint sound comes back as an event and
    // repairProblemAudio then reads this flag to build the file name. Left false, the repair would
    // fetch the problem's regular sound.
    controller.lessonRun().useAlternateSoundType = true;
    s->loadSound(info, true, true);
}

// ---------------------------------------------------------------- the grid

void LessonPlayersRoad::showNavigation()
{
    auto s = screen();
    if (!s)
        return;
    // Opening the grid pauses the player, disables the view and locks the problem's input, so the
    // lesson cannot go on underneath. closeNavigation undoes these steps; a step added here needs
    // its counterpart there.
    s->externalPause();
    if (_view)
        _view->enable(false);
    if (auto n = navi())
        n->lockProblemInput();
    s->processShowNavigation(activeLesson());
    if (auto* c = control())
        c->hideInLessonProblem();
}

void LessonPlayersRoad::closeNavigation()
{
    auto s = screen();
    if (!s)
        return;
    if (_view)
        _view->enable(true);
    if (auto n = navi())
        n->unlockProblemInput();
    s->processCloseNavigation();
    // The in-lesson problem is restored only for the problem-set player; closing the grid over a
    // lecture leaves it hidden.
    if (s->usingProblemSetPlayer())
        if (auto* c = control())
            c->restoreInLessonProblem();
    // Playback resumes last, once the view and the input are enabled again and the grid is gone.
    s->externalResume();
}

void LessonPlayersRoad::changeNavigation(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    if (!s || !n || !n->getProblemData())
        return;
    auto list = n->getProblemData();
    // The choice is read before the grid is closed below. If there is no grid view, the index the
    // problem list already holds is used.
    const int index = s->getNavigationView() ? s->getNavigationView()->selectedIndex() : list->getSelectedIndexForGrid();
    // Index 0 is the lecture in a lesson but not in a quiz: picking 0 there is an ordinary problem
    // jump, so the hint button is left alone.
    const bool lectureJump = !isQuiz() && index == 0;
    const bool bonusJump = list->checkBonusRoundCase(index);
    removePopup();
    if (_view)
        _view->enable(true);
    if (s->usingProblemSetPlayer())
        n->closePopupAndSound();
    // A jump to the bonus round leaves the notepad as it is; other jumps turn it back to its
    // front.
    if (!bonusJump && s->notepad())
        s->notepad()->showCardFront();
    if (s->usingProblemSetPlayer() && !lectureJump)
        if (auto* c = control())
            c->restoreInLessonProblem();
    s->processCloseNavigation();
    // The list reports back whether the new index is the bonus round, and the start road carries
    // out the change. The start road is looked up inside the callback and may be absent, in which
    // case only the index changes.
    list->setSelectedIndexForGrid(index,
                                  [this](bool bonus) {
                                      if (auto* road = start())
                                          road->processLessonGridIndexChanged(_roads.steps(), bonus);
                                  });
    if (lectureJump) {
        if (auto* ui = s->lessonViewUI())
            ui->hintButtonVisible(false);
        s->hideHintButton();
    }
}

} // namespace qv
