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

using E = QVEvents;

bool is(std::string_view event, std::string_view name) { return event == name; }

void log(const std::string& text) { Debug::msg("LessonStartRoad: " + text); }

// The first and last problem whose pieces make the lesson's picture.
std::vector<unsigned> puzzleRange(const QVModel* model)
{
    std::vector<unsigned> range;
    if (auto configs = model ? model->getLessonConfigData() : nullptr)
        for (double v : configs->getPuzzle())
            range.push_back(static_cast<unsigned>(v));
    return range;
}

// The address as encodeURI leaves it: separators kept, everything else escaped.
std::string encodeUri(const std::string& text)
{
    static const std::string keep = ";,/?:@&=+$#-_.!~*'()";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || keep.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- pure steps

LessonStartRoad::Start LessonStartRoad::startChoice(bool quiz, bool lectureViewed, bool practiceTried,
                                                    bool problemTried)
{
    if (quiz)
        return Start::Quiz;
    if (!lectureViewed || (!practiceTried && !problemTried))
        return Start::Lecture;
    return Start::NextArrow;
}

void LessonStartRoad::startLesson(LessonView& screen, ProblemDataCollection& list, bool quiz,
                                  const std::function<void(bool)>& gridChanged)
{
    auto grade = list.grade();
    const Start choice = startChoice(quiz, grade && grade->getLectureViewed(), grade && grade->checkAttempts(true),
                                     grade && grade->checkAttempts(false));
    switch (choice) {
    case Start::Quiz:
        screen.startQuiz();
        return;
    case Start::Lecture:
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
    if (total <= 0)
        return 0;
    return static_cast<int>(std::ceil(loaded / total * 100));
}

std::string LessonStartRoad::progressText(double loaded, double total)
{
    return std::to_string(progressPercent(loaded, total)) + "%";
}

// ---------------------------------------------------------------- the road

QVModel* LessonStartRoad::model() const { return _roads.model(); }

std::shared_ptr<GradeData> LessonStartRoad::grades() const
{
    auto* m = model();
    return m ? m->getGradeData() : nullptr;
}

std::shared_ptr<LessonGrade> LessonStartRoad::activeLesson() const
{
    auto store = grades();
    return store ? store->activeLessonGrade() : nullptr;
}

std::shared_ptr<ProblemNavi> LessonStartRoad::navi() const { return LessonSession::navigatorOf(_roads.view()); }

bool LessonStartRoad::isQuiz() const
{
    auto lesson = activeLesson();
    return lesson && lesson->lessonConfig && lesson->lessonConfig->isQuiz;
}

void LessonStartRoad::removePopup() const
{
    if (auto popups = _roads.popups())
        popups->removePopup();
}

LessonStartRoad::LessonStartRoad(RoadContext& roads)
    : _roads(roads), _controller(roads.steps()), _view(roads.view()), _controlShared(std::make_shared<LessonScreenControl>(roads)),
      _control(*_controlShared)
{
    _fetch = [](const std::string& address, const std::string& path, std::function<void()> done,
                std::function<void()> error) {
        LocalFileOperations::create()->loadAndSave(address, path, std::move(done), std::move(error));
    };
}

LessonStartRoad::~LessonStartRoad()
{
    _life.end();
    if (_startFrames)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->removeFrameListener(_startFrames);
}

std::optional<UserPreference> LessonStartRoad::preferences() const
{
    auto* m = model();
    auto accounts = m ? m->getStudentSubscriptionData() : nullptr;
    if (!accounts || !accounts->loggedInStudent())
        return std::nullopt;
    return accounts->getLoggedInStudentPreferences();
}

std::string LessonStartRoad::lessonKind() const { return isQuiz() ? "quiz" : "lesson"; }

const EventTable<LessonStartRoad> LessonStartRoad::EVENTS = {
    // ---- The lesson screen
    {E::EVENT_VIEW_LESSON_CREATION_COMPLETE, &LessonStartRoad::onCreationComplete},
    {E::EVENT_VIEW_LESSON_LOAD_PS_LECTURE_QUIZ, &LessonStartRoad::onLoadLessonOrQuiz},
    {E::EVENT_VIEW_LESSON_LOAD_BATCH_LESSON, &LessonStartRoad::onLoadLessonOrQuiz},
    {E::EVENT_VIEW_LESSON_PROGRESS_PS_LECTURE_QUIZ, &LessonStartRoad::onProgress},
    {E::EVENT_VIEW_LESSON_DONELOAD_PS_LECTURE_QUIZ, &LessonStartRoad::onSecurityError},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_PROBLEMSET_QUIZ, &LessonStartRoad::onMovieMissing},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_PS_AUDIO, &LessonStartRoad::onProblemAudioMissing},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE, &LessonStartRoad::onMovieMissing},
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_LECTURE_AUDIO, &LessonStartRoad::onLectureAudioMissing},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_CHANGE, &LessonStartRoad::onGridChange},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_RENDERED, &LessonStartRoad::onGridRendered},
    {E::EVENT_VIEW_LECTURE_PLAYER_LOAD_LECTURE, &LessonStartRoad::onLoadLecture},
    {E::EVENT_VIEW_LECTURE_STARTED, &LessonStartRoad::onLectureStarted},
    {E::EVENT_VIEW_LESSON_SHOW_NAV, &LessonStartRoad::onShowNavigation},
    {E::EVENT_VIEW_LESSON_CLOSE_NAV, &LessonStartRoad::onCloseNavigation},
    {E::EVENT_VIEW_LESSON_NAV_CHANGE, &LessonStartRoad::onChangeNavigation},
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
    // ---- The answer card
    {E::EVENT_VIEW_MENU_CONTROLLER_PREP_CORRECT_ANSWER, &LessonStartRoad::onPrepCorrectAnswer, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_GOT_CORRECT_ANSWER, &LessonStartRoad::onCardAnswer, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_GOT_WRONG_ANSWER, &LessonStartRoad::onCardAnswer, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_UPDATE_GRID, &LessonStartRoad::onGridRendered, EventSender::AnswerCard},
    {E::EVENT_VIEW_MENU_CONTROLLER_FLIPPED, &LessonStartRoad::onCardFlipped, EventSender::AnswerCard},
    // ---- The problem navigator
    {E::EVENT_VIEW_PROBNAV_STARTED, &LessonStartRoad::onProblemStarted, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_POPUP_KEYBOARD, &LessonStartRoad::onPopupKeyboard, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_PROCESSED, &LessonStartRoad::onDisplayProcessed,
     EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_DISPLAY_NO_SWAP_PROCESSED, &LessonStartRoad::onDisplayNoSwapProcessed,
     EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_ERROR, &LessonStartRoad::onAnswerWarning, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_ANSWER_COMMA_WARNING, &LessonStartRoad::onAnswerWarning, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_FEEDBACK_SOUND_COMPLETE, &LessonStartRoad::onFeedbackSoundComplete,
     EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_LOAD_SOLUTION, &LessonStartRoad::onLoadSolution, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_INIT, &LessonStartRoad::onTwoPageInit, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_NEXT, &LessonStartRoad::onTwoPageNext, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_PREV, &LessonStartRoad::onTwoPagePrev, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_2PAGE_ENTERFRAME, &LessonStartRoad::onTwoPageEnterFrame, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_LOAD_NEXT_PROBLEM, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_POPUP_THEOREM, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_REGULAR_CONTENT, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_PROBNAV_SPECIAL_CONTENT, EventSender::ProblemNavigator},
    // ---- The problem-set player
    {E::EVENT_VIEW_PS_PLAYER_LOAD_LESSON, &LessonStartRoad::onProblemMovieLoaded},
    {E::EVENT_VIEW_PS_PLAYER_HIDE, &LessonStartRoad::onPlayerHide},
    {E::EVENT_VIEW_PS_PLAYER_REMOVE_LISTENERS, &LessonStartRoad::onPlayerRemoveListeners},
    {E::EVENT_VIEW_PS_PLAYER_SHOW_HINT, &LessonStartRoad::onShowHint},
    {E::EVENT_VIEW_LESSON_LOAD_PS_AUDIO, &LessonStartRoad::onProblemAudioLoaded},
    {E::EVENT_VIEW_LESSON_FINISHED_PS_AUDIO, &LessonStartRoad::onProblemAudioFinished},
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

void LessonStartRoad::onMovieMissing(platform::Event&)
{
    handDownloadTheScreen(_controller);
    _controller.downloadLesson();
}

void LessonStartRoad::onProblemAudioMissing(platform::Event&) { repairProblemAudio(_controller); }

void LessonStartRoad::onLectureAudioMissing(platform::Event&) { repairLectureAudio(); }

void LessonStartRoad::onLoadLecture(platform::Event&)
{
    _controller.lessonDownload().eventViewLecturePlayerLoadLecture();
}

void LessonStartRoad::onLectureStarted(platform::Event&)
{
    LifeToken::Watch alive = _life.watch();
    if (auto* loop = platform::RunLoop::currentOrNull())
        loop->setTimeout(LECTURE_VIEW_DELAY_MS, [this, alive] {
            if (!alive.expired())
                updateViewsLecture();
        });
}

void LessonStartRoad::onShowNavigation(platform::Event&) { showNavigation(); }

void LessonStartRoad::onCloseNavigation(platform::Event&) { closeNavigation(); }

void LessonStartRoad::onChangeNavigation(platform::Event&) { changeNavigation(_controller); }

// ---- The problem-set player

void LessonStartRoad::onProblemMovieLoaded(platform::Event&) { problemMovieLoaded(_controller); }

void LessonStartRoad::onPlayerHide(platform::Event&) { removePopup(); }

void LessonStartRoad::onPlayerRemoveListeners(platform::Event&)
{
    if (auto n = navi())
        n->removeAllListeners();
}

void LessonStartRoad::onShowHint(platform::Event&) { showHint(); }

void LessonStartRoad::onOpenHint(platform::Event&) { openHint(_controller); }

// The hint's narration ends with the hint.
void LessonStartRoad::onCloseHint(platform::Event&)
{
    if (auto s = screen(); s && s->usingProblemSetPlayer())
        s->getProblemSetPlayer()->stopSound();
}

void LessonStartRoad::onProblemAudioLoaded(platform::Event&) { problemAudioLoaded(); }

void LessonStartRoad::onProblemAudioFinished(platform::Event&)
{
    if (auto s = screen(); s && s->getProblemSetPlayer())
        s->getProblemSetPlayer()->checkForHints();
}

// ---- The answer card

void LessonStartRoad::onPrepCorrectAnswer(platform::Event&)
{
    auto s = screen();
    if (auto n = navi(); n && s && s->notepad())
        n->prepareCorrectAnswer(s->notepad()->answerContainer());
}

void LessonStartRoad::onCardAnswer(platform::Event& e)
{
    auto s = screen();
    if (!s || !s->notepad())
        return;
    auto prefs = preferences();
    const bool disabled = prefs && prefs->stickersDisabled();
    if (is(e.type(), E::EVENT_VIEW_MENU_CONTROLLER_GOT_CORRECT_ANSWER))
        s->notepad()->setCorrectAnswer(disabled);
    else
        s->notepad()->setWrongAnswer(disabled);
}

void LessonStartRoad::onCardFlipped(platform::Event&) { menuSwapAssetAjustment(true); }

// ---- The problem navigator

void LessonStartRoad::onProblemStarted(platform::Event&) { problemStarted(); }

void LessonStartRoad::onPopupKeyboard(platform::Event&)
{
    auto n = navi();
    if (n && n->getIsTwoFrameQuestion() && n->getIsTwoFrameStartPage())
        return; // the keypad waits for the page turn
    showProblemNaviKeyboard(true);
}

void LessonStartRoad::onDisplayProcessed(platform::Event&) { displayProcessed(); }

void LessonStartRoad::onDisplayNoSwapProcessed(platform::Event&) { displayNoSwapProcessed(); }

void LessonStartRoad::onAnswerWarning(platform::Event& e)
{
    if (auto n = navi())
        n->playAnswerErrorSound();
    if (is(e.type(), E::EVENT_VIEW_PROBNAV_ANSWER_ERROR))
        AlertUtil(_roads.popups()).emptyLessonAnswer(nullptr);
    else
        AlertUtil(_roads.popups()).answerCommaWarning(nullptr);
}

void LessonStartRoad::onFeedbackSoundComplete(platform::Event&) {}

void LessonStartRoad::onLoadSolution(platform::Event&)
{
    if (auto s = screen())
        s->loadSolution();
}

void LessonStartRoad::onTwoPageInit(platform::Event&)
{
    if (auto n = navi()) {
        n->showTwoPageAssets(true);
        n->initTwoPageNext();
    }
}

void LessonStartRoad::onTwoPageNext(platform::Event&)
{
    if (auto n = navi())
        n->twoPageNextClick();
    showProblemNaviKeyboard(true);
}

void LessonStartRoad::onTwoPagePrev(platform::Event&)
{
    auto n = navi();
    if (n)
        n->twoPagePrevClick();
    if (n && n->getIsKeyboardQuestion())
        showProblemNaviKeyboard(false);
}

// The scratchpad asked for on the first page opens once the page has turned.
void LessonStartRoad::onTwoPageEnterFrame(platform::Event&)
{
    auto& scratchpad = _controller.scratchpadControl();
    if (scratchpad.showScratchpadWhenAssetsReady())
        scratchpad.showInLessonScatchpad();
}

// ---------------------------------------------------------------- opening

void LessonStartRoad::creationComplete(IControllerSteps& controller)
{
    auto lessonScreen = _view ? _view->activeViewAs<LessonView>() : nullptr;
    if (!lessonScreen) {
        log("creation notice without an active lesson screen");
        return;
    }
    // The navigator's events reach the controller through the view manager.
    _view->setProblemNavigator(lessonScreen->session().navigator());
    controller.lessonRun().initializingLesson = true;
    lessonScreen->initializePlayers(false);
    if (auto prefs = preferences())
        lessonScreen->setPreferences(*prefs);
    lessonScreen->initializeView();
    lessonScreen->initializeData(activeLesson());
    // The notecard's stickers: the course's list, the student's preferences
    // and the share of stickers the enrolment unlocks.
    if (auto* chrome = lessonScreen->lessonViewUI()) {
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

void LessonStartRoad::processProblemSelectRendered(IControllerSteps& controller)
{
    if (controller.lessonRun().initializingLesson) {
        controller.lessonRun().initializingLesson = false;
        processLessonInitialized(controller);
    }
    if (auto s = screen())
        s->hideHintButton();
    QVModel::setTrackerShowHintAnim(true);
}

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
    startLesson(*s, *list, isQuiz(),
                [this](bool bonus) { processLessonGridIndexChanged(_roads.steps(), bonus); });
}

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
    s->loadLessonLectureQuiz(*lesson->getLessonInfo());
}

void LessonStartRoad::loadProgress()
{
    auto s = screen();
    auto* ps = s ? s->getProblemSetPlayer() : nullptr;
    if (!ps)
        return;
    _loadingText = progressText(ps->psBytesLoaded(), ps->psBytesTotal());
    if (progressPercent(ps->psBytesLoaded(), ps->psBytesTotal()) >= 100)
        _loadingShown = false;
}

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
    grade->setLectureViewed(true);
    store->updateAndSaveActiveGrade(grade, nullptr);
    n->getProblemData()->setGrade(grade);
}

// ---------------------------------------------------------------- repairs

void LessonStartRoad::handDownloadTheScreen(IControllerSteps& controller)
{
    LessonDownloadOnDemand::LessonScreen side;
    LifeToken::Watch alive = _life.watch();
    side.activeLesson = [this, alive] { return alive.expired() ? std::nullopt : _control.lessonInfo(); };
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
    side.reloadMovie = [this, alive] {
        if (!alive.expired())
            loadSelectedLessonLectureOrQuiz();
    };
    side.closeLesson = [this, alive] {
        if (alive.expired() || !_view)
            return;
        if (_view->isLessonView()) {
            if (auto* card = LessonSession::cardOf(_view))
                card->release();
            _view->removeCurrentView();
        }
    };
    controller.lessonDownload().setLessonScreen(std::move(side));
}

void LessonStartRoad::repairProblemAudio(IControllerSteps& controller)
{
    auto lesson = activeLesson();
    auto* paths = LessonView::paths.peek();
    if (!lesson || !lesson->getLessonInfo() || !paths)
        return;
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
            _roads.steps().lessonRun().useAlternateSoundType = false;
        },
        [this, alive] {
            if (alive.expired() || !_view)
                return;
            DialogMessage message;
            message.html = UIMessages::ERROR_PROBLEM_AUDIO_FAILED.str();
            message.header = "oops";
            message.label1 = std::string(UIMessages::BUTTON_OK);
            message.callback1 = _roads.closePopup();
            _view->addDialogMessage(message);
            _view->setDialogErrorCode("a", 1);
        });
}

void LessonStartRoad::repairLectureAudio()
{
    auto lesson = activeLesson();
    auto* paths = LessonView::paths.peek();
    if (!lesson || !lesson->getLessonInfo() || !paths)
        return;
    const LessonInfo info = *lesson->getLessonInfo();
    const std::string file = paths->lectureAudioFile(info);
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

void LessonStartRoad::problemMovieLoaded(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    auto* ps = s ? s->getProblemSetPlayer() : nullptr;
    if (!ps || !n)
        return;
    n->updateLessonConfig(preferences());
    n->updateMainMC(ps);
    ps->startAfterLoad();
    controller.lessonRun().useAlternateSoundType = false;
    auto lesson = activeLesson();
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
    if (!loop) {
        n->start(ps, [this] { return screen() && screen()->notepad() && screen()->notepad()->isAnimating(); });
        return;
    }
    _startCountdown = START_AFTER_FRAMES + 1;
    if (_startFrames)
        return;
    LifeToken::Watch alive = _life.watch();
    _startFrames = loop->addFrameListener([this, alive] {
        if (alive.expired() || _startCountdown <= 0 || --_startCountdown > 0)
            return;
        auto s = screen();
        auto* player = s ? s->getProblemSetPlayer() : nullptr;
        if (auto navigator = navi(); navigator && player)
            navigator->start(player, [this] {
                auto lessonScreen = screen();
                return lessonScreen && lessonScreen->notepad() && lessonScreen->notepad()->isAnimating();
            });
    });
}

void LessonStartRoad::problemAudioLoaded()
{
    auto s = screen();
    auto* ps = s ? s->getProblemSetPlayer() : nullptr;
    auto n = navi();
    if (!ps || ps->isPausedOnLoad())
        return;
    const bool custom = n && PSUtility::isProblemCustomContent(n->getProblemType());
    const bool validInput = n && n->getProblemClass() && n->getProblemClass()->isValidInput();
    if (!custom || !validInput || ps->isHintSound())
        ps->initialPlayProblemSound();
}

void LessonStartRoad::showHint()
{
    auto prefs = preferences();
    auto s = screen();
    if (!prefs || !s)
        return;
    const bool allowed = lessonKind() == "lesson" ? prefs->hintsAssignment() : prefs->hintsQuiz();
    if (!allowed) {
        Debug::msg("hints were skipped here because of preferences for this user");
        return;
    }
    QVModel::setTrackerShowHintAnim(false);
    auto* m = model();
    auto course = m ? m->getCourseConfigData() : nullptr;
    static const std::vector<HintSoundVO> none;
    s->showHintButton(prefs->soundHints(), course ? course->getSounds() : none,
                      prefs->animationHints() && prefs->animationHintsParent(),
                      prefs->animationHintsParent() && !PSUtility::isCustomContentActive());
}

// The hint button with no popup up: the problem's hint in an alert, its
// view recorded and the hint's own sound loaded.
void LessonStartRoad::openHint(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    auto lesson = activeLesson();
    auto manager = _roads.popups();
    auto* m = model();
    if (!s || !n || !lesson || !lesson->getLessonInfo() || !manager || !m || !s->usingProblemSetPlayer())
        return;
    IPSPlayer* ps = s->getProblemSetPlayer();
    ps->pauseIfSoundPlaying();
    manager->storeHintInfo(ps->getMainMC());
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
    const AlertUtil alerts(_roads.popups());
    alerts.hint(GuardedDialog(_life).guard([this] {
                    if (_view)
                        _view->dispatch(std::string(E::EVENT_VIEW_POPUP_HINT_CLOSE_BTN_CLICK));
                }),
                std::move(content));
    if (auto* alert = manager->alertPopup())
        alert->setUserData(lesson);
    n->lockProblemInput();
    controller.lessonRun().useAlternateSoundType = true;
    s->loadSound(info, true, true);
}

// ---------------------------------------------------------------- the grid

void LessonStartRoad::showNavigation()
{
    auto s = screen();
    if (!s)
        return;
    s->externalPause();
    if (_view)
        _view->enable(false);
    if (auto n = navi())
        n->lockProblemInput();
    s->processShowNavigation(activeLesson());
    _control.hideInLessonProblem();
}

void LessonStartRoad::closeNavigation()
{
    auto s = screen();
    if (!s)
        return;
    if (_view)
        _view->enable(true);
    if (auto n = navi())
        n->unlockProblemInput();
    s->processCloseNavigation();
    if (s->usingProblemSetPlayer())
        _control.restoreInLessonProblem();
    s->externalResume();
}

void LessonStartRoad::changeNavigation(IControllerSteps& controller)
{
    auto s = screen();
    auto n = navi();
    if (!s || !n || !n->getProblemData())
        return;
    auto list = n->getProblemData();
    const int index = s->getNavigationView() ? s->getNavigationView()->selectedIndex() : list->getSelectedIndexForGrid();
    const bool lectureJump = !isQuiz() && index == 0;
    const bool bonusJump = list->checkBonusRoundCase(index);
    removePopup();
    if (_view)
        _view->enable(true);
    if (s->usingProblemSetPlayer())
        n->closePopupAndSound();
    if (!bonusJump && s->notepad())
        s->notepad()->showCardFront();
    if (s->usingProblemSetPlayer() && !lectureJump)
        _control.restoreInLessonProblem();
    s->processCloseNavigation();
    list->setSelectedIndexForGrid(index,
                                  [this](bool bonus) { processLessonGridIndexChanged(_roads.steps(), bonus); });
    if (lectureJump) {
        if (auto* ui = s->lessonViewUI())
            ui->hintButtonVisible(false);
        s->hideHintButton();
    }
}

// ---------------------------------------------------------------- answers

void LessonStartRoad::problemStarted()
{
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
    if (SFX::puzzleAlertChannel) {
        SFX::puzzleAlertChannel->stop();
        SFX::puzzleAlertChannel.reset();
    }
    auto lesson = activeLesson();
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
        puzzle.makePuzzleVisible(true);
    }
    n->setProblemClassObject(n->createProblemClass(n->getProblemType()));
    // The scratchpad and the wallpapers as far as the parent allows them.
    if (auto* panel = s->controlPanel()) {
        const auto prefs = preferences().value_or(UserPreference());
        auto* m = model();
        panel->setScratchPadButtonEnabled(prefs.scratchPadAllow());
        panel->setWallpapersButtonEnabled(m && m->allWallPapersAvailable && prefs.wallpapersAllowed() != "none");
    }
    s->hideHintButton();
}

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
    auto field = PSUtility::isUsingFauxInput() ? nullptr : n->getProblemClass()->getTextFieldForSoftKeyboard();
    const std::vector<int> lengths = n->getProblemClass()->getCursorArray();
    if (n->getProblemType().find("ROMAN") != std::string::npos)
        popups->showSmallKeypadAlpha(field, false, lengths);
    else
        popups->showSmallKeypadNumeric(field, false, lengths);
}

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

void LessonStartRoad::displayProcessed()
{
    auto lesson = activeLesson();
    auto* m = model();
    if (m && lesson && lesson->getLessonInfo() && !m->isOnline())
        m->registerOfflineProblem(*lesson->getLessonInfo());
    auto n = navi();
    if (n && n->hasPuzzle()) {
        auto s = screen();
        auto movie = n->getContentMovie();
        auto& puzzle = LessonSession::of(_view)->puzzle();
        puzzle.init(movie, n->getProblemData()->getRawProblemsData(), puzzleRange(model()));
        const int64_t delay = puzzle.isPuzzleCompleted() ? 4000 : 1500;
        if (puzzle.isPuzzleCompleted())
            puzzle.playFinale();
        if (s)
            s->enableNavButtons(false);
        LifeToken::Watch alive = _life.watch();
        if (auto* loop = platform::RunLoop::currentOrNull()) {
            loop->setTimeout(delay, [this, alive] {
                if (!alive.expired())
                    flipMenuAfterAnswering();
            });
            return;
        }
    }
    flipMenuAfterAnswering();
}

void LessonStartRoad::displayNoSwapProcessed()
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

void LessonStartRoad::flipMenuAfterAnswering()
{
    auto s = screen();
    const bool active = s && _view && _view->isLessonView();
    if (active) {
        const bool menu = s->session().card().swapView(navi() ? navi()->getSwapViewMode() : std::string());
        menuSwapAssetAjustment(menu);
    }
    if (auto popups = _roads.popups())
        popups->showKeyboardIcon(false);
    if (active && s->notepad()) {
        s->notepad()->enableFlip();
        s->notepad()->flipNotepad();
        s->enableNavButtons(true);
    }
}

void LessonStartRoad::menuSwapAssetAjustment(bool menuShown) { LessonRoad::menuSwapAssetAjustment(_view, menuShown); }

} // namespace qv
