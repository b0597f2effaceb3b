/*
 * Answers the controller's wired lesson events while a lesson screen is open. The EVENTS table
 * sends each event to a member, which looks up the screen, the navigator and the popup manager
 * afresh and does nothing, or falls back to a message, when one it needs is gone. Three flows
 * outlive their call: closing waits for the grade synchronisation, a missing solution is
 * downloaded, and message dialogs continue on confirmation; they are tied to _life so that they
 * stop with the road. The keypad's open or closed state is shared through SoftKeyboardSource, and
 * the screen's rebuild flag links hiding the wallpaper to restoring the problem.
 */
#include "controllers/LessonNavigationRoad.h"

#include "components/FauxTextInputs.h"
#include "components/movieplayer/ILecturePlayer.h"
#include "components/movieplayer/IPSPlayer.h"
#include "components/softKeyboard/QVSmallKeyPad.h"
#include "constants/Config.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/GuardedDialog.h"
#include "controllers/ILessonBook.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "downloading/ContentPaths.h"
#include "downloading/LocalFileOperations.h"
#include "lectures/ILectureProblemType.h"
#include "lectures/LectureProblem.h"
#include "lectures/LectureUtility.h"
#include "model/QVModel.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/data/StudentSubscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/LessonInfo.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "popups/PopupManager.h"
#include "problemtypes/IProblemSet.h"
#include "problemtypes/PSUtility.h"
#include "testing/Debug.h"
#include "utils/JsonNumber.h"
#include "utils/PSPuzzle.h"
#include "utils/SFX.h"
#include "utils/SoftKeyboardSource.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"
#include "wallpaper/WPController.h"

namespace qv {

namespace {

using E = QVEvents;

std::string str(std::string_view v) { return std::string(v); }

std::shared_ptr<GradeData> grades(const IControllerSteps& c)
{
    auto* model = c.model();
    return model ? model->getGradeData() : nullptr;
}

bool useS3(const IControllerSteps& c)
{
    auto* model = c.model();
    return model && model->useS3();
}

// Goes from the view to the navigator, its problem list and the current problem, and gives null at
// the first gap. Callers read null as "not answered yet".
std::shared_ptr<ProblemData> currentProblem(const IControllerSteps& c)
{
    auto navi = LessonSession::navigatorOf(c.view());
    auto list = navi ? navi->getProblemData() : nullptr;
    return list ? list->getCurrentProblem() : nullptr;
}

void log(const std::string& text) { Debug::msg("LessonNavigationRoad: " + text); }

} // namespace

LessonNavigationRoad::LessonNavigationRoad(RoadContext& roads) : _controller(roads.steps()), _roads(roads) {}

LessonNavigationRoad::~LessonNavigationRoad()
{
    // Ends the life before anything else, so a timeout, timer or download callback that still
    // arrives finds its watch expired and returns before it touches this object.
    _life.end();
    if (_repair)
        _repair->stop();
}

// The load event goes to loadSolutionOverProblem rather than loadSolution, because a request from
// the student must first silence the problem. The faux text row also names its sender, the problem
// navigator.
const LessonNavigationRoad::Rows LessonNavigationRoad::EVENTS = {
    {E::EVENT_VIEW_LESSON_FAIL_LOAD_SOLUTION, &LessonNavigationRoad::repairSolution},
    {E::EVENT_VIEW_LESSON_REQUEST_LECTURE_AUDIO, &LessonNavigationRoad::requestLectureAudio},
    {E::EVENT_VIEW_LESSON_LOAD_SOLUTION, &LessonNavigationRoad::loadSolutionOverProblem},
    {E::EVENT_VIEW_LESSON_NEXT_BUTTON, &LessonNavigationRoad::nextButton},
    {E::EVENT_VIEW_LESSON_PREV_BUTTON, &LessonNavigationRoad::previousButton},
    {E::EVENT_VIEW_LESSON_BACK_BUTTON, &LessonNavigationRoad::backButton},
    {E::EVENT_VIEW_LESSON_SEE_ANSWER, &LessonNavigationRoad::seeAnswer},
    {E::EVENT_VIEW_LESSON_WATCH_SOLUTION, &LessonNavigationRoad::watchSolution},
    {E::EVENT_VIEW_LESSON_SHOW_WALLPAPER, &LessonNavigationRoad::showWallpaper},
    {E::EVENT_VIEW_LESSON_HIDE_WALLPAPER, &LessonNavigationRoad::hideWallpaper},
    {E::EVENT_VIEW_LESSON_LECTURE_ENDED, &LessonNavigationRoad::lectureEnded},
    {E::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DETECTED, &LessonNavigationRoad::lectureProblemDetected},
    {E::EVENT_VIEW_LESSON_LECTURE_PROBLEM_DONE, &LessonNavigationRoad::removeKeypadAndIcon},
    {E::EVENT_VIEW_LESSON_FINSHED_LECTURE_PROBLEM_AUDIO, &LessonNavigationRoad::finishedLectureAudio},
    {E::EVENT_VIEW_SOFT_KEYBOARD_TEXT_CHANGE, &LessonNavigationRoad::textChange},
    {E::EVENT_VIEW_PROBNAV_FAUX_TEXT_CHANGE, &LessonNavigationRoad::fauxTextChange, EventSender::ProblemNavigator},
    {E::EVENT_VIEW_SOFT_KEYBOARD_CLOSE_BUTTON, &LessonNavigationRoad::softKeyboardClose},
    {E::EVENT_VIEW_SPLAYER_FINISHED_PLAYING, &LessonNavigationRoad::solutionFinished},
};

void LessonNavigationRoad::loadSolutionOverProblem()
{
    // Closes the problem's popup and sound before the movie is loaded. The repair's success calls
    // loadSolution directly and so passes over this step.
    if (auto navi = LessonSession::navigatorOf(_controller.view()))
        navi->closePopupAndSound();
    loadSolution();
}

// ---------------------------------------------------------------- helpers

LessonView* LessonNavigationRoad::openLessonScreen() const
{
    auto* view = _controller.view();
    return view ? view->lessonScreen().get() : nullptr;
}

bool LessonNavigationRoad::hasTouchScreen() { return !Config::DESKTOP_VERSION; }

// Asks the open screen first, since it knows the lesson it shows, and falls back to the grade
// store's active lesson. The result is empty when neither has one, so callers test it before use.
std::optional<LessonInfo> LessonNavigationRoad::activeLessonInfo() const
{
    if (auto* view = openLessonScreen())
        if (const auto& lesson = view->getLessonInfo(); lesson && lesson->getLessonInfo())
            return lesson->getLessonInfo();
    if (auto store = grades(_controller))
        if (const auto& lesson = store->activeLessonGrade())
            return lesson->getLessonInfo();
    return std::nullopt;
}

// Turns the scheme's one-based labels into zero-based indexes. A "practice" item with letter "b"
// becomes 'B' - 'A' = 1, and a "problem" item with typenum 5 becomes 4. Anything outside the
// scheme gives no name, which callers answer with the missing solution message.
std::optional<std::string> LessonNavigationRoad::solutionFileName(const LessonInfo& lesson, const Json& item)
{
    if (!item.is_object())
        return std::nullopt;
    const Json typeField = item.value("type", Json(""));
    const std::string type = typeField.is_string() ? typeField.get<std::string>() : "";
    const bool test = lesson.type == LessonInfo::QUIZTYPE;
    std::string name;
    if (type == "practice") {
        // A missing letter defaults to the empty string, whose size is 0, so it is refused by the
        // same test as a text of two letters or more.
        const Json letter = item.value("practiceLetter", Json(""));
        if (!letter.is_string() || letter.get<std::string>().size() != 1)
            return std::nullopt;
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values. The range test that follows keeps the index between 0 and 25.
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter.get<std::string>()[0])));
        if (c < 'A' || c > 'Z')
            return std::nullopt;
        name = ContentPaths::getPracticeSolution(Config::COURSE_ID, test, lesson.id, c - 'A');
    } else if (type == "problem") {
        // A missing typenum defaults to 0 and falls outside 1 to 99, so it is refused along with
        // fractions and text. Accepted numbers give the indexes 0 to 98.
        const Json number = item.value("typenum", Json(0));
        const auto n = number.is_number_integer() ? JsonNumber::inRange(number, 1, 99) : std::nullopt;
        if (!n)
            return std::nullopt;
        name = ContentPaths::getLessonSolution(Config::COURSE_ID, test, lesson.id, *n - 1);
    } else {
        return std::nullopt;
    }
    // The course code comes from the build's settings: the name is checked
    // as any name that becomes a path.
    if (!ContentPaths::isPlainName(name))
        return std::nullopt;
    return name;
}

void LessonNavigationRoad::removeKeypadAndIcon()
{
    if (auto popups = _controller.view()->getPopupManager()) {
        popups->removeSmallKeyboard();
        popups->showKeyboardIcon(false);
    }
}

// Writes the choice under the logged-in student's user name. Both callers set the matching
// SoftKeyboardSource flag beforehand, so the choice holds for this run even when nothing is
// stored.
void LessonNavigationRoad::storeKeypadChoice(const std::string& value)
{
    auto* model = _controller.model();
    auto accounts = model ? model->getStudentSubscriptionData() : nullptr;
    auto student = accounts ? accounts->loggedInStudent() : nullptr;
    if (!student) {
        log("no student logged in; the keypad choice is kept for this run only");
        return;
    }
    model->setUserKey(student->userName(), str(SoftKeyboardSource::LESSON_KEYPAD_STATE), value);
}

// ---------------------------------------------------------------- lecture questions

void LessonNavigationRoad::lectureProblemDetected()
{
    Debug::msg(LECTURE_DETECTED_LOG, true);
    // Claims the keyboard for the lecture question. keyboardIcon later compares the source with
    // this same value to choose between the lecture's keypad and the problem's.
    LessonSession::claimKeyboardFor(_controller.view(), SoftKeyboardSource::LECTURE_PROBLEM);
    auto* view = openLessonScreen();
    ILecturePlayer* lecture = view ? view->getLecturePlayer() : nullptr;
    auto problem = lecture ? lecture->getLectureProblem() : nullptr;
    const bool needsKeyboard = problem && problem->needsKeyboard();
    auto popups = _controller.view()->getPopupManager();
    // With touch the keypad opens unless the student has closed it, and then only the icon is
    // offered. The desktop starts from the other side: the keypad opens only if the student has
    // opened it before.
    if (hasTouchScreen()) {
        if (!SoftKeyboardSource::userClosedLessonKeypad())
            showInLectureKeypad();
        else if (needsKeyboard && popups)
            popups->showKeyboardIcon(true);
        return;
    }
    if (SoftKeyboardSource::userOpenedLessonKeypad()) {
        showInLectureKeypad();
    } else if (needsKeyboard && popups) {
        // On the desktop the icon stands in for the keypad, so a small keypad left from an earlier
        // question is taken away.
        popups->showKeyboardIcon(true);
        popups->removeSmallKeyboard();
    }
}

void LessonNavigationRoad::showInLectureKeypad()
{
    auto* view = openLessonScreen();
    ILecturePlayer* lecture = view ? view->getLecturePlayer() : nullptr;
    auto problem = lecture ? lecture->getLectureProblem() : nullptr;
    auto popups = _controller.view()->getPopupManager();
    if (!problem || !popups)
        return;
    Debug::msg("showInLectureKeypad: " + problem->problemType + " " + problem->currentInput);
    if (!problem->needsKeyboard())
        return;
    // The field stays null with faux input, where the stage's focus is cleared instead. Only real
    // text boxes are looked up, by the name of the question's current input.
    std::shared_ptr<platform::TextBox> field;
    if (LectureUtility::isUsingFauxInput()) {
        if (auto* stage = view->stage())
            stage->setFocus(nullptr);
    } else {
        field = lecture->getLectureTextFieldByName(problem->currentInput);
    }
    // A substring test: any problem type with "ROMAN" somewhere in its name gets the letter
    // keypad, all others the numeric one. showInLessonKeypad makes the same choice.
    if (problem->problemType.find("ROMAN") != std::string::npos)
        popups->showSmallKeypadAlpha(field, false, problem->cursorArray);
    else
        popups->showSmallKeypadNumeric(field, false, problem->cursorArray);
}

void LessonNavigationRoad::requestLectureAudio()
{
    auto* view = openLessonScreen();
    auto info = activeLessonInfo();
    if (view && info)
        view->loadSound(*info);
    // The keypad and its icon go even when no screen or lesson was found and no sound was loaded.
    removeKeypadAndIcon();
}

// The second half of requestLectureAudio: once the response audio is over, the lecture goes on
// from its pause.
void LessonNavigationRoad::finishedLectureAudio()
{
    auto* view = openLessonScreen();
    if (ILecturePlayer* lecture = view ? view->getLecturePlayer() : nullptr)
        lecture->resumePlayback();
}

void LessonNavigationRoad::lectureEnded()
{
    auto* view = _controller.view();
    if (!view || !openLessonScreen())
        return;
    SFX::playAlert12();
    // The screen is looked up again inside the callback, because the lesson may have closed while
    // the dialog was open.
    RoadAlerts(view).message(str(UIMessages::DIALOG_LESSON_LECTURE_ENDED), GuardedDialog(_life).guard([this] {
        // From the lecture the next arrow's step selects the first unanswered problem.
        if (auto* lesson = openLessonScreen())
            lesson->processNextButton();
    }));
}

void LessonNavigationRoad::startAssignment()
{
    if (auto* view = openLessonScreen())
        view->startLessonAfterLecture();
}

// ---------------------------------------------------------------- keys

void LessonNavigationRoad::textChange()
{
    auto* qv = _controller.view();
    auto* view = openLessonScreen();
    if (!qv || !qv->isLessonView() || !view)
        return;
    auto popups = _controller.view()->getPopupManager();
    // For a problem set the field comes from the small keypad and is null when no keypad is up, so
    // the problem's handler is called either way.
    if (view->usingProblemSetPlayer()) {
        auto navi = LessonSession::navigatorOf(_controller.view());
        IProblemSet* problem = navi ? navi->getProblemClass() : nullptr;
        if (!problem)
            return;
        std::shared_ptr<platform::TextBox> field;
        if (popups && popups->popupKeyboardSmall())
            field = popups->popupKeyboardSmall()->getCurrentTextField();
        problem->handleTextChangeEvent(field);
        return;
    }
    // During a lecture only faux input is passed on here, and only when there are both a question
    // and an active input. A change in a real text box does nothing on this path.
    if (view->usingLecturePlayer() && LectureUtility::isUsingFauxInput()) {
        auto question = view->getLecturePlayer()->getLectureProblemClass();
        FauxTextInputs* inputs = LectureUtility::fauxTextInputs();
        FauxTextInputProperties* active = inputs ? inputs->getActiveInputProperties() : nullptr;
        if (question && active)
            question->handleFauxTextChangeEvent(*active, true);
    }
}

void LessonNavigationRoad::fauxTextChange()
{
    auto* qv = _controller.view();
    auto* view = openLessonScreen();
    if (!qv || !qv->isLessonView() || !view || !view->usingProblemSetPlayer())
        return;
    auto navi = LessonSession::navigatorOf(_controller.view());
    if (IProblemSet* problem = navi ? navi->getProblemClass() : nullptr)
        problem->handleFauxTextChangeEvent();
}

void LessonNavigationRoad::softKeyboardClose()
{
    // Records the choice first, since lectureProblemDetected reads it for the next question, then
    // clears keypad and icon together.
    SoftKeyboardSource::setUserClosedLessonKeypad(true);
    removeKeypadAndIcon();
    auto* view = openLessonScreen();
    bool icon = false;
    if (view && view->usingProblemSetPlayer()) {
        auto navi = LessonSession::navigatorOf(_controller.view());
        icon = navi && navi->getIsKeyboardQuestion();
    } else if (view && view->usingLecturePlayer()) {
        auto problem = view->getLecturePlayer()->getLectureProblem();
        icon = problem && problem->needsKeyboard();
    }
    // The icon comes back only after removeKeypadAndIcon has hidden it, and only if the question
    // on screen takes typed input, so the student can open the keypad again.
    if (icon)
        if (auto popups = _controller.view()->getPopupManager())
            popups->showKeyboardIcon(true);
    storeKeypadChoice("CLOSED");
}

void LessonNavigationRoad::keyboardIcon()
{
    // The controller has hidden the icon; the student opens the keypad.
    SoftKeyboardSource::setUserOpenedLessonKeypad(true);
    if (SoftKeyboardSource::source == SoftKeyboardSource::LECTURE_PROBLEM)
        showInLectureKeypad();
    else
        showInLessonKeypad();
    storeKeypadChoice("OPEN");
}

void LessonNavigationRoad::showInLessonKeypad()
{
    auto navi = LessonSession::navigatorOf(_controller.view());
    auto current = currentProblem(_controller);
    auto popups = _controller.view()->getPopupManager();
    // A problem already answered gets no keypad, while a missing current problem counts as
    // unanswered and does not prevent it.
    if (!navi || !popups || !navi->getIsKeyboardQuestion() || (current && current->hasBeenAnswered()))
        return;
    IProblemSet* problem = navi->getProblemClass();
    if (!problem)
        return;
    std::shared_ptr<platform::TextBox> field;
    if (!PSUtility::isUsingFauxInput())
        field = problem->getTextFieldForSoftKeyboard();
    const std::vector<int> lengths = problem->getCursorArray();
    // A wallpaper buddy may ask for the keypad on the left.
    const bool left = _roads.wallpapers().reactions().useLeftKeypad();
    if (navi->getProblemType().find("ROMAN") != std::string::npos)
        popups->showSmallKeypadAlpha(field, left, lengths);
    else
        popups->showSmallKeypadNumeric(field, left, lengths);
}

// ---------------------------------------------------------------- arrows and Back

void LessonNavigationRoad::nextButton()
{
    auto* view = openLessonScreen();
    if (!view)
        return;
    view->processNextButton();
    // The player is asked after the step, so the test sees the one in use once the arrow has been
    // processed, not the one before it.
    if (view->usingProblemSetPlayer())
        if (auto navi = LessonSession::navigatorOf(_controller.view()))
            navi->closePopupAndSound();
}

void LessonNavigationRoad::previousButton()
{
    if (auto* view = openLessonScreen())
        view->processPrevButton();
}

// Stops the wallpaper reactions and unloads the players before the screen is disposed, and only
// then synchronises. With sync false the screen is disposed but not popped here, and afterSync is
// not called. An afterSync given by the caller replaces the default step entirely, so it must
// itself remove the loading animation and leave the screen.
void LessonNavigationRoad::closeLesson(std::function<void(bool)> afterSync, bool sync)
{
    auto* qv = _controller.view();
    auto* view = openLessonScreen();
    if (!qv || !qv->isLessonView() || !view)
        return;
    // A second Back while the first waits for the synchronisation would pop
    // the screen below the lesson too.
    if (_syncWait && !_syncWait->settled())
        return;
    _roads.wallpapers().reactions().stop();
    if (IPSPlayer* ps = view->getProblemSetPlayer())
        ps->unloadMovie();
    if (ILecturePlayer* lecture = view->getLecturePlayer())
        lecture->unloadMovie();
    if (IMoviePlayer* solution = view->getSolutionPlayer())
        solution->unloadMovie();
    view->dispose();
    // Forgets the fetched files, so the next lesson opened may repair each of its solutions once
    // again.
    _repairedSolutions.clear();
    if (sync) {
        if (!afterSync)
            afterSync = [this](bool success) { afterSyncDefault(success); };
        RoadAlerts(qv).loading(true);
        // Some failures of the synchronisation never call back: the wait is
        // bounded, so the student is not left under the loading animation.
        LifeToken::Watch alive = _life.watch();
        // Shared by the timeout and the answer, which are separate callbacks that may both outlive
        // this call but must run the same continuation.
        auto step = std::make_shared<std::function<void(bool)>>(std::move(afterSync));
        auto wait = BoundedWait::start(SYNC_WAIT_MS, [alive, step] {
            if (alive.expired())
                return;
            log("the grade synchronisation did not answer in time; the lesson closes as offline");
            (*step)(false);
        });
        // Kept in the member so that the test at the top can see a close still under way. Once the
        // wait has settled, a later lesson can be closed normally.
        _syncWait = wait;
        // An answer counts only if settle() accepts it. One that arrives after the timeout is
        // dropped, so the screen is not popped a second time.
        auto answered = [alive, wait, step](bool success) {
            if (alive.expired() || !wait->settle())
                return;
            (*step)(success);
        };
        auto store = grades(_controller);
        // Without a grade store there is nothing to synchronise, so the lesson closes at once
        // through the same path as a failed answer.
        if (!store) {
            answered(false);
        } else {
            // An exception at the start is treated as a failed synchronisation. Otherwise the
            // student would sit under the loading animation until the 15000 ms wait ran out.
            try {
                store->refreshFromServer(answered);
            } catch (const std::exception& error) {
                log(std::string("the grade synchronisation could not start: ") + error.what());
                answered(false);
            }
        }
    }
    // Reset for a close with or without synchronisation, and without waiting for a pending answer.
    _controller.lessonRun().returningFromLessonCongrats = false;
}

// Success and failure end alike, so the result is ignored: offline or not, the student goes back.
void LessonNavigationRoad::afterSyncDefault(bool)
{
    auto* qv = _controller.view();
    if (!qv)
        return;
    RoadAlerts(qv).loading(false);
    // Only the lesson screen that closed goes; a screen pushed meanwhile stays.
    if (qv->isLessonView())
        qv->removeCurrentView();
    auto* loop = platform::RunLoop::currentOrNull();
    if (!loop)
        return;
    LifeToken::Watch alive = _life.watch();
    // The lesson selector's bookmark is refreshed 500 ms after the screen has been popped. The
    // road may end in that time, hence the watch. Without a run loop the refresh is skipped.
    loop->setTimeout(SELECTOR_REFRESH_DELAY_MS, [this, alive] {
        if (alive.expired())
            return;
        if (auto* book = _roads.links().lessonBook)
            book->updateBookmarkForLessonSelector(_controller);
        else
            RoadContext::unanswered("lessonBook", "updateBookmarkForLessonSelector");
    });
}

// ---------------------------------------------------------------- answers and solutions

void LessonNavigationRoad::seeAnswer()
{
    if (auto navi = LessonSession::navigatorOf(_controller.view()))
        navi->showAnswer(activeLessonInfo());
}

// Hides the card before the solution starts, then records the view twice: in the grade store and
// in the navigator. The later steps save the navigator's grade, so they come after
// hintSolutionViewed and are left out when there is no navigator or no grade.
void LessonNavigationRoad::watchSolution()
{
    auto* view = openLessonScreen();
    if (!view)
        return;
    view->session().card().hide();
    view->watchSolution();
    if (auto store = grades(_controller))
        store->updateViewsForSolutionOrHint(false);
    auto navi = LessonSession::navigatorOf(_controller.view());
    if (!navi)
        return;
    navi->hintSolutionViewed(false);
    // The navigator's grade becomes the lesson grade's and is written.
    auto list = navi->getProblemData();
    auto grade = list ? list->grade() : nullptr;
    if (!list || !grade)
        return;
    // Refreshes the navigator at the index already selected, so the student's place in the grid
    // does not move.
    navi->refreshData(list->getSelectedIndexForGrid());
    if (auto store = grades(_controller))
        store->updateAndSaveActiveGrade(grade, [](bool saved) {
            if (!saved)
                log("the grade after the solution view was not written");
        });
}

// Finds the file from the selected grid item and hands its local path to the screen. If that file
// then fails to load, the fail event leads to repairSolution.
void LessonNavigationRoad::loadSolution()
{
    auto* view = openLessonScreen();
    auto info = activeLessonInfo();
    auto navi = LessonSession::navigatorOf(_controller.view());
    if (!view || !info || !navi)
        return;
    auto name = solutionFileName(*info, navi->getSelectedPSGridItem());
    if (!name) {
        log("the selected item has no solution file");
        missingSolutionMessage();
        return;
    }
    // The second argument chooses the place: false gives the local folder, true the online one, as
    // repairSolution uses it for its source.
    const std::string folder = ContentPaths::getLessonContentPath(*info, false, "", false, useS3(_controller));
    view->loadSolutionByFileName(folder + *name);
}

void LessonNavigationRoad::repairSolution()
{
    auto info = activeLessonInfo();
    auto navi = LessonSession::navigatorOf(_controller.view());
    auto name = info && navi ? solutionFileName(*info, navi->getSelectedPSGridItem()) : std::nullopt;
    if (!name) {
        missingSolutionMessage();
        return;
    }
    // One download per file while the lesson screen is open: a file that was
    // fetched and still does not play is not fetched again and again.
    if (_repairedSolutions.count(*name)) {
        log("the solution " + *name + " was fetched already and still does not load");
        missingSolutionMessage();
        return;
    }
    // Noted before the download begins, so a failed attempt counts as well. The first failure of a
    // file starts a download; a second failure of the same file in the same lesson goes straight
    // to the message.
    _repairedSolutions.insert(*name);
    const std::string online = ContentPaths::getLessonContentPath(*info, true, "", false, useS3(_controller)) + *name;
    const std::string local = ContentPaths::getLessonContentPath(*info, false, "", false, useS3(_controller)) + *name;
    Debug::msg("repairing the missing solution " + local + " from " + online);
    // Only one repair runs at a time; a new one stops the one before it.
    if (_repair)
        _repair->stop();
    _repair = LocalFileOperations::create();
    LifeToken::Watch alive = _life.watch();
    _repair->loadAndSave(
        online, local,
        [this, alive] {
            if (alive.expired())
                return;
            // Releases the finished operation before going on, so that neither the next repair nor
            // the destructor tries to stop it.
            _repair.reset();
            loadSolution();
        },
        [this, alive] {
            if (alive.expired())
                return;
            _repair.reset();
            missingSolutionMessage();
        });
}

void LessonNavigationRoad::missingSolutionMessage()
{
    auto* view = _controller.view();
    // Says nothing when the lesson screen is gone, since a download can fail after the student has
    // left.
    if (!view || !openLessonScreen())
        return;
    RoadAlerts(view).message(str(MISSING_SOLUTION_TEXT),
                          GuardedDialog(_life).guard([this] { missingSolutionConfirmed(); }));
}

void LessonNavigationRoad::missingSolutionConfirmed()
{
    auto* card = LessonSession::cardOf(_controller.view());
    // The result of the swap tells whether the answer menu now shows. Without a card it is false,
    // and the problem's assets are shown.
    const bool menu = card && card->swapView();
    menuSwapAssetAdjustment(menu);
    // The answer menu belongs on the notecard's back, where the answer left
    // it; on the front (where the solution turned it) it would stay over the
    // next problem chosen.
    if (menu)
        if (auto* view = openLessonScreen(); view && view->notepad())
            view->notepad()->showCardBack();
}

// Menu and problem exclude each other: the assets, the puzzle and the second page are visible
// exactly when the menu is not. The last two are touched only for problems that have them.
void LessonNavigationRoad::menuSwapAssetAdjustment(bool menuShown)
{
    auto navi = LessonSession::navigatorOf(_controller.view());
    if (!navi)
        return;
    navi->showProblemAssets(!menuShown);
    if (navi->hasPuzzle())
        LessonSession::of(_controller.view())->puzzle().makePuzzleVisible(!menuShown);
    if (navi->getIsTwoFrameQuestion())
        navi->showTwoPageAssets(!menuShown);
}

// ---------------------------------------------------------------- wallpaper layer

void LessonNavigationRoad::showWallpaper()
{
    auto* view = openLessonScreen();
    if (!view)
        return;
    // The lesson is paused and the problem taken off and locked before the chooser is built, so
    // nothing underneath plays on or takes input.
    view->externalPause();
    hideInLessonProblem();
    if (auto navi = LessonSession::navigatorOf(_controller.view()))
        navi->lockProblemInput();
    view->processShowWallpaperView();
    view->layer("wallpaperViewContainer").setVisible(true);
}

void LessonNavigationRoad::hideWallpaper()
{
    auto* view = openLessonScreen();
    if (!view)
        return;
    view->processHideWallpaperView();
    view->layer("wallpaperViewContainer").setVisible(false);
    // What the chooser's back does before it reports: the panel is rebuilt.
    view->setCreateMainUIAfterRemove(true);
    auto current = currentProblem(_controller);
    // Undoes the lock from showWallpaper, but an answered problem stays locked. With no current
    // problem the input is unlocked.
    if (auto navi = LessonSession::navigatorOf(_controller.view()); navi && !(current && current->hasBeenAnswered()))
        navi->unlockProblemInput();
    // While the card shows its menu the problem stays off the screen. The rebuild flag then
    // remains set, and the next restoreInLessonProblem that gets past its checks rebuilds the
    // panel.
    if (!view->session().card().isMenuView())
        restoreInLessonProblem();
    view->externalResume();
}

// ---------------------------------------------------------------- the problem off and on the screen

void LessonNavigationRoad::hideInLessonProblem()
{
    // An open alert goes too, so it does not stay over whatever takes the problem's place.
    _roads.alerts().remove();
    auto navi = LessonSession::navigatorOf(_controller.view());
    if (navi) {
        navi->removeUI();
        if (navi->hasPuzzle())
            LessonSession::of(_controller.view())->puzzle().makePuzzleVisible(false);
    }
    removeKeypadAndIcon();
}

void LessonNavigationRoad::restoreInLessonProblem()
{
    auto* view = openLessonScreen();
    // While the lecture or a solution is playing there is no problem to bring back, and the
    // rebuild flag is left for a later call.
    if (!view || view->usingLecturePlayer() || view->usingSolutionPlayer())
        return;
    auto navi = LessonSession::navigatorOf(_controller.view());
    if (!navi)
        return;
    // The panel is rebuilt only when asked for, and the flag is cleared at once so that a second
    // restore does not build it twice.
    if (view->getCreateMainUIAfterRemove()) {
        navi->recreateUI();
        view->setCreateMainUIAfterRemove(false);
    }
    if (navi->hasPuzzle())
        LessonSession::of(_controller.view())->puzzle().makePuzzleVisible(true);
    if (navi->getIsTwoFrameQuestion()) {
        Notepad* card = view->notepad();
        // The two-page assets belong to the card's front, so they stay hidden while its back is
        // up. Without a notepad the front is assumed.
        navi->showTwoPageAssets(card ? card->isCardFront() : true);
    }
}

} // namespace qv
