/*
 * Runs a bonus round from the entry checks to the way out, driven by events from the bonus view
 * and by the round's own timer. The form shows and animates, while BonusQuestions in the model
 * keeps the score, the questions and the time; handlers fetch both anew and stop when either is
 * gone. The last answer and the end of the time both lead to endBonusRound(), which saves the
 * points once. Saving and the score animation run side by side and meet through _points and
 * _pointsAwaited before the points are shown. The leaving handlers go through exitBonusRound()
 * first.
 */
#include "controllers/BonusRoundRoad.h"

#include <algorithm>
#include <utility>

#include "constants/QVEvents.h"
#include "controllers/GuardedDialog.h"
#include "controllers/ILessonEnd.h"
#include "controllers/ILessonScreenControl.h"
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

std::shared_ptr<LessonGrade> activeLesson(IControllerSteps& c)
{
    auto* model = c.model();
    auto grades = model ? model->getGradeData() : nullptr;
    return grades ? grades->activeLessonGrade() : nullptr;
}

// The grade the navigator's list works on, else the active lesson's.
std::shared_ptr<Grade> lessonGrade(IControllerSteps& c)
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
    roads.alerts().remove();
}

} // namespace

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

BonusRoundRoad::BonusRoundRoad(RoadContext& roads) : _controller(roads.steps()) {}

// Ends the life first, so save callbacks that are still pending find their watch expired and leave
// this object alone.
BonusRoundRoad::~BonusRoundRoad() { _life.end(); }

std::shared_ptr<IBonusRoundServices> BonusRoundRoad::modelServices() { return std::make_shared<BonusRoundServices>(); }

std::shared_ptr<BonusView> BonusRoundRoad::screen(IControllerSteps& c)
{
    return c.view() ? c.view()->activeViewAs<BonusView>() : nullptr;
}

// The form is a raw pointer taken from the screen, so handlers look it up each time and do not
// keep it; null means that there is no round on show.
BonusRoundForm* BonusRoundRoad::form(IControllerSteps& c)
{
    auto s = screen(c);
    return s ? s->getBonusRound() : nullptr;
}

std::shared_ptr<BonusQuestions> BonusRoundRoad::round(IControllerSteps& c)
{
    return c.model() ? c.model()->getBonusRound() : nullptr;
}

void BonusRoundRoad::later(platform::RunLoop::TimerId& slot, int64_t ms, std::function<void()> step)
{
    // A step still waiting in this slot is cancelled, so one slot never has two timers pending.
    if (slot)
        if (auto* loop = platform::RunLoop::currentOrNull())
            loop->clearTimer(slot);
    // The slot is captured by reference and must outlive the timer, as the member slots do. It is
    // set to zero before the step runs: a step that uses the same slot again would otherwise have
    // its new id wiped, and leaving the round would try to clear a timer already spent.
    slot = qv::later(_life, ms, [&slot, step = std::move(step)] {
        slot = 0;
        step();
    });
}

// ---- May the round start?

void BonusRoundRoad::giveInputBack(IControllerSteps& c)
{
    removePopup(c.roads());
    if (auto navi = LessonSession::navigatorOf(c.view()))
        navi->unlockProblemInput();
    // Only a lesson that uses the problem set player also needs its problem restored through the
    // lesson screen's control; for others, unlocking the navigator is enough.
    auto lesson = c.view() ? c.view()->lessonScreen() : nullptr;
    if (lesson && lesson->usingProblemSetPlayer())
        if (auto* control = _controller.roads().links().lessonScreen)
            control->restoreInLessonProblem();
}

void BonusRoundRoad::initBonusRound(platform::Event&)
{
    // The navigator stops listening before the checks, so each way out that does not start the
    // round has to reach giveInputBack(), either directly or through the dialog's callback. A new
    // refusal added here must do the same.
    if (auto navi = LessonSession::navigatorOf(_controller.view()))
        navi->removeAllListeners();
    auto* model = _controller.model();
    auto grade = lessonGrade(_controller);
    auto inputBack = GuardedDialog(_life).guard([this] { giveInputBack(_controller); });
    // A round number without problems has no round to play.
    if (!model || !grade || model->getBonusRoundQuestionData().empty()) {
        Debug::msg("BonusRoundRoad: the lesson has no Bonus Round problems");
        giveInputBack(_controller);
        return;
    }
    // The developer's switch works only where the developer panel does.
    const bool bypass = model->debugBypassBonusRoundRestrictions && model->showDebugButton();
    // The bypass lifts only this check. A round that has already earned points is still refused
    // below.
    if (!grade->getLessonIsCompleted() && !bypass) {
        _controller.roads().alerts().bonusRoundLessonNotCompleted(inputBack);
        return;
    }
    // Points above zero are the only mark of a played round. A round saved with 0 points fails
    // this test and may be played again.
    if (grade->bonuspoints > 0) {
        Debug::msg("bonus has been taken");
        _controller.roads().alerts().bonusRoundAlreadyPlayed(inputBack);
        return;
    }
    if (auto* control = _controller.roads().links().lessonScreen)
        control->stopCurrentSound();
    // What an earlier round left behind is cleared before the new screen goes up. A time's-up flag
    // still true, for example, would make onResponseCompleted() return after the first answer, and
    // no second question would appear.
    _controller.lessonRun().bonusRoundTimesUp = false;
    _points = Points::None;
    _pointsAwaited = false;
    _controller.view()->addView<BonusView>();
}

// ---- The round

void BonusRoundRoad::onCreationComplete(platform::Event&)
{
    auto* f = form(_controller);
    auto* model = _controller.model();
    if (!f || !model)
        return;
    // The wallpaper's buddy keeps still while the round plays.
    _controller.roads().wallpapers().reactions().stop();
    auto lesson = activeLesson(_controller);
    f->setLessonInfo(lesson ? lesson->getLessonInfo() : std::nullopt);
    // The model must create the round before round() is asked for it, or the listeners below would
    // go to an earlier round or to none.
    model->createBonusRound();
    auto r = round(_controller);
    // Listeners from an earlier round are dropped first, so its timer can no longer reach this
    // screen.
    _roundListeners.clear();
    if (r) {
        _roundListeners.listen(*r, std::string(E::EVENT_MODEL_BONUS_TIMER_UPDATE),
                               [this](platform::Event&) { onTimerUpdate(_controller); });
        _roundListeners.listen(*r, std::string(E::EVENT_MODEL_BONUS_TIMER_COMPLETE),
                               [this](platform::Event&) { onTimerComplete(_controller); });
    }
    const int number = r ? r->getRoundNumber() : 0;
    f->setIntroIndex(number);
    screen(_controller)->initializeView(*_controller.view());
    auto texts = model->getBonusRoundQuestionData(number);
    // The count is read before the list is moved into the form; afterwards the vector's size could
    // no longer be relied on.
    if (r)
        r->setQuestionCount(static_cast<int>(texts.size()));
    f->setQuestionList(std::move(texts));
}

void BonusRoundRoad::onIntroComplete(platform::Event&)
{
    auto* f = form(_controller);
    auto r = round(_controller);
    if (!f || !r)
        return;
    // Assets are loaded before the first question is played, and inputs open last, so no answer
    // can come in before there is a question to answer.
    f->loadQuestionAssets();
    r->startBonusRound();
    f->startRound();
    f->playQuestion(r->getQuestionNumber());
    f->enableInputs(true);
}

void BonusRoundRoad::onQuestionAnswered(platform::Event&)
{
    auto* f = form(_controller);
    auto r = round(_controller);
    if (!f || !r)
        return;
    // Inputs stay closed until onResponseCompleted() plays the next question, so one question
    // cannot be answered twice while its animation runs.
    f->enableInputs(false);
    const BonusQuestion answered = f->getCurrentQuestionInfo();
    // The round takes in the answer before it is asked for remaining questions and for the score,
    // so both replies follow this answer.
    r->processQuestion(answered);
    if (!r->hasMoreQuestions())
        f->stopFinalCountdown();
    // A correct answer leaves the clock running through its animation. A wrong one stops both the
    // timer and the final countdown while the right answer is shown, so that reading it costs no
    // playing time.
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

void BonusRoundRoad::onResponseCompleted(platform::Event&)
{
    auto* f = form(_controller);
    auto r = round(_controller);
    if (!f || !r)
        return;
    f->stopCorrectAnimations();
    f->clearQuestionHolder();
    // The time may run out during an answer's animation. If the round has already been closed by
    // then, there is nothing left to continue.
    if (r->roundCompleted)
        return;
    if (r->hasMoreQuestions()) {
        // Time is up but the closing animation is still playing: onTimesUpCompleted() will end the
        // round, so no new question may start here.
        if (_controller.lessonRun().bonusRoundTimesUp)
            return;
        f->playQuestion(r->getQuestionNumber());
        f->enableInputs(true);
        // The countdown resumes at a position worked out from the time left: with 7 left it gets
        // 3, with 25 left it gets -15. The value is negative as long as more than 10 remains.
        f->unpauseFinalCountdown(10 - r->getTimeLeft());
        r->resumeTimer();
        return;
    }
    // After the last question the round ends here, without waiting for the timer.
    r->stopTimer(true);
    endBonusRound(_controller);
}

void BonusRoundRoad::onSkip(platform::Event&)
{
    // Skipping forward and backward share this handler, so the direction makes no difference to
    // the round.
    if (auto r = round(_controller))
        r->skipQuestion();
}

void BonusRoundRoad::onTimerUpdate(IControllerSteps& c)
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

void BonusRoundRoad::onTimerComplete(IControllerSteps& c)
{
    auto* f = form(c);
    // The flag is set before the form is checked, so it holds even if the form has gone. The round
    // itself is ended later, when the time's-up animation reports back.
    c.lessonRun().bonusRoundTimesUp = true;
    if (!f)
        return;
    f->enableInputs(false);
    f->setCountDownTimerText(round(c) ? round(c)->getCountDownTime() : std::string("0:00"));
    f->showTimesUp();
}

void BonusRoundRoad::onTimesUpCompleted(platform::Event&) { endBonusRound(_controller); }

void BonusRoundRoad::endBonusRound(IControllerSteps& c)
{
    auto* f = form(c);
    auto r = round(c);
    if (!f || !r)
        return;
    f->setScore(r->getCorrectScore());
    // Both the last answer and the time's-up animation can lead here. The mark is set before the
    // points are saved, so a second call refreshes the score shown but saves nothing twice.
    if (r->roundCompleted)
        return;
    r->roundCompleted = true;
    f->endRound();
    f->hideQuestionsAssets();
    // The save starts before the score animation, so it can finish while the animation plays;
    // onScoreCompleted() handles the case where it has not.
    savePoints(c);
    f->playScore(r->getCorrectScore());
}

// ---- The points: the grade, then the queued result, then the server. A
// step that fails stops the chain, and the points do not show as earned.

void BonusRoundRoad::saveBonusRoundPoints(IControllerSteps& c, int points, const std::shared_ptr<Grade>& grade,
                                          std::function<void(bool)> callback)
{
    auto grades = c.model() ? c.model()->getGradeData() : nullptr;
    // A missing grade or store is reported through the callback at once, so the caller's chain
    // ends the same way as after a failed write.
    if (!grade || !grades) {
        if (callback)
            callback(false);
        return;
    }
    // The grade object is changed before the write is known to succeed, so undoing it is left to
    // the caller. The points go in before updateScore(), so the new score can take them into
    // account.
    grade->bonuspoints = points;
    grade->updateScore();
    grade->updateTimeStamps();
    grades->saveGrade(*grade, std::move(callback));
}

void BonusRoundRoad::savePoints(IControllerSteps& c)
{
    auto r = round(c);
    auto grade = lessonGrade(c);
    auto grades = c.model() ? c.model()->getGradeData() : nullptr;
    if (!r || !grade || !grades) {
        pointsSaved(c, false);
        return;
    }
    // The state becomes Saving before the write starts: if the callback ran at once, setting it
    // afterwards would overwrite Stored or Failed and the points would wait forever.
    _points = Points::Saving;
    _earned = r->getPointValue();
    const int correct = r->getCorrectScore();
    // A full copy by value, not a second pointer, so that a failed write can put back the score
    // and time stamps as well as the points.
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
            // The points count as stored once the row is queued. The send that follows only logs
            // its outcome and cannot change what the student sees.
            pointsSaved(_controller, true);
            // Offline or refused, the row stays queued for the next upload.
            grades->submitBonusAnswerOnline([](bool sent) {
                if (!sent)
                    Debug::msg("BonusRoundRoad: the round's result waits in the queue");
            });
        });
    });
}

void BonusRoundRoad::pointsSaved(IControllerSteps& c, bool stored)
{
    _points = stored ? Points::Stored : Points::Failed;
    if (!stored) {
        Debug::msg("BonusRoundRoad: the round's points could not be saved");
        c.roads().alerts().bonusRoundPointsNotSaved(c.roads().closePopup());
    }
    // True when the score animation and its delay ended before the save did; the points were held
    // back then and are shown now, whether the save succeeded or not.
    if (_pointsAwaited)
        showPoints(c);
}

void BonusRoundRoad::onScoreCompleted(platform::Event&)
{
    later(_pointsTimer, POINTS_DELAY_MS, [this] {
        // Whichever finishes last shows the points. If the save is still running, this only leaves
        // a note for pointsSaved(); if it is done, the points appear straight away.
        if (_points == Points::Saving) {
            _pointsAwaited = true;
            return;
        }
        showPoints(_controller);
    });
}

void BonusRoundRoad::showPoints(IControllerSteps& c)
{
    _pointsAwaited = false;
    // With 50 points earned, Stored shows 50 and a failed save shows 0, so the screen never
    // promises points the grade does not have.
    if (auto* f = form(c))
        f->displayPoints(_points == Points::Stored ? _earned : 0);
}

void BonusRoundRoad::onPointsCompleted(platform::Event&)
{
    auto* f = form(_controller);
    auto r = round(_controller);
    if (!f || !r)
        return;
    f->setOutroIndex(r->getNextRandomOutro());
    f->playOutro();
}

void BonusRoundRoad::onCurtainClose(platform::Event&)
{
    later(_buttonsTimer, END_BUTTONS_DELAY_MS, [this] {
        // The screen is looked up when the timer fires, because the student may have left during
        // the delay.
        auto s = screen(_controller);
        if (!s || !s->getBonusRound())
            return;
        s->getBonusRound()->playFinalButtons();
        s->hideBackButton();
    });
}

// ---- Leaving

bool BonusRoundRoad::exitBonusRound(IControllerSteps& c)
{
    // Without a bonus screen this returns false and the callers stop, so a second leave event
    // neither removes another view nor leads on twice.
    auto s = screen(c);
    if (!s)
        return false;
    if (auto r = round(c))
        r->stopTimer();
    // Listeners and pending timers go before the screen does, so neither a tick nor a delayed step
    // can reach a form that is closing.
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
        // The selection is capped at the list's last index: with 12 selected and 10 as the last,
        // 10 is used. Without a list, -1 is passed.
        const int at = list ? std::min(list->getSelectedIndexForGrid(), list->getLastIndexForGrid()) : -1;
        navi->refreshData(at);
    }
    c.view()->removeCurrentView();
    // Cleared so the lesson can show its end again; onBack() sets it once more when it shows that
    // end itself.
    c.lessonRun().returningFromLessonCongrats = false;
    return true;
}

// Left early, the round ends and the finished lesson goes on to its own
// end: the choices, without a second offer of the round.
void BonusRoundRoad::onBack(platform::Event&)
{
    if (!exitBonusRound(_controller))
        return;
    auto grade = lessonGrade(_controller);
    auto lesson = _controller.view()->lessonScreen();
    // A lesson with open questions, which the developer's bypass can let into the round, simply
    // resumes with the flag cleared.
    if (!lesson || !grade || !grade->getAllQuestionsAnswered())
        return;
    // While this is set, the answer road's showCongrats() returns at once, so the lesson does not
    // get a second end on top of this one.
    _controller.lessonRun().returningFromLessonCongrats = true;
    lesson->showEndOfLessonSelect(LessonStartRoad::END_OF_LESSON_DELAY_MS);
}

void BonusRoundRoad::onEndLessonSelect(platform::Event&)
{
    // Two views go: exitBonusRound() removes the bonus screen, then this call removes the one
    // beneath it.
    if (exitBonusRound(_controller))
        _controller.view()->removeCurrentView();
}

// The lesson's own end choices close the lesson and lead on.
void BonusRoundRoad::onEndGradebook(platform::Event&)
{
    if (!exitBonusRound(_controller))
        return;
    // The link is used only after the bonus screen has been removed, so the lesson's ending does
    // not run underneath it. If nobody provides the link, the unanswered event is reported and the
    // student stays where the exit left her.
    if (auto* lesson = _controller.roads().links().lessonEnd)
        lesson->lessonEndsInGradebook();
    else
        RoadContext::unanswered("lessonEnd", E::EVENT_VIEW_LESSON_COMPLETE_GRADEBOOK);
}

void BonusRoundRoad::onEndLogout(platform::Event&)
{
    if (!exitBonusRound(_controller))
        return;
    if (auto* lesson = _controller.roads().links().lessonEnd)
        lesson->lessonEndsInLogout();
    else
        RoadContext::unanswered("lessonEnd", E::EVENT_VIEW_LESSON_COMPLETE_LOGOUT);
}

} // namespace qv
