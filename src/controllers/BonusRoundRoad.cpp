#include "controllers/BonusRoundRoad.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "constants/QVEvents.h"
#include "controllers/ControllerRoads.h"
#include "controllers/GuardedDialog.h"
#include "controllers/LessonStartRoad.h"
#include "controllers/QVController.h"
#include "controllers/RoadContext.h"
#include "model/ModelServices.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/ProblemDataCollection.h"
#include "model/submodels/GradeData.h"
#include "popups/AlertUtil.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "utils/Later.h"
#include "views/BonusView.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/bonusRound/BonusQuestions.h"
#include "views/screens/components/bonusRound/BonusRoundBrondleResponses.h"
#include "views/screens/components/bonusRound/BonusRoundForm.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "wallpaper/WPController.h"
#include "wallpaper/WallpaperReactions.h"

namespace qv {

namespace {

using E = QVEvents;

// A new round's state for the model, numbered after the lesson's round.
class BonusRoundServices : public IBonusRoundServices {
public:
    std::shared_ptr<BonusQuestions> makeBonusQuestions(int roundNumber) override
    {
        auto round = std::make_shared<BonusQuestions>();
        round->setRoundNumber(roundNumber);
        return round;
    }
};

std::shared_ptr<LessonGrade> activeLesson(QVController& c)
{
    auto* model = c.model();
    auto grades = model ? model->getGradeData() : nullptr;
    return grades ? grades->activeLessonGrade() : nullptr;
}

// The grade the navigator's list works on, else the active lesson's.
std::shared_ptr<Grade> lessonGrade(QVController& c)
{
    if (auto navi = LessonSession::navigatorOf(c.view()))
        if (auto list = navi->getProblemData())
            if (auto g = list->grade())
                return g;
    auto lesson = activeLesson(c);
    return lesson ? lesson->gradeData : nullptr;
}

void removePopup(const RoadContext& roads)
{
    if (auto popups = roads.popups())
        popups->removePopup();
}

} // namespace

const EventTable<BonusRoundRoad> BonusRoundRoad::HANDED_OVER = {
    {E::EVENT_VIEW_LESSON_COMPLETE_BONUS_ROUND, &BonusRoundRoad::initBonusRound},
    {E::EVENT_VIEW_PROBLEM_SELECT_GRID_BONUS, &BonusRoundRoad::initBonusRound},
};

const EventTable<BonusRoundRoad> BonusRoundRoad::EVENTS = {
    {E::EVENT_VIEW_BONUS_CREATION_COMPLETE, &BonusRoundRoad::onCreationComplete},
    {E::EVENT_VIEW_BONUS_INTRO_COMPLETE, &BonusRoundRoad::onIntroComplete},
    {E::EVENT_VIEW_BONUS_QUESTION_ANSWERED, &BonusRoundRoad::onQuestionAnswered},
    {E::EVENT_VIEW_BONUS_RESPONSE_COMPLETED, &BonusRoundRoad::onResponseCompleted},
    {E::EVENT_VIEW_BONUS_SKIP_FORWARD_QUESTION, &BonusRoundRoad::onSkip},
    {E::EVENT_VIEW_BONUS_SKIP_BACKWARD_QUESTION, &BonusRoundRoad::onSkip},
    {E::EVENT_VIEW_BONUS_TIMES_UP_COMPLETED, &BonusRoundRoad::onTimesUpCompleted},
    {E::EVENT_VIEW_BONUS_SCORE_COMPLETED, &BonusRoundRoad::onScoreCompleted},
    {E::EVENT_VIEW_BONUS_POINTS_COMPLETED, &BonusRoundRoad::onPointsCompleted},
    {E::EVENT_VIEW_BONUS_CURTAIN_CLOSE, &BonusRoundRoad::onCurtainClose},
    {E::EVENT_VIEW_BONUS_BACK, &BonusRoundRoad::onBack},
    {E::EVENT_VIEW_BONUS_END_GOTO_GRADEBOOK, &BonusRoundRoad::onEndGradebook},
    {E::EVENT_VIEW_BONUS_END_LESSON_SELECT, &BonusRoundRoad::onEndLessonSelect},
    {E::EVENT_VIEW_BONUS_END_LOGOUT, &BonusRoundRoad::onEndLogout},
    // The form's own: the host's introduction speech has ended; and two
    // names of the relay that nothing sends.
    {E::EVENT_VIEW_BONUS_INTRO_SOUND_COMPLETE},
    {E::EVENT_VIEW_BONUS_QUESTIONS_LOADED},
    {E::EVENT_VIEW_BONUS_QUESTION_READY},
};

BonusRoundRoad::BonusRoundRoad(QVController& controller) : _controller(controller) {}

void BonusRoundRoad::installModelServices()
{
    // Only over the model's neutral base: a test's own answer stays.
    auto& seam = QVModel::services().bonusRound;
    if (auto* current = seam.peek(); !current || typeid(*current) == typeid(IBonusRoundServices))
        seam.fill(std::make_shared<BonusRoundServices>());
}

void BonusRoundRoad::handleEvent(QVController& controller, std::string_view event, platform::Event& e)
{
    if (!runRow(*this, EVENTS, event, controller, e) && !runRow(*this, HANDED_OVER, event, controller, e))
        ControllerRoads::notBuilt("controller.bonusRound", event);
}

std::shared_ptr<BonusView> BonusRoundRoad::screen(QVController& c)
{
    return c.view() ? c.view()->activeViewAs<BonusView>() : nullptr;
}

BonusRoundForm* BonusRoundRoad::form(QVController& c)
{
    auto s = screen(c);
    return s ? s->getBonusRound() : nullptr;
}

std::shared_ptr<BonusQuestions> BonusRoundRoad::round(QVController& c)
{
    return c.model() ? c.model()->getBonusRound() : nullptr;
}

void BonusRoundRoad::later(platform::RunLoop::TimerId& slot, int64_t ms, std::function<void()> step)
{
    if (slot)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(slot);
    slot = qv::later(_life, ms, [&slot, step = std::move(step)] {
        slot = 0;
        step();
    });
}

// ---- May the round start?

void BonusRoundRoad::giveInputBack(QVController& c)
{
    removePopup(c.roads());
    if (auto navi = LessonSession::navigatorOf(c.view()))
        navi->unlockProblemInput();
    auto lesson = c.view() ? c.view()->lessonScreen() : nullptr;
    if (lesson && lesson->usingProblemSetPlayer())
        if (auto* control = ControllerRoads::lessonScreen().peek())
            control->restoreInLessonProblem();
}

void BonusRoundRoad::initBonusRound(QVController& c, platform::Event&)
{
    if (auto navi = LessonSession::navigatorOf(c.view()))
        navi->removeAllListeners();
    auto* model = c.model();
    auto grade = lessonGrade(c);
    auto inputBack = GuardedDialog(_life).guard([this] { giveInputBack(_controller); });
    // A round number without problems has no round to play.
    if (!model || !grade || model->getBonusRoundQuestionData().empty()) {
        Debug::msg("BonusRoundRoad: the lesson has no Bonus Round problems");
        giveInputBack(c);
        return;
    }
    // The developer's switch works only where the developer panel does.
    const bool bypass = model->debugBypassBonusRoundRestrictions && model->showDebugButton();
    if (!grade->getLessonIsCompleted() && !bypass) {
        AlertUtil(c.roads().popups()).bonusRoundLessonNotCompleted(inputBack);
        return;
    }
    if (grade->bonuspoints > 0) {
        Debug::msg("bonus has been taken");
        AlertUtil(c.roads().popups()).bonusRoundAlreadyPlayed(inputBack);
        return;
    }
    if (auto* control = ControllerRoads::lessonScreen().peek())
        control->stopCurrentSound();
    c.lessonRun().bonusRoundTimesUp = false;
    _points = Points::None;
    _pointsAwaited = false;
    c.view()->addView<BonusView>();
}

// ---- The round

void BonusRoundRoad::onCreationComplete(QVController& c, platform::Event&)
{
    auto* f = form(c);
    auto* model = c.model();
    if (!f || !model)
        return;
    // The wallpaper's buddy keeps still while the round plays.
    c.roads().wallpapers().reactions().stop();
    auto lesson = activeLesson(c);
    f->setLessonInfo(lesson ? lesson->getLessonInfo() : std::nullopt);
    model->createBonusRound();
    auto r = round(c);
    _roundListeners.clear();
    if (r) {
        _roundListeners.listen(*r, std::string(E::EVENT_MODEL_BONUS_TIMER_UPDATE),
                               [this](platform::Event&) { onTimerUpdate(_controller); });
        _roundListeners.listen(*r, std::string(E::EVENT_MODEL_BONUS_TIMER_COMPLETE),
                               [this](platform::Event&) { onTimerComplete(_controller); });
    }
    const int number = r ? r->getRoundNumber() : 0;
    f->setIntroIndex(number);
    screen(c)->initializeView(*c.view());
    auto texts = model->getBonusRoundQuestionData(number);
    if (r)
        r->setQuestionCount(static_cast<int>(texts.size()));
    f->setQuestionList(std::move(texts));
}

void BonusRoundRoad::onIntroComplete(QVController& c, platform::Event&)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    f->loadQuestionAssets();
    r->startBonusRound();
    f->startRound();
    f->playQuestion(r->getQuestionNumber());
    f->enableInputs(true);
}

void BonusRoundRoad::onQuestionAnswered(QVController& c, platform::Event&)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    f->enableInputs(false);
    const BonusQuestion answered = f->getCurrentQuestionInfo();
    r->processQuestion(answered);
    if (!r->hasMoreQuestions())
        f->stopFinalCountdown();
    if (answered.isCorrect()) {
        if (auto* host = f->getResponses())
            host->playCorrect();
        f->playCorrectAnimations();
        f->setScore(r->getCorrectScore());
        return;
    }
    f->pauseFinalCountdown();
    r->stopTimer();
    f->playWrongAnimations(answered.getCorrectAnswer());
    if (auto* host = f->getResponses())
        host->playWrong();
}

void BonusRoundRoad::onResponseCompleted(QVController& c, platform::Event&)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    f->stopCorrectAnimations();
    f->clearQuestionHolder();
    if (r->roundCompleted)
        return;
    if (r->hasMoreQuestions()) {
        if (c.lessonRun().bonusRoundTimesUp)
            return;
        f->playQuestion(r->getQuestionNumber());
        f->enableInputs(true);
        f->unpauseFinalCountdown(10 - r->getTimeLeft());
        r->resumeTimer();
        return;
    }
    r->stopTimer(true);
    endBonusRound(c);
}

void BonusRoundRoad::onSkip(QVController& c, platform::Event&)
{
    if (auto r = round(c))
        r->skipQuestion();
}

void BonusRoundRoad::onTimerUpdate(QVController& c)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    if (r->isUserIdle())
        if (auto* host = f->getResponses())
            host->playIdle();
    if (r->isFinalCountdown())
        f->playFinalCountdown();
    f->setCountDownTimerText(r->getCountDownTime());
}

void BonusRoundRoad::onTimerComplete(QVController& c)
{
    auto* f = form(c);
    c.lessonRun().bonusRoundTimesUp = true;
    if (!f)
        return;
    f->enableInputs(false);
    f->setCountDownTimerText(round(c) ? round(c)->getCountDownTime() : std::string("0:00"));
    f->showTimesUp();
}

void BonusRoundRoad::onTimesUpCompleted(QVController& c, platform::Event&) { endBonusRound(c); }

void BonusRoundRoad::endBonusRound(QVController& c)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    f->setScore(r->getCorrectScore());
    if (r->roundCompleted)
        return;
    r->roundCompleted = true;
    f->endRound();
    f->hideQuestionsAssets();
    savePoints(c);
    f->playScore(r->getCorrectScore());
}

// ---- The points: the grade, then the queued result, then the server. A
// step that fails stops the chain, and the points do not show as earned.

void BonusRoundRoad::saveBonusRoundPoints(QVController& c, int points, const std::shared_ptr<Grade>& grade,
                                          std::function<void(bool)> callback)
{
    auto grades = c.model() ? c.model()->getGradeData() : nullptr;
    if (!grade || !grades) {
        if (callback)
            callback(false);
        return;
    }
    grade->bonuspoints = points;
    grade->updateScore();
    grade->updateTimeStamps();
    grades->saveGrade(*grade, std::move(callback));
}

void BonusRoundRoad::savePoints(QVController& c)
{
    auto r = round(c);
    auto grade = lessonGrade(c);
    auto grades = c.model() ? c.model()->getGradeData() : nullptr;
    if (!r || !grade || !grades) {
        pointsSaved(c, false);
        return;
    }
    _points = Points::Saving;
    _earned = r->getPointValue();
    const int correct = r->getCorrectScore();
    const Grade before = *grade;
    LifeToken::Watch alive = _life.watch();
    saveBonusRoundPoints(c, _earned, grade, [this, alive, grade, before, grades, correct](bool saved) {
        if (alive.expired())
            return;
        if (!saved) {
            // The grade keeps what is on the device: the round may be played again.
            *grade = before;
            pointsSaved(_controller, false);
            return;
        }
        grades->submitBonusRoundResults(correct, [this, alive, grades](bool queued) {
            if (alive.expired())
                return;
            if (!queued) {
                pointsSaved(_controller, false);
                return;
            }
            pointsSaved(_controller, true);
            // Offline or refused, the row stays queued for the next upload.
            grades->submitBonusAnswerOnline([](bool sent) {
                if (!sent)
                    Debug::msg("BonusRoundRoad: the round's result waits in the queue");
            });
        });
    });
}

void BonusRoundRoad::pointsSaved(QVController& c, bool stored)
{
    _points = stored ? Points::Stored : Points::Failed;
    if (!stored) {
        Debug::msg("BonusRoundRoad: the round's points could not be saved");
        AlertUtil(c.roads().popups()).bonusRoundPointsNotSaved(c.roads().closePopup());
    }
    if (_pointsAwaited)
        showPoints(c);
}

void BonusRoundRoad::onScoreCompleted(QVController& c, platform::Event&)
{
    later(_pointsTimer, POINTS_DELAY_MS, [this] {
        if (_points == Points::Saving) {
            _pointsAwaited = true;
            return;
        }
        showPoints(_controller);
    });
}

void BonusRoundRoad::showPoints(QVController& c)
{
    _pointsAwaited = false;
    if (auto* f = form(c))
        f->displayPoints(_points == Points::Stored ? _earned : 0);
}

void BonusRoundRoad::onPointsCompleted(QVController& c, platform::Event&)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    f->setOutroIndex(r->getNextRandomOutro());
    f->playOutro();
}

void BonusRoundRoad::onCurtainClose(QVController& c, platform::Event&)
{
    later(_buttonsTimer, END_BUTTONS_DELAY_MS, [this] {
        auto s = screen(_controller);
        if (!s || !s->getBonusRound())
            return;
        s->getBonusRound()->playFinalButtons();
        s->hideBackButton();
    });
}

// ---- Leaving

bool BonusRoundRoad::exitBonusRound(QVController& c)
{
    auto s = screen(c);
    if (!s)
        return false;
    if (auto r = round(c))
        r->stopTimer();
    _roundListeners.clear();
    for (auto* slot : {&_pointsTimer, &_buttonsTimer})
        if (*slot)
            if (auto* loop = platform::RunLoop::currentOrNull())
                loop->clearTimer(*slot);
    _pointsTimer = _buttonsTimer = 0;
    s->exit();
    // The rebuilt list keeps the lesson where it was: a fresh one would
    // stand on the lecture and the next arrow would lead to practice A.
    if (auto navi = LessonSession::navigatorOf(c.view())) {
        auto list = navi->getProblemData();
        const int at = list ? std::min(list->getSelectedIndexForGrid(), list->getLastIndexForGrid()) : -1;
        navi->refreshData(at);
    }
    c.view()->removeCurrentView();
    c.lessonRun().returningFromLessonCongrats = false;
    return true;
}

// Left early, the round ends and the finished lesson goes on to its own
// end: the choices, without a second offer of the round.
void BonusRoundRoad::onBack(QVController& c, platform::Event&)
{
    if (!exitBonusRound(c))
        return;
    auto grade = lessonGrade(c);
    auto lesson = c.view()->lessonScreen();
    if (!lesson || !grade || !grade->getAllQuestionsAnswered())
        return;
    c.lessonRun().returningFromLessonCongrats = true;
    lesson->showEndOfLessonSelect(LessonStartRoad::END_OF_LESSON_DELAY_MS);
}

void BonusRoundRoad::onEndLessonSelect(QVController& c, platform::Event&)
{
    if (exitBonusRound(c))
        c.view()->removeCurrentView();
}

// The lesson's own end choices close the lesson and lead on.
void BonusRoundRoad::onEndGradebook(QVController& c, platform::Event&)
{
    if (!exitBonusRound(c))
        return;
    platform::Event open(std::string(E::EVENT_VIEW_LESSON_COMPLETE_GRADEBOOK), false, false);
    ControllerRoads::forward(ControllerRoads::Road::Lesson, c, E::EVENT_VIEW_LESSON_COMPLETE_GRADEBOOK, open);
}

void BonusRoundRoad::onEndLogout(QVController& c, platform::Event&)
{
    if (!exitBonusRound(c))
        return;
    platform::Event out(std::string(E::EVENT_VIEW_LESSON_COMPLETE_LOGOUT), false, false);
    ControllerRoads::forward(ControllerRoads::Road::Lesson, c, E::EVENT_VIEW_LESSON_COMPLETE_LOGOUT, out);
}

} // namespace qv
