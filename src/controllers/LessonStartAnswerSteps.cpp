// The lesson start road's steps around an answer: the problem navigator's
// start and display steps, its keypad, and the answer card's flip.

#include "controllers/LessonStartRoad.h"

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
#include "popups/AlertUtil.h"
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

// The first and last problem whose pieces make the lesson's picture.
std::vector<unsigned> puzzleRange(const QVModel* model)
{
    // The range stays empty without a model or lesson configs, and callers hand it to the puzzle's
    // init as it is.
    std::vector<unsigned> range;
    if (auto configs = model ? model->getLessonConfigData() : nullptr)
        range = PSPuzzle::readRange(configs->getPuzzle());
    return range;
}

} // namespace

// ---------------------------------------------------------------- answers

void LessonStartRoad::problemStarted()
{
    // A new problem is prepared in a set order: leftovers of the problem before are dropped, the
    // puzzle and its sound are set up, the problem class is made, then the panel's buttons are
    // set. Without a navigator or a screen nothing is touched.
    auto n = navi();
    auto s = screen();
    if (!n || !s)
        return;
    if (auto* m = model())
        m->setDebugCanUnAnswer(false);
    // The keyboard icon now opens the problem's keypad.
    LessonSession::claimKeyboardFor(_view, SoftKeyboardSource::LESSON_SCREEN);
    // A puzzle alert of the problem before still waiting ends now.
    _puzzleSound.clear();
    // The channel is shared through SFX, so it outlives a single problem. The listener was cleared
    // just before, so the earlier problem's callback can't load its audio on top of this one.
    if (SFX::puzzleAlertChannel) {
        SFX::puzzleAlertChannel->stop();
        SFX::puzzleAlertChannel.reset();
    }
    auto lesson = activeLesson();
    // The lesson is captured now but the screen is looked up when the lambda runs, because that
    // may be only after the alert sound has ended and the screen may be gone by then.
    auto loadAudio = [this, lesson] {
        if (auto screen = this->screen(); screen && lesson && lesson->getLessonInfo())
            screen->loadSound(*lesson->getLessonInfo());
    };
    if (n->hasPuzzle() && n->getProblemData()) {
        auto& puzzle = LessonSession::of(_view)->puzzle();
        puzzle.init(n->getContentMovie(), n->getProblemData()->getRawProblemsData(), puzzleRange(model()));
        // This is asked only after init, which gives the puzzle this problem's movie, raw problems
        // and piece range. The alert plays while no piece has been answered; later problems load
        // their audio at once.
        if (!puzzle.hasAnyPuzzlePieceBeenAnswered()) {
            // The intro shows; the problem's own audio waits for its sound.
            SFX::puzzleAlertChannel = SFX::playSoundByClassName(SFX::puzzleAlertCls);
            if (SFX::puzzleAlertChannel) {
                // The sound can end after this road is destroyed, so the callback tests the watch
                // before it touches any member.
                LifeToken::Watch alive = _life.watch();
                _puzzleSound.listen(*SFX::puzzleAlertChannel, platform::MediaEvents::SOUND_COMPLETE,
                                    [this, alive, loadAudio](platform::Event&) {
                                        if (alive.expired())
                                            return;
                                        _puzzleSound.clear();
                                        SFX::puzzleAlertChannel.reset();
                                        loadAudio();
                                    });
            } else {
                // No channel means no completion event will come, so the audio is loaded directly;
                // otherwise it would not be loaded here at all.
                loadAudio();
            }
        } else {
            loadAudio();
        }
        puzzle.makePuzzleVisible(true);
    }
    // The keypad steps need this object: showInLessonKeypad returns early while the navigator has
    // no problem class.
    n->setProblemClassObject(n->createProblemClass(n->getProblemType()));
    // The scratchpad and the wallpapers as far as the parent allows them.
    if (auto* panel = s->controlPanel()) {
        // Missing preferences fall back to a default UserPreference, so both buttons still get a
        // definite state. Wallpapers need two consents, the model's flag and a preference other
        // than "none".
        const auto prefs = preferences().value_or(UserPreference());
        auto* m = model();
        panel->setScratchPadButtonEnabled(prefs.scratchPadAllow());
        panel->setWallpapersButtonEnabled(m && m->allWallPapersAvailable && prefs.wallpapersAllowed() != "none");
    }
    s->hideHintButton();
}

// Opens the keypad that fits the current problem. It does nothing for an answered problem or one
// that takes no keyboard input, so callers need not test for that first.
void LessonStartRoad::showInLessonKeypad()
{
    auto n = navi();
    auto popups = _roads.popups();
    if (!n || !popups || !n->getProblemClass())
        return;
    auto list = n->getProblemData();
    const bool answered = list && list->getCurrentProblem()->hasBeenAnswered();
    if (!n->getIsKeyboardQuestion() || answered)
        return;
    // With faux input there is no real text field to bind, so the keypad gets null and works from
    // the cursor lengths alone.
    auto field = PSUtility::isUsingFauxInput() ? nullptr : n->getProblemClass()->getTextFieldForSoftKeyboard();
    const std::vector<int> lengths = n->getProblemClass()->getCursorArray();
    // The match is case sensitive and finds "ROMAN" anywhere in the type's name. Such problems get
    // the letter keypad, the others the numeric one.
    if (n->getProblemType().find("ROMAN") != std::string::npos)
        popups->showSmallKeypadAlpha(field, false, lengths);
    else
        popups->showSmallKeypadNumeric(field, false, lengths);
}

// Brings the keypad in line with the problem shown. Any open keypad is removed first, even when
// one is about to be shown, so the old problem's keypad can't stay behind.
void LessonStartRoad::showProblemNaviKeyboard(bool show)
{
    auto popups = _roads.popups();
    if (!popups)
        return;
    popups->removeSmallKeyboard();
    if (!show) {
        popups->showKeyboardIcon(false);
        return;
    }
    if (!SoftKeyboardSource::userClosedLessonKeypad()) {
        showInLessonKeypad();
        return;
    }
    // Closed by the student: it stays closed, only the icon offers it again.
    auto n = navi();
    auto list = n ? n->getProblemData() : nullptr;
    const bool answered = list && list->getCurrentProblem() && list->getCurrentProblem()->hasBeenAnswered();
    if (n && n->getIsKeyboardQuestion() && !answered)
        popups->showKeyboardIcon(true);
}

// Runs once an answer has been processed and leads to flipMenuAfterAnswering, at once for a plain
// problem or after a pause when the problem has a puzzle.
void LessonStartRoad::displayProcessed()
{
    auto lesson = activeLesson();
    auto* m = model();
    // Only problems done while the model is offline are registered here.
    if (m && lesson && lesson->getLessonInfo() && !m->isOnline())
        m->registerOfflineProblem(*lesson->getLessonInfo());
    auto n = navi();
    if (n && n->hasPuzzle()) {
        auto s = screen();
        auto movie = n->getContentMovie();
        auto& puzzle = LessonSession::of(_view)->puzzle();
        puzzle.init(movie, n->getProblemData()->getRawProblemsData(), puzzleRange(model()));
        // A completed puzzle holds the card for 4000 ms so that the finale can be seen; a puzzle
        // still missing pieces holds it for 1500 ms.
        const int64_t delay = puzzle.isPuzzleCompleted() ? 4000 : 1500;
        if (puzzle.isPuzzleCompleted())
            puzzle.playFinale();
        // The student can't move on during the pause. The delayed flip turns the buttons on again,
        // provided the lesson view is still active and has a notepad.
        if (s)
            s->enableNavButtons(false);
        LifeToken::Watch alive = _life.watch();
        if (auto* loop = platform::RunLoop::currentOrNull()) {
            loop->setTimeout(delay, [this, alive] {
                if (!alive.expired())
                    flipMenuAfterAnswering();
            });
            // The timer now owns the flip; falling through would flip the card twice. Without a
            // run loop no timer exists, and the flip below happens immediately.
            return;
        }
    }
    flipMenuAfterAnswering();
}

// The counterpart of displayProcessed without the flip: the card stays on its present side and
// only that side is refreshed.
void LessonStartRoad::displayNoSwapProcessed()
{
    auto n = navi();
    auto s = screen();
    if (!n || !s || !s->notepad())
        return;
    if (n->isProblemComplete()) {
        // With the front showing, the watermark is set to true only if the problem's field equals
        // "C"; with the other side showing, the menu is updated instead. An incomplete problem
        // skips both but can still be flipped.
        if (s->notepad()->isCardFront())
            s->notepad()->setWatermark(n->getProblemData()->getCurrentProblem()->field_problems == "C");
        else
            s->session().card().updateMenu();
    }
    s->notepad()->enableFlip();
}

// May run from a timer long after the answer, so it checks that the lesson view is still the
// active one before touching the card. The keyboard icon is hidden in either case.
void LessonStartRoad::flipMenuAfterAnswering()
{
    auto s = screen();
    const bool active = s && _view && _view->isLessonView();
    if (active) {
        // swapView tells whether the menu is now shown, and the assets are adjusted to match.
        // Without a navigator the mode is an empty string.
        const bool menu = s->session().card().swapView(navi() ? navi()->getSwapViewMode() : std::string());
        menuSwapAssetAjustment(menu);
    }
    if (auto popups = _roads.popups())
        popups->showKeyboardIcon(false);
    if (active && s->notepad()) {
        // Flipping is enabled before the flip is asked for, and the navigation buttons come back
        // last, ending the lock that displayProcessed set for a puzzle.
        s->notepad()->enableFlip();
        s->notepad()->flipNotepad();
        s->enableNavButtons(true);
    }
}

void LessonStartRoad::menuSwapAssetAjustment(bool menuShown) { LessonRoad::menuSwapAssetAjustment(_view, menuShown); }

} // namespace qv
