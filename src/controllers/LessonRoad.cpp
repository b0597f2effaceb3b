/*
 * Handles what happens around the lesson's problems: turning the card between problem and menu,
 * the custom-content steps, and the ways out at the end of a lesson. Each turn of the card goes
 * through swapView and then menuSwapAssetAjustment, which hides or shows the problem's parts to
 * match the side now up. The end begins with a report card that arrives by callback and opens a
 * dialog, whose buttons lead to the next lesson, the gradebook or logout. Those ways out share
 * closeLesson, which hands the work to the navigation road and may run a further step afterwards.
 */
#include "controllers/LessonRoad.h"

#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "constants/QVEvents.h"
#include "controllers/GuardedDialog.h"
#include "controllers/ILessonBook.h"
#include "controllers/ILessonClosing.h"
#include "controllers/IScreenEntry.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/LessonGrade.h"
#include "model/data/ReportCard.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/LessonInfo.h"
#include "model/valueobjects/UserPreference.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
#include "platform/shell/Screen.h"
#include "popups/PopupManager.h"
#include "problemtypes/PSUtility.h"
#include "testing/Debug.h"
#include "utils/PSPuzzle.h"
#include "utils/SFX.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/ControlPanel.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"

namespace qv {

using E = QVEvents;

namespace {

void removePopupAndKeypad(IControllerSteps& controller)
{
    controller.roads().alerts().remove();
    if (auto popups = controller.view()->getPopupManager())
        popups->removeSmallKeyboard();
}

// Without subscription data the default preferences are returned, so callers need no null check.
// Whatever the defaults allow then applies.
UserPreference studentPreferences(QVModel* model)
{
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    return accounts ? accounts->getLoggedInStudentPreferences() : UserPreference();
}

} // namespace

LessonRoad::LessonRoad(RoadContext& roads)
    : _roads(roads), _controller(roads.steps())
{
}

// Callbacks of the report card, the closing and the dialogs are guarded by this token and do
// nothing once it has ended.
LessonRoad::~LessonRoad() { _life.end(); }

// A next lesson is offered only when all three hold: lessons are not limited, one may be started
// offline, and the card has one after the active lesson. The card is asked last, and not at all if
// either flag already rules the offer out.
bool LessonRoad::offersNextLesson(const ReportCard& card, const std::shared_ptr<LessonGrade>& active,
                                  bool lessonsLimited, bool canStartOffline)
{
    return !lessonsLimited && canStartOffline && card.getNextLessonGrade(active) != nullptr;
}

std::shared_ptr<LessonView> LessonRoad::lessonView(IControllerSteps& controller)
{
    auto* view = controller.view();
    return view ? view->lessonScreen() : nullptr;
}

// The four custom-content events share one handler, which passes the event's type on; the branches
// are in eventViewLessonCustomContentHandle, and a new type needs a branch there as well as a row
// here.
const EventTable<LessonRoad> LessonRoad::EVENTS = {
    {E::EVENT_VIEW_LESSON_CLEAN_UP_MOVIEPLAYERS, &LessonRoad::onCleanUp},
    {E::EVENT_VIEW_LESSON_FLIP_BUTTON, &LessonRoad::onFlip},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_BONUS, &LessonRoad::onGridBonus},
    {E::EVENT_VIEW_LESSON_COMPLETE_CLOSE, &LessonRoad::onCompleteClose},
    {E::EVENT_VIEW_LESSON_CONGRATS_COMPLETE, &LessonRoad::onCongratsComplete},
    {E::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND, &LessonRoad::onCompleteBonusRound},
    {E::EVENT_VIEW_LESSON_COMPLETE_LOGOUT, &LessonRoad::onCompleteLogout},
    {E::EVENT_VIEW_LESSON_COMPLETE_GRADEBOOK, &LessonRoad::onCompleteGradebook},
    {E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_START, &LessonRoad::onCustomContent},
    {E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_STARTED, &LessonRoad::onCustomContent},
    {E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_EXIT, &LessonRoad::onCustomContent},
    {E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED, &LessonRoad::onCustomContent},
};

void LessonRoad::onCustomContent(platform::Event& e)
{
    eventViewLessonCustomContentHandle(_controller, e.type());
}

void LessonRoad::onGridBonus(platform::Event& e)
{
    RoadContext::openThrough(_roads.links().bonusRound, "bonusRound", e);
}

// ---------------------------------------------------------------- the card

void LessonRoad::eventViewLessonFlipButton(IControllerSteps& controller)
{
    auto* card = LessonSession::cardOf(controller.view());
    if (!card || !card->getUpdatedLessonView())
        return;
    auto screen = lessonView(controller);
    auto navi = LessonSession::navigatorOf(controller.view());
    // When the card is on the movie player, the popup, the keypad and the navigator's UI are taken
    // away before the turn, so that they do not stay over the menu.
    if (card->isMoviePlayerView()) {
        removePopupAndKeypad(controller);
        if (navi)
            navi->removeUI();
    }
    if (screen && screen->usingLecturePlayer())
        screen->getLecturePlayer()->unloadMovie();
    // A solution shown over the problem gives way before the card turns.
    const bool customContent = navi && PSUtility::isProblemCustomContent(navi->getProblemType());
    // For ordinary problems the solution gives way only when the menu is up, that is, on the way
    // back to the problem. For custom content it gives way in both directions.
    if (screen && screen->usingSolutionPlayer() && (card->isMenuView() || customContent))
        screen->restoreProblem();
    // swapView reports which side is now up. The adjustment must use that result and not the side
    // seen before the turn.
    const bool menuShown = card->swapView();
    menuSwapAssetAjustment(controller.view(), menuShown);
}

// Brings the problem's parts in line with the card: with the menu shown, the assets, the puzzle
// clip, a two-frame question's pages and the session's puzzle are hidden, and with it gone they
// return. Each part is looked up on its own, so a missing navigator or panel does not keep the
// others from being set.
void LessonRoad::menuSwapAssetAjustment(QVView* view, bool menuShown)
{
    if (auto navi = LessonSession::navigatorOf(view)) {
        navi->showProblemAssets(!menuShown);
        if (auto movie = navi->getContentMovie())
            if (auto puzzle = movie->childByName("puzzle1"))
                puzzle->setVisible(!menuShown);
        if (navi->getIsTwoFrameQuestion())
            navi->showTwoPageAssets(!menuShown);
    }
    if (auto* session = LessonSession::of(view))
        session->puzzle().makePuzzleVisible(!menuShown);
    // The scratchpad button needs both the problem side up and the student's permission, so
    // turning back to the problem does not enable it for a student who may not use it.
    if (auto screen = view ? view->lessonScreen() : nullptr)
        if (auto* panel = screen->controlPanel())
            panel->setScratchPadButtonEnabled(!menuShown && studentPreferences(view->model()).scratchPadAllow());
}

// Turns the card after an answer. Unlike the flip button it passes the navigator's swap mode to
// swapView, or an empty mode without a navigator, and it turns the notepad along with the card.
void LessonRoad::flipMenuAfterAnswering(IControllerSteps& controller)
{
    auto screen = lessonView(controller);
    if (!screen)
        return;
    auto navi = LessonSession::navigatorOf(controller.view());
    const bool menuShown = screen->session().card().swapView(navi ? navi->getSwapViewMode() : std::string());
    menuSwapAssetAjustment(controller.view(), menuShown);
    if (auto popups = controller.view()->getPopupManager())
        popups->showKeyboardIcon(false);
    if (auto* card = screen->notepad()) {
        // Flipping is enabled just before the notepad is turned, so that a notepad held fixed
        // during the problem can follow the card.
        card->enableFlip();
        card->flipNotepad();
    }
    screen->enableNavButtons(true);
}

void LessonRoad::eventViewLessonCleanUpMoviePlayers(IControllerSteps& controller)
{
    // Popup and keypad go whichever player is in use; the navigator's own popup and sound are
    // closed only with the problem-set player.
    removePopupAndKeypad(controller);
    auto screen = lessonView(controller);
    if (screen && screen->usingProblemSetPlayer())
        if (auto navi = LessonSession::navigatorOf(controller.view()))
            navi->closePopupAndSound();
}

void LessonRoad::eventViewLessonCustomContentHandle(IControllerSteps& controller, std::string_view event)
{
    auto screen = lessonView(controller);
    if (!screen)
        return;
    // Starting and leaving custom content need the same quiet screen: effects and the player's
    // sound stop, and the notepad's watermark is hidden.
    if (event == E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_START || event == E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_EXIT) {
        SFX::stopAllSounds();
        screen->stopCurrentPlayerSound();
        if (auto* card = screen->notepad())
            card->hideWatermark();
    } else if (event == E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_STARTED) {
        // The lesson's sound is loaded at this second event, after the start event has silenced
        // the player; loaded earlier it could be stopped again at once.
        auto* model = controller.model();
        auto grades = model ? model->getGradeData() : nullptr;
        auto active = grades ? grades->activeLessonGrade() : nullptr;
        if (active && active->getLessonInfo())
            screen->loadSound(*active->getLessonInfo());
    } else if (event == E::EVENT_VIEW_LESSON_CUSTOM_CONTENT_CONFIRMED) {
        // Acts only while the notepad shows its front. Once the card has been turned, a repeated
        // confirmation would otherwise turn it back.
        auto* card = screen->notepad();
        if (!card || !card->isCardFront())
            return;
        if (auto navi = LessonSession::navigatorOf(controller.view()))
            navi->removeUI();
        flipMenuAfterAnswering(controller);
    }
}

// ---------------------------------------------------------------- the end

void LessonRoad::eventViewLessonCongratsComplete(IControllerSteps& controller)
{
    auto* model = controller.model();
    auto* view = controller.view();
    if (!model || !view || !view->getActiveView())
        return;
    // The report card may arrive after the road has ended or may come back empty; no dialog is
    // opened in either case.
    LifeToken::Watch alive = _life.watch();
    model->getReportCard(true, view->getActiveView()->stage(), [this, alive](const std::shared_ptr<ReportCard>& card) {
        if (alive.expired() || !card)
            return;
        auto* m = _roads.model();
        const UserPreference preferences = studentPreferences(m);
        // The locks are checked against the student's preferences before the card is asked for its
        // next lesson, so the offer below rests on an up-to-date card.
        card->checkLessonsLock(preferences);
        // Without a lesson book nothing limits offline starts, so this counts as true and the
        // offer depends on the other conditions.
        const bool canStart = !_roads.links().lessonBook || _roads.links().lessonBook->canStartNextOfflineLesson(_roads.steps());
        auto grades = m ? m->getGradeData() : nullptr;
        const bool next = grades && offersNextLesson(*card, grades->activeLessonGrade(), preferences.lessonsLimited(),
                                                     canStart);
        GuardedDialog dialogs(_life);
        // Turns a step of this road into a guarded button callback. The guard object is captured
        // by reference, which is fine because this helper is used only before the function
        // returns; the callbacks themselves hold just the road and the step.
        auto guarded = [this, &dialogs](void (LessonRoad::*step)(IControllerSteps&)) {
            return dialogs.guard([this, step] { (this->*step)(_roads.steps()); });
        };
        _roads.alerts().lessonComplete(
            next, guarded(&LessonRoad::gotoNextLesson), guarded(&LessonRoad::eventViewLessonCompleteGradebook),
            guarded(&LessonRoad::eventViewLessonCompleteLogout), dialogs.guard([this] {
                // Closing the dialog leaves the lesson open, and the book is told that the student
                // comes from a completed lesson.
                if (auto* book = _roads.links().lessonBook)
                    book->setReturningFromLessonComplete(true);
                _roads.alerts().remove();
            }));
    });
}

void LessonRoad::gotoNextLesson(IControllerSteps& controller)
{
    // The switch waits for the closing to finish, because it replaces the lesson whose grades are
    // still being sent. The book is looked up at that later moment.
    LifeToken::Watch alive = _life.watch();
    closeLesson(controller, [this, alive] {
        if (alive.expired())
            return;
        if (auto* book = _roads.links().lessonBook)
            book->switchToNextLesson(_roads.steps());
    });
}

void LessonRoad::eventViewLessonCompleteGradebook(IControllerSteps& controller)
{
    LifeToken::Watch alive = _life.watch();
    // Without a lesson screen the call ends here. Otherwise a second press would close again and
    // remove two screens that do not belong to the lesson.
    if (!lessonView(controller))
        return;
    // The bookmark is updated once the closing reports back, while the screens below are removed
    // without waiting for it.
    closeLesson(controller, [this, alive] {
        if (alive.expired())
            return;
        if (auto* book = _roads.links().lessonBook)
            book->updateBookmarkForLessonSelector(_roads.steps());
    });
    // The lesson screen and the book go at once; the student home stays under the gradebook.
    popScreens(controller, 2);
    // The gradebook's road takes the loading animation down once it is filled.
    if (!_roads.links().studentGradebook)
        controller.roads().alerts().loading(false);
    platform::Event open(std::string(E::EVENT_VIEW_MMENU_GB), false, false);
    RoadContext::openThrough(_roads.links().studentGradebook, "studentGradebook", open);
}

void LessonRoad::eventViewLessonCompleteLogout(IControllerSteps& controller)
{
    if (!lessonView(controller))
        return;
    // No later step and no sync is requested here, so logging out does not wait for the grades at
    // this point.
    closeLesson(controller, {}, false);
    // The lesson screen, the book and the student home: the login screen remains.
    popScreens(controller, 3);
}

void LessonRoad::eventViewLessonCompleteBonusRound(platform::Event& e)
{
    // The end-of-lesson display is updated before the event is passed to the bonus road.
    if (auto screen = lessonView(_controller))
        screen->showEndOfLesson(0);
    Debug::msg("LessonRoad: the Bonus Round starts here (its own road)");
    RoadContext::openThrough(_roads.links().bonusRound, "bonusRound", e);
}

void LessonRoad::popScreens(IControllerSteps& controller, int count)
{
    // Removes from the top without looking at what is there, so the count must match the screens
    // that are really stacked: 2 for the gradebook, 3 for logout.
    for (int i = 0; i < count; ++i)
        controller.view()->removeCurrentView();
}

void LessonRoad::closeLesson(IControllerSteps&, std::function<void()> afterSync, bool sync)
{
    // One closing for every way out of a lesson: the navigation road's, with
    // its bounded wait for the grades and its guard against a second close.
    auto* navigation = _roads.links().lessonClosing;
    // Without the closing link the missing answer is reported and afterSync is not run, so the
    // lesson is not switched while it is still open.
    if (!navigation) {
        RoadContext::unanswered("lessonClosing", "closeLesson");
        return;
    }
    std::function<void(bool)> step;
    // The closing's bool result is dropped: afterSync runs whichever value is reported. With no
    // afterSync an empty function is passed on, which the closing receives as having no later
    // step.
    if (afterSync)
        step = [afterSync = std::move(afterSync)](bool) { afterSync(); };
    navigation->closeLesson(std::move(step), sync);
}

} // namespace qv
