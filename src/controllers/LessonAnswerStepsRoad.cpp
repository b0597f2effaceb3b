/*
 * Answers events from the answer card and the problem navigator with steps on the lesson screen,
 * its notepad and the keypad. The event table picks the handler, and handlers look up the screen
 * and the navigator at the moment of the event, because either can be gone. A starting problem
 * sets up its puzzle, its sound and its problem class; once an answer has been displayed, the card
 * swaps and flips, after a pause when the problem has a puzzle. Two keypad methods of LessonReach
 * are defined here as well. Callbacks that outlast a call check the life token before they touch
 * the road.
 */
#include "controllers/LessonAnswerStepsRoad.h"

#include "controllers/ILessonStart.h"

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

// Both sides are string views, so the characters are compared and not the addresses of the event
// constants.
bool is(std::string_view event, std::string_view name) { return event == name; }

// The first and last problem whose pieces make the lesson's picture.
std::vector<unsigned> puzzleRange(const QVModel* model)
{
    // Stays empty without a model or lesson configuration; callers hand it to the puzzle as it is.
    std::vector<unsigned> range;
    if (auto configs = model ? model->getLessonConfigData() : nullptr)
        range = PSPuzzle::readRange(configs->getPuzzle());
    return range;
}

} // namespace

LessonAnswerStepsRoad::LessonAnswerStepsRoad(RoadContext& roads) : LessonReach(roads) {}

// Ends the token, so that a waiting flip or a sound callback finds its watch expired and leaves
// the destroyed road alone.
LessonAnswerStepsRoad::~LessonAnswerStepsRoad() { _life.end(); }

// Both card answers share one handler, as do the two answer warnings; those handlers tell the
// cases apart by the event's type. The last four rows name an event and its sender but no method,
// so no step of this road runs for them.
const EventTable<LessonAnswerStepsRoad> LessonAnswerStepsRoad::EVENTS = {
    {E::EVENT_VIEW_MENU_CONTROLLER_PREP_CORRECT_ANSWER, &LessonAnswerStepsRoad::onPrepCorrectAnswer, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_GOT_CORRECT_ANSWER, &LessonAnswerStepsRoad::onCardAnswer, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_GOT_WRONG_ANSWER, &LessonAnswerStepsRoad::onCardAnswer, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_UPDATE_GRID, &LessonAnswerStepsRoad::onGridUpdate, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_FLIPPED, &LessonAnswerStepsRoad::onCardFlipped, EventSender::AnswerCard},
    {E::EVENT_VIEW_PROBNAV_STARTED, &LessonAnswerStepsRoad::onProblemStarted, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD, &LessonAnswerStepsRoad::onPopupKeyboard, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED, &LessonAnswerStepsRoad::onDisplayProcessed, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED, &LessonAnswerStepsRoad::onDisplayNoSwapProcessed, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_ERROR, &LessonAnswerStepsRoad::onAnswerWarning, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_COMMA_WARNING, &LessonAnswerStepsRoad::onAnswerWarning, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE, &LessonAnswerStepsRoad::onFeedbackSoundComplete, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_LOAD_SOLUTION, &LessonAnswerStepsRoad::onLoadSolution, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_INIT, &LessonAnswerStepsRoad::onTwoPageInit, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_NEXT, &LessonAnswerStepsRoad::onTwoPageNext, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_PREV, &LessonAnswerStepsRoad::onTwoPagePrev, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME, &LessonAnswerStepsRoad::onTwoPageEnterFrame, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_LOAD_NEXT_PROBLEM, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_POPUP_THEOREM, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_REGULAR_CONTENT, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT, EventSender::ProblemNavigator},
};

// ---- The answer card

// The card's grid update: the first one starts the lesson.
void LessonAnswerStepsRoad::onGridUpdate(platform::Event&)
{
    if (auto* road = start())
        road->processProblemSelectRendered(_controller);
}

// The navigator writes the correct answer into the notepad's answer container, so both must exist;
// otherwise nothing is prepared.
void LessonAnswerStepsRoad::onPrepCorrectAnswer(platform::Event&)
{
    auto s = screen();
    if (auto n = navi(); n && s && s->notepad())
        n->prepareCorrectAnswer(s->notepad()->answerContainer());
}

void LessonAnswerStepsRoad::onCardAnswer(platform::Event& e)
{
    auto s = screen();
    if (!s || !s->notepad())
        return;
    // Without preferences the stickers count as enabled: disabled becomes true only when
    // preferences exist and say so.
    auto prefs = preferences();
    const bool disabled = prefs && prefs->stickersDisabled();
    if (is(e.type(), E::EVENT_VIEW_MENU_CONTROLLER_GOT_CORRECT_ANSWER))
        s->notepad()->setCorrectAnswer(disabled);
    else
        s->notepad()->setWrongAnswer(disabled);
}

// A flip reported by the card is taken as the menu side showing, so the assets are adjusted for
// the menu without asking the card.
void LessonAnswerStepsRoad::onCardFlipped(platform::Event&) { menuSwapAssetAjustment(true); }

// ---- The problem navigator

void LessonAnswerStepsRoad::onProblemStarted(platform::Event&) { problemStarted(); }

void LessonAnswerStepsRoad::onPopupKeyboard(platform::Event&)
{
    // On a two-page question's first page no keypad appears here. Turning the page calls
    // showProblemNaviKeyboard(true) itself, so the request dropped here is made up for in
    // onTwoPageNext.
    auto n = navi();
    if (n && n->getIsTwoFrameQuestion() && n->getIsTwoFrameStartPage())
        return; // the keypad waits for the page turn
    showProblemNaviKeyboard(true);
}

void LessonAnswerStepsRoad::onDisplayProcessed(platform::Event&) { displayProcessed(); }

void LessonAnswerStepsRoad::onDisplayNoSwapProcessed(platform::Event&) { displayNoSwapProcessed(); }

void LessonAnswerStepsRoad::onAnswerWarning(platform::Event& e)
{
    // The sound plays for both warnings; only the dialog depends on the event. An answer error
    // brings the empty-answer dialog, the comma warning its own.
    if (auto n = navi())
        n->playAnswerErrorSound();
    if (is(e.type(), E::EVENT_VIEW_PROBNAV_ANSWER_ERROR))
        _roads.alerts().emptyLessonAnswer(nullptr);
    else
        _roads.alerts().answerCommaWarning(nullptr);
}

void LessonAnswerStepsRoad::onFeedbackSoundComplete(platform::Event&) {}

void LessonAnswerStepsRoad::onLoadSolution(platform::Event&)
{
    if (auto s = screen())
        s->loadSolution();
}

void LessonAnswerStepsRoad::onTwoPageInit(platform::Event&)
{
    if (auto n = navi()) {
        n->showTwoPageAssets(true);
        n->initTwoPageNext();
    }
}

// The page is turned before the keypad is asked for, the reverse of onTwoPagePrev, which takes the
// keypad away when the student goes back.
void LessonAnswerStepsRoad::onTwoPageNext(platform::Event&)
{
    if (auto n = navi())
        n->twoPageNextClick();
    showProblemNaviKeyboard(true);
}

void LessonAnswerStepsRoad::onTwoPagePrev(platform::Event&)
{
    auto n = navi();
    if (n)
        n->twoPagePrevClick();
    // Only a keyboard question has a keypad to take away; passing false also hides the keyboard
    // icon, so neither is left over the first page.
    if (n && n->getIsKeyboardQuestion())
        showProblemNaviKeyboard(false);
}

// The scratchpad asked for on the first page opens once the page has turned.
void LessonAnswerStepsRoad::onTwoPageEnterFrame(platform::Event&)
{
    auto& scratchpad = _controller.scratchpadControl();
    if (scratchpad.showScratchpadWhenAssetsReady())
        scratchpad.showInLessonScatchpad();
}


// ---------------------------------------------------------------- answers

void LessonAnswerStepsRoad::problemStarted()
{
    // Nothing below is touched unless both the navigator and the screen are there, so a late start
    // event changes no shared state.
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
    // The alert channel is shared through SFX and outlives a single problem. The listener above is
    // dropped first, so the earlier problem's callback can no longer load audio over this one.
    if (SFX::puzzleAlertChannel) {
        SFX::puzzleAlertChannel->stop();
        SFX::puzzleAlertChannel.reset();
    }
    auto lesson = activeLesson();
    // The lesson is captured now, but the screen is looked up when the lambda runs, which may be
    // only after the alert sound has ended. A screen or lesson that is missing by then means no
    // sound is loaded.
    auto loadAudio = [this, lesson] {
        if (auto screen = this->screen(); screen && lesson && lesson->getLessonInfo())
            screen->loadSound(*lesson->getLessonInfo());
    };
    if (n->hasPuzzle() && n->getProblemData()) {
        auto& puzzle = LessonSession::of(_view)->puzzle();
        puzzle.init(n->getContentMovie(), n->getProblemData()->getRawProblemsData(), puzzleRange(model()));
        if (!puzzle.hasAnyPuzzlePieceBeenAnswered()) {
            // The intro shows; the problem's own audio waits for its sound.
            SFX::puzzleAlertChannel = SFX::playSoundByClassName(SFX::puzzleAlertCls);
            // No channel means no completion event will come, so the audio is loaded at once in
            // the other branch instead of waiting for it.
            if (SFX::puzzleAlertChannel) {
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
                loadAudio();
            }
        } else {
            loadAudio();
        }
        // Runs in all three cases, without waiting for the alert sound: the puzzle is visible
        // while the alert still plays.
        puzzle.makePuzzleVisible(true);
    }
    // showInLessonKeypad returns early while the navigator has no problem class, and takes the
    // text field and the cursor lengths from it, so the class has to be set before a keypad can
    // open.
    n->setProblemClassObject(n->createProblemClass(n->getProblemType()));
    // The scratchpad and the wallpapers as far as the parent allows them.
    if (auto* panel = s->controlPanel()) {
        // Missing preferences fall back to a default UserPreference, so the buttons still get a
        // definite state. Wallpapers need both the model's availability flag and a permission
        // other than "none".
        const auto prefs = preferences().value_or(UserPreference());
        auto* m = model();
        panel->setScratchPadButtonEnabled(prefs.scratchPadAllow());
        panel->setWallpapersButtonEnabled(m && m->allWallPapersAvailable && prefs.wallpapersAllowed() != "none");
    }
    s->hideHintButton();
}

// Opens the keypad that fits the current problem. It needs the navigator, the popups and a problem
// class, and does nothing for a question without keyboard input or one that has already been
// answered, so an answered problem cannot be typed into through it.
void LessonReach::showInLessonKeypad()
{
    auto n = navi();
    auto popups = _roads.popups();
    if (!n || !popups || !n->getProblemClass())
        return;
    auto list = n->getProblemData();
    const bool answered = list && list->getCurrentProblem()->hasBeenAnswered();
    if (!n->getIsKeyboardQuestion() || answered)
        return;
    // With faux input no native text field is passed, so the keypad gets a null field and only the
    // cursor lengths describe the input.
    auto field = PSUtility::isUsingFauxInput() ? nullptr : n->getProblemClass()->getTextFieldForSoftKeyboard();
    const std::vector<int> lengths = n->getProblemClass()->getCursorArray();
    // A type that contains "ROMAN" anywhere in its name gets the letter keypad; other types get
    // the numeric one.
    if (n->getProblemType().find("ROMAN") != std::string::npos)
        popups->showSmallKeypadAlpha(field, false, lengths);
    else
        popups->showSmallKeypadNumeric(field, false, lengths);
}

// Brings the keypad and its icon in line with the problem. An open keypad is removed first in each
// case, so a second request replaces it and does not stack another. After that, false hides the
// icon, while true opens the keypad unless the student closed it earlier. For example, with a
// closed keypad and an unanswered keyboard question only the icon appears; once that question is
// answered, not even the icon is shown by this call.
void LessonReach::showProblemNaviKeyboard(bool show)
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

void LessonAnswerStepsRoad::displayProcessed()
{
    auto lesson = activeLesson();
    auto* m = model();
    // Only work done without a connection is registered with the model; online, this step is
    // skipped.
    if (m && lesson && lesson->getLessonInfo() && !m->isOnline())
        m->registerOfflineProblem(*lesson->getLessonInfo());
    auto n = navi();
    if (n && n->hasPuzzle()) {
        auto s = screen();
        auto movie = n->getContentMovie();
        auto& puzzle = LessonSession::of(_view)->puzzle();
        // The puzzle is read again from the problem data after the answer, so the completion test
        // below sees the piece just answered.
        puzzle.init(movie, n->getProblemData()->getRawProblemsData(), puzzleRange(model()));
        // The finale gets the longer pause: a completed picture waits 4000 before the card flips,
        // an unfinished one 1500.
        const int64_t delay = puzzle.isPuzzleCompleted() ? 4000 : 1500;
        if (puzzle.isPuzzleCompleted())
            puzzle.playFinale();
        // The buttons stay off during the pause, so the student cannot move to another problem
        // before the flip; flipMenuAfterAnswering turns them on again.
        if (s)
            s->enableNavButtons(false);
        LifeToken::Watch alive = _life.watch();
        if (auto* loop = platform::RunLoop::currentOrNull()) {
            loop->setTimeout(delay, [this, alive] {
                if (!alive.expired())
                    flipMenuAfterAnswering();
            });
            // The timer now owns the flip, and returning here keeps it from happening twice.
            // Without a run loop the code falls through and flips at once.
            return;
        }
    }
    flipMenuAfterAnswering();
}

// The display step without a card swap. For a complete problem, a card on its front gets the
// watermark, with true when the recorded result is "C", while a card on its back has its menu
// refreshed. Flipping is enabled in either case, also when the problem is not complete.
void LessonAnswerStepsRoad::displayNoSwapProcessed()
{
    auto n = navi();
    auto s = screen();
    if (!n || !s || !s->notepad())
        return;
    if (n->isProblemComplete()) {
        if (s->notepad()->isCardFront())
            s->notepad()->setWatermark(n->getProblemData()->getCurrentProblem()->field_problems == "C");
        else
            s->session().card().updateMenu();
    }
    s->notepad()->enableFlip();
}

// Ends the answer's display: swap the card, adjust the assets, flip the notepad, free the
// navigation buttons. It may run from a timer, so it checks again that the lesson view is still
// the one shown; if the student has left, only the keyboard icon is hidden.
void LessonAnswerStepsRoad::flipMenuAfterAnswering()
{
    auto s = screen();
    const bool active = s && _view && _view->isLessonView();
    if (active) {
        // The card reports which side it ended on, and that result, not an assumed one, drives the
        // asset adjustment.
        const bool menu = s->session().card().swapView(navi() ? navi()->getSwapViewMode() : std::string());
        menuSwapAssetAjustment(menu);
    }
    if (auto popups = _roads.popups())
        popups->showKeyboardIcon(false);
    if (active && s->notepad()) {
        // Flipping is enabled before the flip is asked for, and the buttons come back last, once
        // the card has been told to turn.
        s->notepad()->enableFlip();
        s->notepad()->flipNotepad();
        s->enableNavButtons(true);
    }
}

void LessonAnswerStepsRoad::menuSwapAssetAjustment(bool menuShown) { LessonRoad::menuSwapAssetAjustment(_view, menuShown); }

} // namespace qv
