#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/QVSubModel.h"
#include "model/data/AnswerData.h"
#include "model/data/Grade.h"
#include "model/data/IGradeSource.h"
#include "model/data/Sketch.h"
#include "model/data/TimeStampGrade.h"
#include "model/data/ViewsData.h"
#include "model/submodels/IGradeFailureReporter.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/ListenerScope.h"
#include "utils/Seam.h"

namespace qv {

class GradeSync;

class LessonGrade;
class LessonInfoConfig;
class LocalDatabase;
class Parent;
class QVModel;
class ProblemData;
class Score;
class Subscription;

// The grade store: the grades of one enrolment in memory, the grade rows of
// the course database, and the device-side queues through which answers,
// Bonus Round results, views and sketches reach the server. Work is written
// on the device first; a queued row leaves it only once the server replied
// to it. The device's grades are replaced by the server's copy in the
// twelve-step synchronisation; the device never uploads grade rows.
//
// Each kind of operation keeps one pending callback: a second request of a
// kind before the first has answered takes the slot over. Everything runs on
// the user-interface thread.
class GradeData : public QVSubModel, public IGradeSource {
public:
    static constexpr std::string_view EVENT_SYNCING_STUDENT = "EVENT_SYNCING_STUDENT";
    static constexpr std::string_view EVENT_SYNCING_PROGRESS = "EVENT_SYNCING_PROGRESS";
    static constexpr std::string_view CURRENT_SUB_NOT_SET = "the 'currentSub' in GradeData must be set to perform a call";
    static constexpr std::int64_t DEFAULT_INTERCALL_DELAY_MS = 100;
    static constexpr std::int64_t FAILURE_REPORT_DELAY_MS = 6 * DEFAULT_INTERCALL_DELAY_MS;
    // The server's refusal of an answer whose key (problem, try and second)
    // it holds for another answer.
    static constexpr std::string_view ERROR_SERVER_KEY_HELD = "another answer holds this problem, try and time";

    using Callback = std::function<void(bool)>;
    using SubscriptionPtr = std::shared_ptr<Subscription>;

    using FailureReport = GradeFailureReport;
    // Shows the report; ok is to be called when the user confirms it.
    using FailureReporter = std::function<void(const FailureReport& report, std::function<void()> ok)>;

    static std::shared_ptr<GradeData> getInstance();
    // Who shows the failure report of refused answers; without one the
    // report is logged and taken as confirmed.
    static Seam<IGradeFailureReporter>& failureReports();
    // Drops the instance (the model's end, tests); the next getInstance makes a new one.
    static void destroyInstance();
    ~GradeData() override;

    // Once, at start-up: the course database whose outcomes the store hears.
    void setLocalDB(const std::shared_ptr<LocalDatabase>& db);
    // Set by the model that holds the store (none again when it goes): its
    // connectivity, logs, run flags and the course and lesson configuration.
    void setModel(QVModel* model) { _model = model; }
    QVModel* model() const { return _model; }

    const SubscriptionPtr& currentSubscription() const { return _currentSubscription; }
    void setCurrentSubscription(SubscriptionPtr subscription) { _currentSubscription = std::move(subscription); }
    bool currentSubIsSet() const { return _currentSubscription != nullptr; }
    const std::shared_ptr<Parent>& parent() const { return _parent; }
    void setParent(std::shared_ptr<Parent> parent) { _parent = std::move(parent); }
    const std::shared_ptr<LessonGrade>& activeLessonGrade() const { return _activeLessonGrade; }
    void setActiveLessonGrade(std::shared_ptr<LessonGrade> grade) { _activeLessonGrade = std::move(grade); }

    // ---- Grades on the device

    // Reads the current enrolment's grades; throws std::logic_error without one.
    void loadAndNotify(Callback callback = {});
    const std::vector<std::shared_ptr<Grade>>& lssnGrades() const { return _lssnGrades; }
    const std::vector<std::shared_ptr<Grade>>& quizGrades() const { return _quizGrades; }
    // The stored grade itself, or a new empty one that is not stored.
    std::shared_ptr<Grade> getGradeForLessonInfoConfig(const LessonInfoConfig& config) override;
    bool isCourseComplete(const std::optional<std::string>& lti = {}) const;
    void saveGrade(const Grade& grade, Callback callback = {});
    void updateAndSaveActiveGrade(const std::shared_ptr<Grade>& grade, Callback callback);
    void clearGradeData(Callback callback, bool withSketches = true);
    void getTimeStampsForAllStudentGrades(Callback callback);
    const std::vector<TimeStampGrade>& getAllGradeTimeStamps() const { return _allGradeTimeStamps; }

    // ---- Answers, Bonus Round results and views on the device

    // Records the answer and reads it back; true only when the stored row
    // holds the same, non-empty answer.
    void submitAnswerFromProblemData(const ProblemData& problem, bool viewedAnswer, Callback callback);
    // Steps after the answer is built: write, read back, clean up on failure.
    void saveAnswerLocal(const AnswerData& answer, Callback callback);
    void submitBonusRoundResults(int correctCount, Callback callback);
    void updateViewsForLecture(Callback callback = {});
    void updateViewsForSolutionOrHint(bool hint, Callback callback = {});
    // Removes the queued row of exactly this answer (its time included).
    void deleteAnswerLocal(const AnswerData& answer, Callback callback = {});
    // Nothing calls it: the upload reads the queued views itself.
    void getAllSubmittedViews(Callback callback);
    void saveViewsDataLocal(const ViewsData& view, Callback callback);
    void deleteViewsDataLocal(const ViewsData& view, Callback callback);
    // The answer recorded last, until it is sent.
    const std::optional<AnswerData>& localSaveAnswer() const { return _localSaveAnswer; }

    // ---- Sketches on the device

    void saveSketch(const Sketch& sketch, bool queue = false, Callback callback = {});
    void loadSketchLocal(const std::string& lti, Callback callback);
    const Sketch& getLoadedSketch() const { return _loadedSketch; }

    // ---- Uploads

    void submitAnswerOnline(Callback callback);
    void submitBonusAnswerOnline(Callback callback);
    void submitSketch(const Sketch& sketch, Callback callback = {});
    // Every queued answer and Bonus Round result, then every queued view, of
    // every student on the device.
    void uploadAnswersAndViews(Callback callback);
    void callUpdateView(const ViewsData& view, Callback callback = {});
    // Whether a view with these fields waits to be sent or is on its way.
    bool viewInFlight(const ViewsData& view) const;
    const std::vector<std::string>& answerSubmitErrors() const { return _answerSubmitErrors; }
    // Replaces the alert of the failure report (tests, other front ends).
    void setFailureReporter(FailureReporter reporter) { _failureReporter = std::move(reporter); }

    // ---- Synchronisation with the server

    void refreshFromServer(Callback callback, bool firstTime = false);
    void syncAllStudentGrades(Callback callback, bool firstTime = true);
    std::optional<double> syncProgress() const;
    const std::string& currentStudentSyncing() const;
    void deleteLesson(const std::string& lti, Callback callback);
    void changeProblemScore(const std::string& lti, const Score& score, Callback callback);
    void deleteProblemScore(const std::string& lti, Callback callback);

    // "Q" and the test number, or "L" and the lesson number.
    static std::string gradeKey(bool quiz, int number);
    // Tries above 2 count as 2, below 1 as 1.
    static int sanitizeTryNumber(int tries);

private:
    GradeData();

    // The first of the views to send goes; its row gone, the next.
    void sendNextView();
    void viewSent(bool ok);

    // The success and failure outcome of one database operation.
    void listen(std::string_view ok, std::string_view fail, const std::function<void(bool)>& fn);
    // Takes the slot's callback out and calls it, once.
    static void answer(Callback& slot, bool value);
    // Keeps the callback in its slot; without the database answers it false at once.
    std::shared_ptr<LocalDatabase> databaseFor(Callback& slot, Callback callback);
    // A reply handler that does nothing once the store is gone.
    std::function<void(const Json&)> whileAlive(std::function<void(const Json&)> fn) const;
    void later(std::int64_t ms, std::function<void()> fn);

    void onGradeData(bool success);
    void onTimestamps(bool success);
    void onAnswerSaved(bool success);
    void onAnswerKeyRead(bool success);
    void onAnswerReadBack(bool success, const std::optional<std::string>& stored);
    void failLocalAnswer(bool writeFailed, const std::string& readBack);
    void onSketchRead(bool success);
    std::optional<std::string> activeProblemSet() const;
    // The time of a new answer row; see its definition.
    std::string nextAnswerTime();

    // Uploads
    void submitStudentAnswerOnline(Callback callback, bool fromBatch);
    void onAnswerReply(const Json& reply);
    void callbackCheckErrors(bool removed);
    // Counts the server's refusal of the submitted answer, logs it once the
    // row is kept aside, then runs then.
    void countRefusal(const std::string& reason, std::function<void()> then);
    // Moves the submitted answer's row to the second atMs (or a later free
    // one) and sends it again.
    void moveToFreeKey(double atMs);
    bool isAnswerSubmissionFinishedWithErrors() const;
    void submitBonusRoundOnline(Callback callback, bool fromBatch);
    void onBonusReply(const Json& reply);
    void onAllAnswers(bool success);
    void nextAnswerSubmit();
    void answerSubmittedOnline();
    void uploadViews();
    void onAllViews(bool success);
    void nextViewsDataSubmit();
    void answerSubmissionFailed();
    std::string getServerErrorMessage() const;
    void failedOKCallback();
    void showFailureAlert(const FailureReport& report);

    void parentEdit(Callback& slot, Callback callback, const std::function<void(const std::string& email)>& send);
    void onParentEditReply(Callback& slot, const Json& reply);
    bool isOnline() const;

    std::weak_ptr<LocalDatabase> _db;
    QVModel* _model = nullptr;
    LifeToken _life;

    SubscriptionPtr _currentSubscription;
    std::shared_ptr<Parent> _parent;
    std::shared_ptr<LessonGrade> _activeLessonGrade;

    std::vector<std::shared_ptr<Grade>> _lssnGrades;
    std::vector<std::shared_ptr<Grade>> _quizGrades;
    std::map<std::string, std::shared_ptr<Grade>> _gradesRef;
    Sketch _loadedSketch;
    std::optional<AnswerData> _localSaveAnswer;
    // The row as written (the test switch may empty its text), and how often
    // its key was found held by another answer.
    std::optional<AnswerData> _writtenAnswer;
    int _keyClashes = 0;
    double _lastAnswerTimeMs = 0;
    // The last answer sent while the student waited, and that answer when its
    // caller queued it again (refused or no ruling in time): the same try sent
    // again keeps its key, so a late acceptance is not stored twice.
    std::optional<AnswerData> _lastSentAnswer;
    std::optional<AnswerData> _resendAnswer;
    // Keys tried for the answer being sent.
    int _keyMoves = 0;
    std::vector<TimeStampGrade> _allGradeTimeStamps;

    // One pending callback per kind.
    Callback _loadCallback;
    Callback _saveGradeCallback;
    Callback _saveAnswerCallback;
    bool _savingBonusResult = false;
    Callback _getAllViewsCallback;
    // View saves and deletes may overlap (a view sent while the batch runs); the
    // connection answers them in order, so their callbacks wait in order.
    std::deque<Callback> _saveViewCallbacks;
    std::deque<Callback> _deleteViewCallbacks;
    Callback _loadSketchCallback;
    Callback _saveSketchCallback;
    Callback _deleteSketchQCallback;
    Callback _wipeCallback;
    Callback _timestampsCallback;
    Callback _getAllAnswersCallback;
    Callback _lessonSyncInfoCallback;
    Callback _quizSyncInfoCallback;
    Callback _sketchQueueCallback;
    Callback _sketchSyncInfoCallback;
    Callback _saveLessonGradesCallback;
    Callback _saveQuizGradesCallback;

    // Sender state
    std::optional<AnswerData> _submittedAnswerData;
    Callback _answerCallback;
    bool _answerFromBatch = false;
    Callback _bonusCallback;
    bool _bonusFromBatch = false;
    // Views to send, the first on its way while _viewSending; the batch leaves
    // their queued rows alone.
    struct ViewSend {
        ViewsData view;
        Callback callback;
    };
    std::deque<ViewSend> _viewSends;
    bool _viewSending = false;
    std::optional<Sketch> _sketchQToDelete;
    Callback _sketchCallback;
    Callback _uploadCallback;
    std::deque<AnswerData> _answersToSubmit;
    std::deque<ViewsData> _viewsToSubmit;
    int _answerCount = 0;
    std::vector<std::string> _answerSubmitErrors;
    FailureReporter _failureReporter;

    // The synchronisation with the server, which reads and sends through the store.
    friend class GradeSync;
    std::unique_ptr<GradeSync> _sync;
    // Parent edits
    Callback _deleteLessonCallback;
    Callback _changeScoreCallback;
    Callback _deleteScoreCallback;
    platform::ListenerScope _dbListeners;
};

} // namespace qv
