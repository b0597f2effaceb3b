#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "controllers/EventRow.h"
#include "controllers/IControllerRoad.h"
#include "model/data/AnswerData.h"
#include "platform/core/LifeToken.h"

namespace qv {

class BoundedWait;
class Grade;
class GradeData;
class LessonGrade;
class ILessonScreenControl;
class LessonView;
class ProblemData;
class PopupManager;
class ProblemNavi;
class IControllerSteps;
class RoadContext;
class QVModel;
class QVView;

// Carries one answer from the navigator's submission to the point where the
// navigator records its result: first into the local answers queue (read
// back), then to the server. An answer is never lost: a refusal, a failed
// transfer or a server that does not answer in time leaves the row in the
// queue (written again when the refusal removed it), shows the answer-save
// dialog and gives the student the input back; offline the row simply waits
// for the next upload. One answer is in flight at a time.
//
// As the controller's road it answers the problem navigator's rows: the
// submitted answer, its result (the grade, the scratchpad, the end of the
// lesson) and the given-up problem.
class AnswerRoad : public IControllerRoad {
public:
    // Its group of the controller's wired events.
    static constexpr std::string_view NAME = "controller.answer";
    // The longest the road waits for the server's ruling on an answer.
    static constexpr int64_t ANSWER_WAIT_MS = 15000;
    enum class Step { Idle, SavingLocal, SendingOnline, Accepted, SavingGrade, Graded, FailedLocal, FailedOnline };

    static const EventTable<AnswerRoad> EVENTS;

    // Carries answers only, through model; its rows do nothing.
    AnswerRoad(ILessonScreenControl& lesson, QVModel& model);
    // The controller's road: the controller builds it and ends it before it goes itself.
    explicit AnswerRoad(RoadContext& roads);
    ~AnswerRoad() override;
    AnswerRoad(const AnswerRoad&) = delete;
    AnswerRoad& operator=(const AnswerRoad&) = delete;

    // The navigator's updated record of the current problem; false when an
    // answer is still in flight (nothing is done then).
    bool submit(const ProblemData& record, bool viewedAnswer = false);
    // Writes the graded lesson grade; done runs once it is stored. A failed
    // write shows the answer-save dialog with its restore, never nothing.
    void saveGrade(std::shared_ptr<Grade> grade, std::function<void()> done);
    // The OK button of the answer-save dialog.
    void restoreProblemAfterAnswerError();
    Step step() const { return _step; }
    // The error code of the last failure dialog ("a" 5 with extra 1 or 2).
    const std::string& lastErrorExtra() const { return _errorExtra; }

    bool readyForRow() override { return _controller != nullptr; }

private:
    // The rows of EVENTS.
    void onAnswerSubmit(platform::Event&);
    void onAnswerProcessed(platform::Event&);
    void onGiveUp(platform::Event&);
    void answerSubmitted();
    void answerProcessed();
    void updateDisplayAfterGrade();
    void finishDisplayUpdateAfterAnswer();
    void checkCompletionForCongrats();
    void showCongrats(int type);
    void saveLessonStarted();
    void giveUp();
    std::shared_ptr<LessonView> screen() const;
    std::shared_ptr<ProblemNavi> navi() const;
    // The controller's model and view manager, or the model it was given.
    QVModel* model() const;
    QVView* view() const;
    std::shared_ptr<PopupManager> popups() const;
    std::shared_ptr<GradeData> grades() const;
    std::shared_ptr<LessonGrade> activeLesson() const;
    bool online() const;

    void answerSubmittedLocal(bool saved);
    void sendOnline();
    void answerSubmittedOnline(bool sent);
    void keepQueuedAnswer(std::function<void()> then);
    void accepted();
    void showFailure(bool local);

    ILessonScreenControl& _lesson;
    IControllerSteps* _controller = nullptr;
    QVModel* _model = nullptr;
    Step _step = Step::Idle;
    std::optional<AnswerData> _inFlight;
    // The kept row of the last try the server did not take.
    std::optional<AnswerData> _refused;
    std::shared_ptr<BoundedWait> _wait;
    std::string _errorExtra;
    // The lesson whose end waits on the queue's upload and the account.
    std::weak_ptr<LessonGrade> _endAskedFor;
    LifeToken _life;
};

} // namespace qv
