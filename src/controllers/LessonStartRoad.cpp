/*
 * Takes a lesson from the creation of its screen to its first content and follows the loading
 * after that. Wired events enter through the EVENTS table, whose handlers pass them to the steps
 * below. creationComplete fills the screen and initializes the card, which leads to
 * processProblemSelectRendered; that starts the lesson once, guarded by the controller's
 * initializingLesson flag. startLesson then opens the quiz, the lecture or the next problem, and
 * grid selections come back through processLessonGridIndexChanged. Delayed work holds a watch on
 * _life, so it does nothing after the road has ended.
 */
#include "controllers/LessonStartRoad.h"

#include <cmath>
#include <cstdio>

#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/GuardedDialog.h"
#include "controllers/LessonDownloadOnDemand.h"
#include "controllers/LessonRoad.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "controllers/ScratchpadControl.h"
#include "downloading/ContentPaths.h"
#include "downloading/LocalFileOperations.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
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
#include "platform/display/Clip.h"
#include "platform/events/Event.h"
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
#include "utils/SoftKeyboardSource.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/ControlPanel.h"
#include "views/screens/components/lesson/LessonProblemNavigation.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/LessonUI.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "wallpaper/WPController.h"

namespace qv {

namespace {

using E = QVEvents;

void log(const std::string& text) { Debug::msg("LessonStartRoad: " + text); }

} // namespace

// ---------------------------------------------------------------- pure steps

LessonStartRoad::Start LessonStartRoad::startChoice(bool quiz, bool lectureViewed, bool practiceTried,
                                                    bool problemTried)
{
    // A quiz is settled first, whatever the grade says about the lecture or attempts.
    if (quiz)
        return Start::Quiz;
    // The lecture opens if it was not viewed, or if it was viewed but neither practice nor
    // problems were tried. For example, viewed with one practice attempt gives NextArrow; viewed
    // with no attempts gives Lecture.
    if (!lectureViewed || (!practiceTried && !problemTried))
        return Start::Lecture;
    return Start::NextArrow;
}

void LessonStartRoad::startLesson(LessonView& screen, ProblemDataCollection& list, bool quiz,
                                  const std::function<void(bool)>& gridChanged)
{
    auto grade = list.grade();
    // Without a grade all three facts are false, so a lesson that is not a quiz starts with its
    // lecture. checkAttempts(true) supplies the practice attempts, checkAttempts(false) the
    // problem attempts.
    const Start choice = startChoice(quiz, grade && grade->getLectureViewed(), grade && grade->checkAttempts(true),
                                     grade && grade->checkAttempts(false));
    switch (choice) {
    case Start::Quiz:
        screen.startQuiz();
        return;
    case Start::Lecture:
        // Index 0 is selected in the grid and the change is reported through gridChanged, which
        // may be empty. The lambda holds gridChanged by reference, so it is valid only while this
        // call runs.
        list.setSelectedIndexForGrid(0, [&](bool bonus) {
            if (gridChanged)
                gridChanged(bonus);
        });
        return;
    case Start::NextArrow:
        screen.processNextButton();
        return;
    }
}

int LessonStartRoad::progressPercent(double loaded, double total)
{
    // An unknown or zero total counts as 0 percent; dividing by it could give a value that has no
    // valid conversion to int.
    if (total <= 0)
        return 0;
    // Rounding goes up, so 1 of 3 bytes (33.3) gives 34 and any small progress shows at least 1.
    // The result is not capped: 150 of 100 gives 150.
    return static_cast<int>(std::ceil(loaded / total * 100));
}

std::string LessonStartRoad::progressText(double loaded, double total)
{
    return std::to_string(progressPercent(loaded, total)) + "%";
}

// ---------------------------------------------------------------- the road

LessonStartRoad::LessonStartRoad(RoadContext& roads)
    : LessonReach(roads), _controlShared(std::make_shared<LessonScreenControl>(roads)), _control(*_controlShared)
{
}

// Ending the life makes the watches held by pending timeouts expire, so their callbacks return
// before using the destroyed road.
LessonStartRoad::~LessonStartRoad() { _life.end(); }

// Rows with a handler are answered by this road; rows without one only name the event. The two
// load events share a handler, because both load whatever the active lesson's info describes.
const EventTable<LessonStartRoad> LessonStartRoad::EVENTS = {
    {E::EVENT_VIEW_LESSON_CREATION_COMPLETE, &LessonStartRoad::onCreationComplete},
    {E::EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ, &LessonStartRoad::onLoadLessonOrQuiz},
    {E::EVENT_VIEW_LESSON_LOAD_BATCH_LESSON, &LessonStartRoad::onLoadLessonOrQuiz},
    {E::EVENT_VIEW_LESSON_PROGRESS_PS_LECTURE_QUIZ, &LessonStartRoad::onProgress},
    {E::EVENT_VIEW_LESSON_DONELOAD_PS_LECTURE_QUIZ, &LessonStartRoad::onSecurityError},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE, &LessonStartRoad::onGridChange},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_RENDERED, &LessonStartRoad::onGridRendered},
    {E::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE, &LessonStartRoad::onLoadLecture},
    {E::EVENT_VIEW_LECTURE_STARTED, &LessonStartRoad::onLectureStarted},
    // Sent by the screen's parts for listeners of their own, or answered by no code yet.
    {E::EVENT_VIEW_LECTURE_CUSTOM_CONTENT},
    {E::EVENT_VIEW_LECTURE_DONE_BUTTON},
    {E::EVENT_VIEW_LESSON_CONGRATS_CLOSE},
    {E::EVENT_VIEW_LESSON_DISPOSE},
    {E::EVENT_VIEW_LESSON_LOAD_LECTURE_AUDIO},
    {E::EVENT_VIEW_LESSON_MY_ANSWER},
    {E::EVENT_VIEW_LESSON_VIEW_BACK_PRESSED},
    {E::EVENT_VIEW_LESSON_VIEW_NEXT_PRESSED},
    {E::EVENT_VIEW_LESSON_VIEW_PREVIOUS_PRESSED},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_CREATION_COMPLETE},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_VARS_READY},
    {E::EVENT_VIEW_POPUP_HINT_NOTIFY_REMOVED, EventSender::Popups},
};

// ---- The lesson screen

void LessonStartRoad::onCreationComplete(platform::Event&) { creationComplete(_controller); }

void LessonStartRoad::onGridRendered(platform::Event&) { processProblemSelectRendered(_controller); }

void LessonStartRoad::onGridChange(platform::Event&) { lessonViewGridGridChange(_controller); }

void LessonStartRoad::onLoadLessonOrQuiz(platform::Event&) { loadSelectedLessonLectureOrQuiz(); }

void LessonStartRoad::onProgress(platform::Event&) { loadProgress(); }

void LessonStartRoad::onSecurityError(platform::Event&)
{
    log("security error while the problem set loaded");
}

void LessonStartRoad::onLoadLecture(platform::Event&)
{
    // The lecture's loading is left to the controller's lesson download, so nothing about it is
    // tracked here.
    _controller.lessonDownload().eventViewLecturePlayerLoadLecture();
}

// The lecture is not marked as viewed at once but LECTURE_VIEW_DELAY_MS (1000 ms) after its start.
// Without a run loop no timer is set and the view is not recorded.
void LessonStartRoad::onLectureStarted(platform::Event&)
{
    LifeToken::Watch alive = _life.watch();
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->setTimeout(LECTURE_VIEW_DELAY_MS, [this, alive] {
            if (!alive.expired())
                updateViewsLecture();
        });
}

// ---------------------------------------------------------------- opening

void LessonStartRoad::creationComplete(IControllerSteps& controller)
{
    // The notice can arrive when another view is active; then nothing is set up and the lesson's
    // flags stay as they were.
    auto lessonScreen = _view ? _view->activeViewAs<LessonView>() : nullptr;
    if (!lessonScreen) {
        log("creation notice without an active lesson screen");
        return;
    }
    // The navigator's events reach the controller through the view manager.
    _view->setProblemNavigator(lessonScreen->session().navigator());
    // Raised before the card is initialized below, because the card's update may start the lesson
    // during that call. The start lowers it, which is how the later check knows whether the lesson
    // still has to be started.
    controller.lessonRun().initializingLesson = true;
    lessonScreen->initializePlayers(false);
    if (auto prefs = preferences())
        lessonScreen->setPreferences(*prefs);
    lessonScreen->initializeView();
    lessonScreen->initializeData(activeLesson());
    // The notecard's stickers: the course's list, the student's preferences
    // and the share of stickers the enrolment unlocks.
    if (auto* chrome = lessonScreen->lessonViewUI()) {
        // Each link from model to enrolment may be absent. A missing enrolment unlocks a share of
        // 0.0, missing preferences become defaults, and without a course the stickers are not
        // initialized.
        auto* m = model();
        auto accounts = m ? m->getStudentSubscriptionData() : nullptr;
        const auto& student = accounts ? accounts->loggedInStudent() : nullptr;
        auto enrolment = student ? accounts->getSubscriptionByStudentID(student->id) : nullptr;
        auto course = m ? m->getCourseConfigData() : nullptr;
        if (course)
            chrome->initData(course->getStickers(), preferences().value_or(UserPreference()),
                             enrolment ? enrolment->unlock_stickers : 0.0);
    }
    _view->setGlobalLessonView(lessonScreen);
    // The wallpaper controller dyes the notecard; the screen puts the
    // loaded wallpaper behind the lesson.
    if (auto prefs = preferences())
        _roads.wallpapers().init(*prefs);
    lessonScreen->resizeWallpaper();
    // The card shows its menu side and asks for the grid's update at once,
    // which starts the lesson before this returns.
    lessonScreen->session().card().init(_control);
    if (controller.lessonRun().initializingLesson) {
        // The card's update did not come through the view manager (no relay):
        // the lesson still starts.
        processProblemSelectRendered(controller);
    }
    // A lesson opened again after its end goes straight to the choices.
    if (controller.lessonRun().returningFromLessonCongrats)
        lessonScreen->showEndOfLessonSelect(END_OF_LESSON_DELAY_MS);
}

// Runs each time the grid reports that it is rendered, but only the first time after
// creationComplete does it start the lesson. Later calls just hide the hint button and allow the
// hint animation again.
void LessonStartRoad::processProblemSelectRendered(IControllerSteps& controller)
{
    if (controller.lessonRun().initializingLesson) {
        // Lowered before the start, so a render notice raised while the lesson is starting can't
        // start it a second time.
        controller.lessonRun().initializingLesson = false;
        processLessonInitialized(controller);
    }
    if (auto s = screen())
        s->hideHintButton();
    QVModel::setTrackerShowHintAnim(true);
}

// Needs the screen, the navigator and its problem list; if one is missing, no content is chosen.
// The preferences reach the navigator before the choice, so the first content already follows
// them.
void LessonStartRoad::processLessonInitialized(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    if (!s || !n)
        return;
    n->updateLessonConfig(preferences());
    auto list = n->getProblemData();
    if (!list)
        return;
    // The callback asks the context for the controller's steps when it runs, instead of keeping
    // the reference passed in here.
    startLesson(*s, *list, isQuiz(),
                [this](bool bonus) { processLessonGridIndexChanged(_roads.steps(), bonus); });
}

// Sorts a grid selection: a bonus goes out through the bonus round's link to the road that handles
// it, any other selection changes the problem on this screen.
void LessonStartRoad::processLessonGridIndexChanged(IControllerSteps& controller, bool bonus)
{
    if (bonus) {
        // The same road as the screen's own Bonus Round selection.
        platform::Event e(std::string(QVEvents::EVENT_VIEW_PROBLEM_SELECT_GRID_BONUS), false, false);
        RoadContext::openThrough(_roads.links().bonusRound, "bonusRound", e);
        return;
    }
    lessonViewGridGridChange(controller);
}

// The running question is stopped and the card hidden before changeProblem, so the old problem's
// sound or menu does not carry over into the new one.
void LessonStartRoad::lessonViewGridGridChange(IControllerSteps&)
{
    auto s = screen();
    if (!s)
        return;
    s->stopCurrentQuestion();
    s->session().card().hide();
    QVModel::setTrackerShowHintAnim(true);
    s->changeProblem();
}

void LessonStartRoad::loadSelectedLessonLectureOrQuiz()
{
    auto s = screen();
    auto lesson = activeLesson();
    if (!s || !lesson || !lesson->getLessonInfo())
        return;
    // The loading view shows only for content played from the host; local
    // content starts at once.
    _loadingShown = true;
    // The loading flag is set before this call because progress notices may arrive while it runs;
    // set afterwards, it could undo the clearing that loadProgress does at 100 percent.
    s->loadLessonLectureQuiz(*lesson->getLessonInfo());
}

void LessonStartRoad::loadProgress()
{
    auto s = screen();
    // A progress notice without a problem set player is ignored, and the last text and flag stay.
    auto* ps = s ? s->getProblemSetPlayer() : nullptr;
    if (!ps)
        return;
    _loadingText = progressText(ps->psBytesLoaded(), ps->psBytesTotal());
    // Tested with >= because the percent is not capped. A total still at zero gives 0 percent, so
    // the flag stays up until real sizes are known.
    if (progressPercent(ps->psBytesLoaded(), ps->psBytesTotal()) >= 100)
        _loadingShown = false;
}

// Records that the lecture was viewed, reached from the timer that onLectureStarted sets. It looks
// everything up afresh, since the lesson may have closed during the delay.
void LessonStartRoad::updateViewsLecture()
{
    auto store = grades();
    auto n = navi();
    if (!store || !n || !n->getProblemData())
        return;
    store->updateViewsForLecture();
    auto grade = n->getProblemData()->grade();
    if (!grade)
        return;
    // This mark is what startChoice reads at the next opening: with it and at least one attempt,
    // the lesson goes on with the next problem instead of the lecture.
    grade->setLectureViewed(true);
    store->updateAndSaveActiveGrade(grade, nullptr);
    // The list gets the marked grade too, so code that reads the grade from the open lesson sees
    // the same state as the saved one.
    n->getProblemData()->setGrade(grade);
}

} // namespace qv
