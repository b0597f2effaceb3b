/*
 * Takes the problem navigator's events through two chains of callbacks, one for the answer and one
 * for its result. submit() saves the answer locally, reads the row back, sends it under a bounded
 * wait and ends in accepted() or showFailure(). The answer-processed event starts the second
 * chain: grade, scratchpad, display, end-of-lesson check. _step tells a late callback whether it
 * still applies, _inFlight and _refused hold the rows of the current try and of the last one not
 * taken, and the store's callbacks test a watch on _life before they touch this object.
 */
#include "controllers/AnswerRoad.h"

#include "constants/LoggingCodes.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/GuardedDialog.h"
#include "controllers/ILessonScreenControl.h"
#include "controllers/LessonRunState.h"
#include "controllers/LessonStartRoad.h"
#include "controllers/QVController.h"
#include "controllers/RoadAlerts.h"
#include "controllers/RoadContext.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/UserPreference.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/LessonView.h"
#include "views/QVView.h"
#include "views/screens/components/lesson/LessonSession.h"
#include "views/screens/components/lesson/MenuController.h"
#include "views/screens/components/lesson/ProblemNavi.h"
#include "views/screens/components/lesson/UI/Notepad.h"

namespace qv {

const EventTable<AnswerRoad> AnswerRoad::EVENTS = {
    {QVEvents::EVENT_VIEW_PROBNAV_ANSWER_SUBMIT, &AnswerRoad::onAnswerSubmit, EventSender::ProblemNavigator},
    {QVEvents::EVENT_VIEW_PROBNAV_ANSWER_PROCESSED, &AnswerRoad::onAnswerProcessed, EventSender::ProblemNavigator},
    {QVEvents::EVENT_VIEW_PROBNAV_SAVE_GRADE, &AnswerRoad::onGiveUp, EventSender::ProblemNavigator},
};

// With _controller left null, view() gives null as well, so a failed answer shows itself only in
// step() and lastErrorExtra(), without a dialog.
AnswerRoad::AnswerRoad(ILessonScreenControl& lesson, QVModel& model) : _lesson(lesson), _model(&model) {}

// The lesson start road is built first: its screen control is the link.
AnswerRoad::AnswerRoad(RoadContext& roads) : _lesson(*roads.links().lessonScreen), _controller(&roads.steps())
{
}

// Ends the life before the members are destroyed, so a callback that arrives later finds its watch
// expired and returns without touching this object.
AnswerRoad::~AnswerRoad() { _life.end(); }

QVModel* AnswerRoad::model() const { return _controller ? _controller->model() : _model; }

QVView* AnswerRoad::view() const { return _controller ? _controller->view() : nullptr; }

std::shared_ptr<PopupManager> AnswerRoad::popups() const
{
    return _controller ? _controller->roads().popups() : nullptr;
}

std::shared_ptr<GradeData> AnswerRoad::grades() const
{
    auto* m = model();
    return m ? m->getGradeData() : nullptr;
}

std::shared_ptr<LessonGrade> AnswerRoad::activeLesson() const
{
    auto store = grades();
    return store ? store->activeLessonGrade() : nullptr;
}

bool AnswerRoad::online() const
{
    auto* m = model();
    return m && m->isOnline();
}

bool AnswerRoad::submit(const ProblemData& record, bool viewedAnswer)
{
    // Only the two steps in which the answer itself travels turn a new one away. After Accepted,
    // Graded or a failure the next answer is taken, even if the dialog's OK has not yet set the
    // step back to Idle.
    if (_step == Step::SavingLocal || _step == Step::SendingOnline)
        return false;
    auto store = grades();
    if (!store)
        return false;
    // The step changes before the store is called: a callback that ran at once under the old step
    // would be dropped by answerSubmittedLocal(), and the answer would get no further.
    _step = Step::SavingLocal;
    _inFlight.reset();
    _lesson.prepareForSubmit();
    LifeToken::Watch alive = _life.watch();
    store->submitAnswerFromProblemData(record, viewedAnswer, [this, alive](bool saved) {
        if (!alive.expired())
            answerSubmittedLocal(saved);
    });
    return true;
}

void AnswerRoad::answerSubmittedLocal(bool saved)
{
    if (_step != Step::SavingLocal)
        return;
    auto store = grades();
    // Nothing is sent unless the local save reported success, so a failure here is a local one
    // (extra "1") and leaves _refused as it was.
    if (!saved || !store) {
        showFailure(true);
        return;
    }
    _inFlight = store->localSaveAnswer();
    // A try the server refused stays queued until the student sends it
    // again: the new row takes its place, so the server never gets it twice.
    if (_refused && _inFlight && _refused->problem_set() == _inFlight->problem_set() &&
        _refused->problem() == _inFlight->problem() && _refused->trynumber() == _inFlight->trynumber() &&
        _refused->time_answered() != _inFlight->time_answered()) {
        // Reached when the same problem and try number come back with another time_answered, say
        // try 2 refused and then sent again later. With equal times the two count as one row, and
        // deleting the old would delete the new. The copy is needed because the reset destroys the
        // value in _refused. The step stays SavingLocal during the delete, so submit() still
        // refuses, and a failed delete is only logged before the send goes ahead.
        const AnswerData old = *_refused;
        _refused.reset();
        LifeToken::Watch alive = _life.watch();
        store->deleteAnswerLocal(old, [this, alive](bool removed) {
            if (alive.expired())
                return;
            if (!removed)
                Debug::msg("AnswerRoad: the refused try could not be taken from the queue");
            sendOnline();
        });
        return;
    }
    sendOnline();
}

void AnswerRoad::sendOnline()
{
    auto store = grades();
    if (!store) {
        showFailure(true);
        return;
    }
    _step = Step::SendingOnline;
    LifeToken::Watch alive = _life.watch();
    // A reply that never comes must not keep the problem locked.
    _wait = BoundedWait::start(ANSWER_WAIT_MS, [this, alive] {
        if (alive.expired())
            return;
        Debug::msg("AnswerRoad: no ruling on the answer in time; it stays queued");
        // The step stays SendingOnline until the row is written, so no new answer can slip in
        // between. The connection is asked about only then: online the student sees the failure,
        // offline the answer counts as accepted.
        keepQueuedAnswer([this, alive] {
            if (alive.expired())
                return;
            if (online())
                showFailure(false);
            else
                accepted();
        });
    });
    // The reply holds its own pointer to this wait. _wait may be reset or replaced by the next
    // answer's wait before a late reply comes, and that reply must not settle a wait that is not
    // its own. When settle() returns false, the reply is dropped.
    auto wait = _wait;
    store->submitAnswerOnline([this, alive, wait](bool sent) {
        if (alive.expired() || !wait->settle())
            return;
        answerSubmittedOnline(sent);
    });
}

void AnswerRoad::answerSubmittedOnline(bool sent)
{
    if (_step != Step::SendingOnline)
        return;
    // Being offline is no failure: sent=false leads to the dialog only while online() is true.
    // With sent=false and no connection, the answer goes on to accepted() just as a sent one does.
    if (!sent && online()) {
        if (auto* m = model())
            m->sendLog("showPopupAnswerFailedToSaveOnline", "the server did not take the answer", {},
                           LoggingCodes::A3_ERROR_LOG);
        LifeToken::Watch alive = _life.watch();
        keepQueuedAnswer([this, alive] {
            if (!alive.expired())
                showFailure(false);
        });
        return;
    }
    // Sent, or offline: the row waits in the queue for the next upload.
    accepted();
}

void AnswerRoad::keepQueuedAnswer(std::function<void()> then)
{
    // The row is written again as it was (same key, so never twice): a
    // refusal removes it, a lost reply leaves it, either way it stays. The
    // store keeps one save in flight, so the next answer waits for this one.
    auto store = grades();
    // The continuation runs on each path: at once when there is no store or row, otherwise after
    // the save, whether or not it worked. Without that the step would stay at SendingOnline and
    // submit() would refuse further answers. The save's callback uses no member, so the life check
    // belongs in the continuation the caller passes.
    if (!store || !_inFlight) {
        then();
        return;
    }
    store->saveAnswerLocal(*_inFlight, [then = std::move(then)](bool kept) {
        if (!kept)
            Debug::msg("AnswerRoad: the answer could not be queued again");
        then();
    });
}

void AnswerRoad::accepted()
{
    // Once an answer is accepted, the refused row is forgotten too, so a later answer does not set
    // off a delete for it.
    _step = Step::Accepted;
    _refused.reset();
    _wait.reset();
    if (auto store = grades())
        if (const auto& lesson = store->activeLessonGrade()) {
            // The prepared answer becomes the current one only on acceptance, and before the
            // screen is told, so processSubmitAnswer() runs with the new value in place. The
            // failure paths leave both fields alone.
            lesson->currentUserAnswer = lesson->preparedUserAnswer;
            lesson->preparedUserAnswer.clear();
        }
    _lesson.processSubmitAnswer();
}

void AnswerRoad::saveGrade(std::shared_ptr<Grade> grade, std::function<void()> done)
{
    auto store = grades();
    // With no store or grade, done is never called; the failure dialog takes its place, as it does
    // after a failed write.
    if (!store || !grade) {
        showFailure(true);
        return;
    }
    _step = Step::SavingGrade;
    LifeToken::Watch alive = _life.watch();
    store->updateAndSaveActiveGrade(grade, [this, alive, done = std::move(done)](bool saved) {
        if (alive.expired())
            return;
        if (!saved) {
            showFailure(true);
            return;
        }
        // The step moves to Graded before done runs, so the continuation already sees the finished
        // state. done may be empty, as when giveUp() calls this.
        _step = Step::Graded;
        if (done)
            done();
    });
}

void AnswerRoad::showFailure(bool local)
{
    // A local failure gives FailedLocal with extra "1", an online one FailedOnline with extra "2".
    // Only the online case remembers the row in _refused, which answerSubmittedLocal() later
    // compares with the new try.
    _step = local ? Step::FailedLocal : Step::FailedOnline;
    if (!local && _inFlight)
        _refused = _inFlight;
    _wait.reset();
    _errorExtra = local ? "1" : "2";
    auto* shown = view();
    // Step and error code are already set at this point, so they can be read even where there is
    // no view to show a dialog on.
    if (!shown)
        return;
    DialogMessage message;
    message.html = UIMessages::ALERT_ANSWER_SAVE_FAILED.str();
    message.header = "oops";
    message.label1 = std::string(UIMessages::BUTTON_OK);
    message.callback1 = GuardedDialog(_life).guard([this] { restoreProblemAfterAnswerError(); });
    RoadAlerts(shown).dialog(message);
    RoadAlerts(shown).errorCode("a", 5, {_errorExtra});
}

void AnswerRoad::restoreProblemAfterAnswerError()
{
    RoadAlerts(view()).remove();
    // The step returns to Idle before the lesson gets its problem back, so an answer given from
    // then on meets a road that is ready.
    _step = Step::Idle;
    _lesson.restoreProblem();
}

// ---------------------------------------------------------------- the rows

void AnswerRoad::onAnswerSubmit(platform::Event&) { answerSubmitted(); }

void AnswerRoad::onAnswerProcessed(platform::Event&) { answerProcessed(); }

void AnswerRoad::onGiveUp(platform::Event&) { giveUp(); }

std::shared_ptr<LessonView> AnswerRoad::screen() const
{
    auto* shown = view();
    return shown ? shown->lessonScreen() : nullptr;
}

std::shared_ptr<ProblemNavi> AnswerRoad::navi() const
{
    // Null without a controller. The row handlers stop on that, which is why the methods they lead
    // to can use _controller without a check of their own.
    return _controller ? LessonSession::navigatorOf(_controller->view()) : nullptr;
}

void AnswerRoad::answerSubmitted()
{
    auto n = navi();
    auto s = screen();
    if (!n || !s)
        return;
    // An answer while the card turns is dropped; the handlers stay attached.
    if (s->notepad() && s->notepad()->isAnimating())
        return;
    auto record = n->getUpdatedGrade();
    if (!record)
        return;
    if (!submit(*record, n->proofViewAnswer()))
        Debug::msg("AnswerRoad: an answer is still in flight; this one waits");
}

void AnswerRoad::answerProcessed()
{
    auto n = navi();
    if (!n || !n->getProblemData())
        return;
    if (auto* m = model())
        m->setDebugCanUnAnswer(true);
    auto list = n->getProblemData();
    // The grade is taken and held before the refresh, so the save writes this object whatever the
    // refresh does to the list. Passing the list's own selected index keeps the selection where it
    // was.
    auto grade = list->grade();
    n->refreshData(list->getSelectedIndexForGrid());
    LifeToken::Watch alive = _life.watch();
    saveGrade(grade, [this, alive] {
        if (alive.expired())
            return;
        // Runs only once the grade is stored. If that write fails, neither the scratchpad nor the
        // display step follows, and the student gets the failure dialog instead.
        _controller->saveScratchpad([this, alive] {
            if (!alive.expired())
                updateDisplayAfterGrade();
        });
    });
}

void AnswerRoad::updateDisplayAfterGrade()
{
    auto n = navi();
    auto lesson = activeLesson();
    if (!n || !lesson)
        return;
    n->processSubmitAnswerDisplay(lesson->getLessonInfo());
    finishDisplayUpdateAfterAnswer();
}

// The common ending for an answered and a given-up problem. The notepad's feedback and the
// lesson-started mark do not wait for the server replies that the completion check may start.
void AnswerRoad::finishDisplayUpdateAfterAnswer()
{
    checkCompletionForCongrats();
    if (auto s = screen(); s && s->notepad())
        s->notepad()->enableFeedback(true);
    saveLessonStarted();
}

void AnswerRoad::checkCompletionForCongrats()
{
    auto lesson = activeLesson();
    // Goes on only when the lesson's last open question has been answered. Online, the server's
    // account data then decides the type of congratulation after two requests; offline, the local
    // grades decide it at once.
    if (!lesson || !lesson->gradeData || !lesson->gradeData->getAllQuestionsAnswered())
        return;
    auto* m = model();
    auto accounts = m ? m->getStudentSubscriptionData() : nullptr;
    auto store = grades();
    if (m && accounts && store && m->isOnline()) {
        // One request for a lesson's end at a time: the queue's upload has one slot.
        if (_endAskedFor.lock() == lesson)
            return;
        // A weak pointer keeps no closed lesson alive. Once its lesson is gone it locks to null,
        // which cannot equal the non-null lesson above, so a stale entry blocks nothing.
        _endAskedFor = lesson;
        std::weak_ptr<LessonGrade> askedFor = lesson;
        // A reply that comes once she is in another lesson ends nothing.
        auto stillThisLesson = [this, askedFor] {
            auto asked = askedFor.lock();
            return asked && asked == activeLesson();
        };
        // The server counts the lesson complete, and grants what that earns,
        // from the answers it holds: the queued ones go up before the account
        // is asked for (a given-up problem's row, answers given offline).
        LifeToken::Watch alive = _life.watch();
        // The upload's result is ignored: even after a failed upload the account is asked for, and
        // the lesson still gets its end.
        store->uploadAnswersAndViews([this, alive, stillThisLesson](bool) {
            if (alive.expired())
                return;
            auto* m = model();
            auto data = m ? m->getStudentSubscriptionData() : nullptr;
            if (!stillThisLesson()) {
                // Clearing the mark lets the same lesson ask again when the student returns to it;
                // left set, the check above would turn that lesson away.
                _endAskedFor.reset();
                return;
            }
            if (!data) {
                _endAskedFor.reset();
                showCongrats(1);
                return;
            }
            // The course may have been completed with this lesson: the server says.
            const auto signedIn = data->loggedInStudent();
            // Only the id is carried across the reload, since the record it came from is replaced.
            // Zero stands for nobody signed in and skips the selection afterwards.
            const int studentId = signedIn ? signedIn->id : 0;
            data->refreshDataFromServer([this, alive, stillThisLesson, studentId](bool success, const std::string&) {
                if (alive.expired())
                    return;
                _endAskedFor.reset();
                auto* m = model();
                auto data = m ? m->getStudentSubscriptionData() : nullptr;
                // The reload made new student records: the signed-in one, with
                // the new marks in her preferences, is hers again.
                if (success && data && studentId)
                    data->setLoggedInStudentByID(studentId);
                // Tested after the student has been selected again, because the account must be
                // put right even when she has moved on to another lesson.
                if (!stillThisLesson())
                    return;
                auto student = data ? data->loggedInStudent() : nullptr;
                // Type 2 needs a successful reload, a signed-in student and a subscription marked
                // complete. If one of these is missing, say because the reload failed, the result
                // is type 1.
                auto enrolment = success && student ? data->getSubscriptionById(student->subscriptionId) : nullptr;
                showCongrats(enrolment && enrolment->complete ? 2 : 1);
            });
        });
        return;
    }
    showCongrats(store && store->isCourseComplete(lesson->gradeData->lti) ? 2 : 1);
}

void AnswerRoad::showCongrats(int type)
{
    // One end per lesson, however many answers close it.
    if (_controller->lessonRun().returningFromLessonCongrats)
        return;
    auto s = screen();
    if (!s)
        return;
    // Set only after the screen was found, so a missing screen does not use up the lesson's one
    // end. The bonus round clears this flag when it is left.
    _controller->lessonRun().returningFromLessonCongrats = true;
    if (auto shown = popups())
        shown->removeSmallKeyboard();
    if (auto n = navi())
        n->removeAllListeners();
    s->showEndOfLesson(type, LessonStartRoad::END_OF_LESSON_DELAY_MS);
}

void AnswerRoad::saveLessonStarted()
{
    auto lesson = activeLesson();
    auto* m = model();
    auto accounts = m ? m->getStudentSubscriptionData() : nullptr;
    // Only the lesson's first answered question gets past this point, so later answers do not
    // write the preferences again.
    if (!lesson || !lesson->isFirstAnsweredQuestion() || !accounts || !accounts->loggedInStudent() ||
        !lesson->getLessonInfo())
        return;
    UserPreference prefs = accounts->getLoggedInStudentPreferences();
    std::optional<std::string> started;
    // Without grade data the start date stays empty and the lesson is still marked as started.
    if (lesson->gradeData)
        started = lesson->gradeData->datestarted;
    prefs.setLessonStarted(*lesson->getLessonInfo(), started);
    _controller->saveUserPreferences(prefs);
}

void AnswerRoad::giveUp()
{
    auto n = navi();
    auto store = grades();
    if (!n || !store || !n->getProblemData())
        return;
    auto list = n->getProblemData();
    auto grade = list->grade();
    n->refreshData(list->getSelectedIndexForGrid());
    auto record = n->getUpdatedGrade(0);
    LifeToken::Watch alive = _life.watch();
    // The grade write and the viewed-answer row go side by side: a failed
    // grade write (its dialog comes from the answer road) never costs the row.
    saveGrade(grade, nullptr);
    if (record) {
        // Kept locally only; it goes to the server with the next upload of queued answers.
        store->submitAnswerFromProblemData(*record, true, [this, alive](bool saved) {
            if (alive.expired())
                return;
            if (!saved)
                Debug::msg("AnswerRoad: the given-up problem's row could not be written");
            // Runs whether or not the row was written, but only after the store has replied. With
            // no record to write, this ending does not run.
            finishDisplayUpdateAfterAnswer();
        });
    }
    // The card changes at once, without waiting for either write started above.
    if (auto* card = LessonSession::cardOf(_controller->view()))
        card->setState(n->getDoneWrong() ? MenuController::DONE_WRONG : MenuController::DONE_CORRECT);
}

} // namespace qv
