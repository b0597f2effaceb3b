#include "controllers/AnswerRoad.h"

#include "constants/LoggingCodes.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/ILessonScreenControl.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/LessonGrade.h"
#include "model/data/ProblemData.h"
#include "model/submodels/GradeData.h"
#include "popups/IDialogMessages.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/QVView.h"

namespace qv {

namespace {

std::shared_ptr<GradeData> grades()
{
    auto* model = QVModel::getInstance();
    return model ? model->getGradeData() : nullptr;
}

bool online()
{
    auto* model = QVModel::getInstance();
    return model && model->isOnline();
}

} // namespace

AnswerRoad::AnswerRoad(ILessonScreenControl& lesson) : _lesson(lesson) {}

AnswerRoad::~AnswerRoad() { _life.end(); }

bool AnswerRoad::submit(const ProblemData& record, bool viewedAnswer)
{
    if (_step == Step::SavingLocal || _step == Step::SendingOnline)
        return false;
    auto store = grades();
    if (!store)
        return false;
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
        keepQueuedAnswer([this, alive] {
            if (alive.expired())
                return;
            if (online())
                showFailure(false);
            else
                accepted();
        });
    });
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
    if (!sent && online()) {
        if (auto* model = QVModel::getInstance())
            model->sendLog("showPopupAnswerFailedToSaveOnline", "the server did not take the answer", {},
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
    _step = Step::Accepted;
    _refused.reset();
    _wait.reset();
    if (auto store = grades())
        if (const auto& lesson = store->activeLessonGrade()) {
            lesson->currentUserAnswer = lesson->preparedUserAnswer;
            lesson->preparedUserAnswer.clear();
        }
    _lesson.processSubmitAnswer();
}

void AnswerRoad::saveGrade(std::shared_ptr<Grade> grade, std::function<void()> done)
{
    auto store = grades();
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
        _step = Step::Graded;
        if (done)
            done();
    });
}

void AnswerRoad::showFailure(bool local)
{
    _step = local ? Step::FailedLocal : Step::FailedOnline;
    if (!local && _inFlight)
        _refused = _inFlight;
    _wait.reset();
    _errorExtra = local ? "1" : "2";
    auto* view = QVView::getInstance();
    if (!view)
        return;
    DialogMessage message;
    message.html = UIMessages::ALERT_ANSWER_SAVE_FAILED.str();
    message.header = "oops";
    message.label1 = std::string(UIMessages::BUTTON_OK);
    LifeToken::Watch alive = _life.watch();
    message.callback1 = [this, alive] {
        if (!alive.expired())
            restoreProblemAfterAnswerError();
    };
    view->addDialogMessage(message);
    view->setDialogErrorCode("a", 5, {_errorExtra});
}

void AnswerRoad::restoreProblemAfterAnswerError()
{
    if (auto popups = PopupManager::getInstance())
        popups->removePopup();
    _step = Step::Idle;
    _lesson.restoreProblem();
}

} // namespace qv
