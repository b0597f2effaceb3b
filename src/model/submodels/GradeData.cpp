/*
 * Keeps a student's grades, answers, views and sketches on the device and uploads them. Database
 * requests return at once; their outcome arrives as an event that answers the callback kept in the
 * slot of its kind. An answer is written to a local queue, read back to check it, then sent, and
 * its row goes once the server has taken it. uploadAnswersAndViews works through the queued
 * answers first and the queued views after them, one at a time. Synchronising is passed on to
 * GradeSync, and a successful parent edit ends in a refresh from the server.
 */
#include "model/submodels/GradeData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>
#include <stdexcept>
#include <utility>

#include "constants/LoggingCodes.h"
#include "constants/Score.h"
#include "constants/UIMessages.h"
#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/GradeSync.h"
#include "model/data/LessonGrade.h"
#include "model/data/LessonInfoConfig.h"
#include "model/data/PSProbConfig.h"
#include "model/data/Parent.h"
#include "model/data/ProblemData.h"
#include "model/data/ProblemDataCollection.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/sqlite/BatchQueryNames.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/sqlite/tables/AnswerRefusalsTable.h"
#include "model/submodels/CourseConfigData.h"
#include "model/submodels/GradeReplies.h"
#include "model/submodels/LessonConfigData.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "testing/Debug.h"
#include "testing/TraceObject.h"
#include "utils/DateUtils.h"
#include "utils/JsonNumber.h"
#include "utils/LTIUtils.h"
#include "utils/Later.h"
#include "utils/QVString.h"
#include "utils/QVUtils.h"
#include "utils/TimeStamp.h"


namespace qv {

using gradereplies::member;
using gradereplies::replySucceeded;
using gradereplies::textOf;

namespace {

// The static lives inside a function, so it is made at the first use and does not depend on the
// order in which other files' statics are set up.
std::shared_ptr<GradeData>& holder()
{
    static std::shared_ptr<GradeData> instance;
    return instance;
}

// Rebuilds the answer with another text and leaves the rest alone. Given an empty text, it makes
// the save or send fail on demand when the model's failLocalSaveConfig or failOnlineSaveConfig is
// set.
AnswerData withAnswerText(const AnswerData& a, std::string text)
{
    return AnswerData(a.student_id(), a.sub_id(), a.problem_set(), a.problem(), std::move(text), a.correct(),
        a.trynumber(), a.time_answered(), a.datestarted());
}

// The last dot-separated part; the whole text when it has no dot.
std::string lastPart(const std::string& id)
{
    auto dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(dot + 1);
}

// A reply the server sent, as opposed to the gateway's stand-in for none
// (offline, transport failure, undecodable body).
bool cameFromServer(const Json& reply)
{
    const Json* status = member(reply, "status");
    if (status && status->is_string()) {
        auto s = status->get<std::string>();
        if (s == Communications::CONDITION_OFFLINE || s == Communications::CONDITION_COMM_ERROR)
            return false;
    }
    return reply.is_object();
}

// Reads data.Message from the reply. A missing or non-text message gives no value, which
// onAnswerReply treats like a reply that never came.
std::optional<std::string> replyMessage(const Json& reply)
{
    const Json* data = member(reply, "data");
    const Json* message = data ? member(*data, "Message") : nullptr;
    if (message && message->is_string())
        return message->get<std::string>();
    return std::nullopt;
}

bool isOkResult(const std::optional<std::string>& message)
{
    return message && message->find("OK") != std::string::npos;
}

// Strips the first "ERR" together with the blanks after it, so "ERR  Late" becomes "Late". A text
// without that mark comes back unchanged, and no message gives an empty text.
std::string getErrorMessage(const std::optional<std::string>& message)
{
    if (!message)
        return "";
    static const std::regex err("ERR\\s+");
    return std::regex_replace(*message, err, "", std::regex_constants::format_first_only);
}

std::string utcNow() { return DateUtils::getUTCDateTimeStringForServerCalls(true); }

std::string stackDescription(std::string_view where) { return std::string("GradeData::") + std::string(where); }

} // namespace

// ---- Instance and wiring

namespace {
Seam<IGradeFailureReporter> s_failureReports("GradeData::failureReports");
} // namespace

Seam<IGradeFailureReporter>& GradeData::failureReports() { return s_failureReports; }

std::shared_ptr<GradeData> GradeData::getInstance()
{
    auto& instance = holder();
    if (!instance)
        instance.reset(new GradeData());
    return instance;
}

// Drops only the reference held here; whoever still has the shared pointer keeps the old object
// alive next to the one a later getInstance makes.
void GradeData::destroyInstance() { holder().reset(); }

GradeData::GradeData() : _sync(std::make_unique<GradeSync>(*this)) {}

// The life token ends first, so that replies and timers still on their way find it expired and
// leave this object alone.
GradeData::~GradeData()
{
    _life.end();
    _dbListeners.clear();
}

// Ties a pair of outcome events to one function that gets true or false. The events carry no
// request id, so the handlers go by the slots and fields set when the request was made.
void GradeData::listen(std::string_view ok, std::string_view fail, const std::function<void(bool)>& fn)
{
    auto db = _db.lock();
    if (!db)
        return;
    _dbListeners.listen(*db, std::string(ok), [fn](platform::Event&) { fn(true); });
    _dbListeners.listen(*db, std::string(fail), [fn](platform::Event&) { fn(false); });
}

void GradeData::setLocalDB(const std::shared_ptr<LocalDatabase>& db)
{
    // The old database's listeners go before the new one is taken, or its late events would answer
    // callbacks meant for the new database. A null database leaves no listeners, and later
    // requests fail through databaseFor.
    _dbListeners.clear();
    _db = db;
    if (!db)
        return;
    using L = LocalDatabase;
    listen(L::EVENT_GET_GRADE_DATA, L::EVENT_GET_GRADE_DATA_FAIL, [this](bool ok) { onGradeData(ok); });
    listen(L::EVENT_GET_ALL_GRADE_TIMESTAMPS, L::EVENT_GET_ALL_GRADE_TIMESTAMPS_FAIL,
        [this](bool ok) { onTimestamps(ok); });
    listen(L::EVENT_ANSWER_SAVED, L::EVENT_ANSWER_SAVE_FAIL, [this](bool ok) { onAnswerSaved(ok); });
    listen(L::EVENT_GET_SKETCH, L::EVENT_GET_SKETCH_FAIL, [this](bool ok) { onSketchRead(ok); });
    // Outcomes that only answer the pending callback of their kind.
    const struct {
        std::string_view ok;
        std::string_view fail;
        Callback GradeData::*slot;
    } answered[] = {
        {L::EVENT_SAVE_GRADE, L::EVENT_SAVE_GRADE_FAIL, &GradeData::_saveGradeCallback},
        {L::EVENT_SAVE_LSSNGRADES, L::EVENT_SAVE_LSSNGRADES_FAIL, &GradeData::_saveLessonGradesCallback},
        {L::EVENT_SAVE_QUIZGRADES, L::EVENT_SAVE_QUIZGRADES_FAIL, &GradeData::_saveQuizGradesCallback},
        {L::EVENT_GET_LESSON_GRADE_SYNC_INFO, L::EVENT_GET_LESSON_GRADE_SYNC_INFO_FAIL,
            &GradeData::_lessonSyncInfoCallback},
        {L::EVENT_GET_QUIZ_GRADE_SYNC_INFO, L::EVENT_GET_QUIZ_GRADE_SYNC_INFO_FAIL, &GradeData::_quizSyncInfoCallback},
        {L::EVENT_WIPE_GRADE_TABLES, L::EVENT_WIPE_GRADE_TABLES_FAIL, &GradeData::_wipeCallback},
        {L::EVENT_ANSWER_GET_ALL, L::EVENT_ANSWER_GET_ALL_FAIL, &GradeData::_getAllAnswersCallback},
        {L::EVENT_VIEWS_DATA_GET_ALL, L::EVENT_VIEWS_DATA_GET_ALL_FAIL, &GradeData::_getAllViewsCallback},
        {L::EVENT_SKETCH_UPDATED, L::EVENT_SKETCH_UPDATE_FAIL, &GradeData::_saveSketchCallback},
        {L::EVENT_SKETCHQ_DELETE, L::EVENT_SKETCHQ_DELETE_FAIL, &GradeData::_deleteSketchQCallback},
        {L::EVENT_GET_SKETCHQ, L::EVENT_GET_SKETCHQ_FAIL, &GradeData::_sketchQueueCallback},
        {L::EVENT_GET_SKETCH_SYNC_INFO, L::EVENT_GET_SKETCH_SYNC_INFO_FAIL, &GradeData::_sketchSyncInfoCallback},
    };
    // The member pointer is copied into the lambda because the table is local to this method and
    // is gone when the events arrive.
    for (const auto& o : answered)
        listen(o.ok, o.fail, [this, slot = o.slot](bool ok) { answer(this->*slot, ok); });
    const struct {
        std::string_view ok;
        std::string_view fail;
        std::deque<Callback> GradeData::*queue;
    } inOrder[] = {
        {L::EVENT_VIEWS_DATA_SAVED, L::EVENT_VIEWS_DATA_SAVE_FAIL, &GradeData::_saveViewCallbacks},
        {L::EVENT_VIEWS_DATA_DELETED, L::EVENT_VIEWS_DATA_DELETE_FAIL, &GradeData::_deleteViewCallbacks},
    };
    // Several view writes can be pending at once, so their callbacks wait in a queue and each
    // outcome answers the oldest. This relies on the database reporting the writes in the order
    // they were asked for.
    for (const auto& o : inOrder)
        listen(o.ok, o.fail, [this, queue = o.queue](bool ok) {
            auto& waiting = this->*queue;
            if (waiting.empty())
                return;
            Callback cb = std::move(waiting.front());
            waiting.pop_front();
            if (cb)
                cb(ok);
        });
}

// Empties the slot before calling, so the callback can start a new request of the same kind: its
// callback lands in the free slot and is not wiped afterwards.
void GradeData::answer(Callback& slot, bool value)
{
    Callback cb = std::move(slot);
    slot = nullptr;
    if (cb)
        cb(value);
}

// Wraps a reply handler so that it does nothing once this object has gone. Handlers given to
// Communications capture a bare this and depend on it.
std::function<void(const Json&)> GradeData::whileAlive(std::function<void(const Json&)> fn) const
{
    auto alive = _life.watch();
    return [alive, fn = std::move(fn)](const Json& reply) {
        if (!alive.expired())
            fn(reply);
    };
}

// Stores the callback, then gives the database to ask. A callback still pending in that slot is
// replaced without being called. With no database the new callback hears false at once and the
// null result tells the caller to stop.
std::shared_ptr<LocalDatabase> GradeData::databaseFor(Callback& slot, Callback callback)
{
    slot = std::move(callback);
    auto db = _db.lock();
    if (!db)
        answer(slot, false);
    return db;
}

void GradeData::later(std::int64_t ms, std::function<void()> fn)
{
    qv::later(_life, ms, std::move(fn));
}

bool GradeData::isOnline() const
{
    QVModel* model = _model;
    return model && model->isOnline();
}

// Lessons and tests are numbered separately, so the letter keeps them apart in one index: lesson 5
// is "L5" and test 5 is "Q5".
std::string GradeData::gradeKey(bool quiz, int number) { return (quiz ? "Q" : "L") + std::to_string(number); }

// Holds the try number within 1 and 2: 0 becomes 1, and 5 becomes 2.
int GradeData::sanitizeTryNumber(int tries) { return tries > 2 ? 2 : tries < 1 ? 1 : tries; }

// ---- Grades on the device

void GradeData::loadAndNotify(Callback callback)
{
    setHasData(false);
    // Throws before the callback is stored, so a caller that has not set an enrolment gets the
    // exception and no callback. The data already counts as not loaded by then.
    if (!currentSubIsSet())
        throw std::logic_error(std::string(CURRENT_SUB_NOT_SET));
    _lssnGrades.clear();
    _quizGrades.clear();
    // Emptied with the lists: after a failed read no grade of the previous
    // enrolment may be handed out for this one.
    _gradesRef.clear();
    if (auto db = databaseFor(_loadCallback, std::move(callback)))
        db->getGradeData(_currentSubscription->student_id);
}

// The batch answers by position: result 0 holds the lesson grades and result 1 the test grades. A
// result that is absent or has no rows leaves its list empty, and the load still counts as
// successful.
void GradeData::onGradeData(bool success)
{
    auto db = _db.lock();
    auto results = db ? db->getBatchQueryResults(std::string(BatchQueryNames::GET_GRADE_DATA)) : std::nullopt;
    if (!success || !results) {
        answer(_loadCallback, false);
        return;
    }
    std::map<std::string, std::shared_ptr<Grade>> index;
    auto fill = [&](size_t at, bool quiz, std::vector<std::shared_ptr<Grade>>& list) {
        if (at >= results->size() || !(*results)[at].rows)
            return;
        for (const auto& row : *(*results)[at].rows) {
            auto grade = std::make_shared<Grade>();
            grade->setFieldsFromObject(row);
            grade->isQuiz = quiz;
            // A row kept before the server's lists were bounded.
            if (auto fault = grade->boundsFault()) {
                Debug::msg("GradeData: stored grade skipped: " + *fault);
                continue;
            }
            // The check gets a copy, so the marks in grade->problems stay as they were stored
            // whatever it does to its argument.
            std::string marks = grade->problems;
            grade->allAnswered = QVUtils::validateLesson(marks);
            list.push_back(grade);
            // The index shares the records of the lists. If two rows carry the same number, both
            // stay in the list and the later one is found by key.
            index[gradeKey(quiz, grade->getLessonOrQuizNumber())] = grade;
        }
    };
    fill(0, false, _lssnGrades);
    fill(1, true, _quizGrades);
    _gradesRef = std::move(index);
    setHasData(true);
    answer(_loadCallback, true);
}

// Gives the stored record itself when there is one, so changes made by the caller show in the
// lists too. Otherwise it builds a blank grade from the configuration and the enrolment; that one
// is not added to the lists or the index, so the next call builds another.
std::shared_ptr<Grade> GradeData::getGradeForLessonInfoConfig(const LessonInfoConfig& config)
{
    auto it = _gradesRef.find(gradeKey(config.isQuiz, config.getLessonOrQuizNumber()));
    if (it != _gradesRef.end()) {
        auto& grade = it->second;
        // Worked out afresh at each request, because tries made since the load may have changed
        // the marks.
        grade->isNewLesson = !grade->checkAttempts(true) && !grade->checkAttempts(false);
        return grade;
    }
    auto grade = std::make_shared<Grade>();
    grade->copyFieldsFromLessonConfig(config);
    if (_currentSubscription)
        grade->copyFieldsFromSubscription(*_currentSubscription);
    grade->createEmptyLessonData(config.praxprobs);
    grade->isNewLesson = true;
    return grade;
}

// Tells whether each lesson and test has a grade with all its problems answered. The grade named
// by lti counts as answered whatever its flag says: with three lesson grades, two complete and the
// third named by lti, the lessons pass.
bool GradeData::isCourseComplete(const std::optional<std::string>& lti) const
{
    auto course = _model ? _model->getCourseConfigData() : nullptr;
    if (!course)
        return false;
    if (static_cast<int>(_lssnGrades.size()) != course->getLessonCount() ||
        static_cast<int>(_quizGrades.size()) != course->getQuizCount())
        return false;
    auto areStartedGradesComplete = [&](const std::vector<std::shared_ptr<Grade>>& list) {
        // An empty list is not complete, so a course without lessons or without tests gives false
        // even though the counts match.
        if (list.empty())
            return false;
        for (const auto& g : list)
            if (!g->allAnswered && !(lti && g->lti == *lti))
                return false;
        return true;
    };
    return areStartedGradesComplete(_lssnGrades) && areStartedGradesComplete(_quizGrades);
}

void GradeData::saveGrade(const Grade& grade, Callback callback)
{
    if (auto db = databaseFor(_saveGradeCallback, std::move(callback)))
        db->saveGrade(grade);
}

// The active lesson takes the new grade before the write and keeps it even when the write fails.
// The grade must not be null, since it is dereferenced for the save.
void GradeData::updateAndSaveActiveGrade(const std::shared_ptr<Grade>& grade, Callback callback)
{
    if (_activeLessonGrade)
        _activeLessonGrade->gradeData = grade;
    saveGrade(*grade, std::move(callback));
}

void GradeData::clearGradeData(Callback callback, bool withSketches)
{
    if (auto db = databaseFor(_wipeCallback, std::move(callback)))
        db->clearGradeData(withSketches);
}

void GradeData::getTimeStampsForAllStudentGrades(Callback callback)
{
    if (auto db = databaseFor(_timestampsCallback, std::move(callback)))
        db->getAllGradeTimestamps();
}

void GradeData::onTimestamps(bool success)
{
    auto db = _db.lock();
    auto results = db ? db->getBatchQueryResults(std::string(BatchQueryNames::GET_ALL_GRADE_TIMESTAMPS))
                      : std::nullopt;
    if (!success || !results) {
        answer(_timestampsCallback, false);
        return;
    }
    // Collected on the side and moved in only at the end, so a failed read leaves the earlier time
    // stamps in place. The rows of all results go into one list.
    std::vector<TimeStampGrade> stamps;
    for (const auto& result : *results) {
        if (!result.rows)
            continue;
        for (const auto& row : *result.rows) {
            TimeStampGrade t;
            t.setFieldsFromObject(row);
            stamps.push_back(std::move(t));
        }
    }
    _allGradeTimeStamps = std::move(stamps);
    answer(_timestampsCallback, true);
}

// ---- Answers on the device

std::optional<std::string> GradeData::activeProblemSet() const
{
    if (_activeLessonGrade && _activeLessonGrade->lessonConfig)
        return _activeLessonGrade->lessonConfig->lti;
    return std::nullopt;
}

std::string GradeData::nextAnswerTime()
{
    // The queue keys a row by problem and time, and the time has whole
    // seconds: two tries of a problem in one second would share a key. Each
    // new row gets a second of its own; a key still held by a row of an
    // earlier run (a restart within a second, a clock set back) is moved on
    // when the row is written, and one the server holds for an answer that
    // has left the queue, when the server refuses it.
    double now = std::floor(TimeStamp::now() / 1000.0) * 1000.0;
    // Example: the last time given was 10:00:05 and it is now 10:00:05.7. Cut to whole seconds
    // that is 10:00:05 again, so this row gets 10:00:06. After the clock is set back, times go on
    // from the last one given in the same way.
    if (now <= _lastAnswerTimeMs)
        now = _lastAnswerTimeMs + 1000.0;
    _lastAnswerTimeMs = now;
    return DateUtils::getUTCDateTimeStringForServerCalls(true, now);
}

namespace {

// Compares which try it is, not what was answered: text, verdict and time are left out. sameRow
// adds those three, so it finds the very same queue row.
bool sameTry(const AnswerData& a, const AnswerData& b)
{
    return a.student_id() == b.student_id() && a.sub_id() == b.sub_id() && a.problem_set() == b.problem_set() &&
           a.problem() == b.problem() && a.trynumber() == b.trynumber();
}

bool sameRow(const AnswerData& a, const AnswerData& b)
{
    return sameTry(a, b) && a.time_answered() == b.time_answered() && a.answer() == b.answer() &&
           a.correct() == b.correct();
}

// Whether the queue row read by its key ({"answer", "trynumber", "correct"}) is this answer's.
bool holdsAnswer(const Json& row, const AnswerData& a)
{
    std::optional<std::string> stored = textOf(row, "answer");
    // A try number that is missing, not whole or out of range does not match, so the row counts as
    // another answer's and is not taken for this one.
    const Json* tryNumber = member(row, "trynumber");
    const Json* correct = member(row, "correct");
    return stored && *stored == a.answer() && tryNumber && tryNumber->is_number_integer() &&
           JsonNumber::inRange(*tryNumber) == a.trynumber() && correct && correct->is_number() &&
           (correct->get<double>() != 0) == a.correct();
}

AnswerData withTime(const AnswerData& a, std::string time)
{
    return AnswerData(a.student_id(), a.sub_id(), a.problem_set(), a.problem(), a.answer(), a.correct(),
        a.trynumber(), std::move(time), a.datestarted());
}

// "YYYY-MM-DD HH:MM:SS" in UTC as milliseconds; NaN when it is not one.
double answerTimeMs(const std::string& text)
{
    std::tm tm{};
    // The extra character catches anything after the seconds. "2024-03-01 10:00:05" fills exactly
    // six fields; with a "Z" behind it seven are filled and the result is NaN.
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
            &tm.tm_min, &tm.tm_sec, &tail) != 6)
        return std::nan("");
    // The tm structure counts years from 1900 and months from 0, so 2024-03 is stored as 124 and
    // 2. timegm reads the fields as UTC, where mktime would apply the device's time zone.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<double>(timegm(&tm)) * 1000.0;
}

// How many seconds on a clashing key is moved before the save or the send gives up.
constexpr int MAX_KEY_CLASHES = 3600;

} // namespace

// Builds the answer row for the problem on screen and queues it on the device. Nothing is sent
// here; submitAnswerOnline does that with the row saved. Without an enrolment or an active lesson,
// or with no answer text unless the solution was viewed, the callback hears false and nothing is
// written.
void GradeData::submitAnswerFromProblemData(const ProblemData& problem, bool viewedAnswer, Callback callback)
{
    auto problemSet = activeProblemSet();
    if (!currentSubIsSet() || !problemSet) {
        if (callback)
            callback(false);
        return;
    }
    const std::string& prepared = _activeLessonGrade->preparedUserAnswer;
    if (prepared.empty() && !viewedAnswer) {
        if (callback)
            callback(false);
        return;
    }
    // The grade does not count this try yet: nothing tried means this is the
    // lesson's first answer, the one that carries the start date.
    std::optional<std::string> started;
    if (_activeLessonGrade->hasNoAnsweredQuestion())
        started = DateUtils::getDateStringForServerCalls();
    // The time is left empty here, because it is decided only below: either that of an earlier
    // sending of the same try, or a new second.
    AnswerData a(_currentSubscription->student_id, _currentSubscription->id, *problemSet, lastPart(problem.lti),
        viewedAnswer ? std::string(ProblemData::VIEW_THE_ANSWER_VALUE) : prepared,
        problem.field_problems == ProblemData::PROB_CORRECT, sanitizeTryNumber(problem.field_attempts),
        std::string(), started);
    // The same try sent again after no ruling came carries its first key.
    std::optional<AnswerData> resend = std::move(_resendAnswer);
    // Moving out of an optional leaves it filled, so it must be reset by hand. The remembered
    // answer thus gets one chance: if this one differs from it, it is dropped.
    _resendAnswer.reset();
    if (resend && sameTry(*resend, a) && resend->answer() == a.answer() && resend->correct() == a.correct())
        a = AnswerData(a.student_id(), a.sub_id(), a.problem_set(), a.problem(), a.answer(), a.correct(),
            a.trynumber(), resend->time_answered(), resend->datestarted());
    else
        a = withTime(a, nextAnswerTime());
    saveAnswerLocal(a, std::move(callback));
}

// Starts a chain of steps: the write, then onAnswerSaved, onAnswerKeyRead and onAnswerReadBack,
// with a return to the write when the key is taken. The steps share single fields, so one save has
// to finish before the next begins.
void GradeData::saveAnswerLocal(const AnswerData& a, Callback callback)
{
    auto db = _db.lock();
    if (!db) {
        if (callback)
            callback(false);
        return;
    }
    // Queued again as it was sent: the caller got no acceptance of it.
    if (_lastSentAnswer && sameRow(*_lastSentAnswer, a))
        _resendAnswer = a;
    _saveAnswerCallback = std::move(callback);
    _localSaveAnswer = a;
    _savingBonusResult = false;
    _keyClashes = 0;
    QVModel* model = _model;
    // Two versions are kept: _localSaveAnswer is what should be stored and _writtenAnswer what is
    // really written. With failLocalSaveConfig they differ, so the read-back finds an empty text
    // and the save fails as asked. Both must be set before the write, whose outcome handlers read
    // them.
    _writtenAnswer = model && model->failLocalSaveConfig ? withAnswerText(a, "") : a;
    db->saveAnswer(*_writtenAnswer);
}

void GradeData::onAnswerSaved(bool success)
{
    // A Bonus Round result has no read-back.
    if (_savingBonusResult) {
        answer(_saveAnswerCallback, success);
        return;
    }
    auto db = _db.lock();
    if (!success || !db || !_localSaveAnswer || !_writtenAnswer) {
        failLocalAnswer(true, "");
        return;
    }
    // A successful write does not yet prove that the row holds this answer, because another one
    // may own the same problem and time. The row is therefore read back by its key.
    auto alive = _life.watch();
    db->selectAnswerKey(*_writtenAnswer, [this, alive](bool ok) {
        if (!alive.expired())
            onAnswerKeyRead(ok);
    });
}

// Three outcomes: no row means the save failed, this answer's own row passes on to the text check,
// and a row of another answer makes this one move on by a second and be written again.
void GradeData::onAnswerKeyRead(bool success)
{
    auto db = _db.lock();
    auto row = success && db ? db->lastAnswerResult() : nullptr;
    if (!row || !_writtenAnswer || !_localSaveAnswer) {
        onAnswerReadBack(false, std::nullopt);
        return;
    }
    std::optional<std::string> stored = textOf(*row, "answer");
    if (holdsAnswer(*row, *_writtenAnswer)) {
        onAnswerReadBack(true, stored);
        return;
    }
    // Another queued answer holds the key: it stays, and this one takes the next second.
    double at = answerTimeMs(_writtenAnswer->time_answered().value_or(""));
    // Each round adds one second, so the search reaches at most 3600 seconds, an hour, past the
    // first time. A time that cannot be read ends it at once, since there is nothing to add to.
    if (std::isnan(at) || ++_keyClashes > MAX_KEY_CLASHES) {
        Debug::msg("GradeData: no free key for the answer");
        _localSaveAnswer.reset(); // the row holding the key is not this answer's
        failLocalAnswer(false, stored.value_or(""));
        return;
    }
    at += 1000.0;
    // Raises the mark nextAnswerTime counts from, so the next answer gets a second after this one.
    // If 10:00:05 was held and this row takes 10:00:06, the next gets 10:00:07 or later.
    _lastAnswerTimeMs = std::max(_lastAnswerTimeMs, at);
    std::string time = DateUtils::getUTCDateTimeStringForServerCalls(true, at);
    // Both versions take the new time together; otherwise the row sent and deleted later would
    // have a different key from the row written.
    _localSaveAnswer = withTime(*_localSaveAnswer, time);
    _writtenAnswer = withTime(*_writtenAnswer, time);
    db->saveAnswer(*_writtenAnswer);
}

void GradeData::onAnswerReadBack(bool success, const std::optional<std::string>& stored)
{
    // Compares with the answer that was meant, not the one written, and an empty stored text fails
    // in any case.
    bool same = success && stored && !stored->empty() && _localSaveAnswer && *stored == _localSaveAnswer->answer();
    if (same) {
        answer(_saveAnswerCallback, true);
        return;
    }
    failLocalAnswer(false, stored.value_or(""));
}

// Ends a failed save: logs it when there is a model, removes what was written, then answers false.
// A failed write sends two log entries, the second being the one that a failed read-back sends
// alone.
void GradeData::failLocalAnswer(bool writeFailed, const std::string& readBack)
{
    QVModel* model = _model;
    std::string kept = _localSaveAnswer ? _localSaveAnswer->answer() : "";
    if (model) {
        if (writeFailed) {
            std::string lastQuery;
            if (auto db = _db.lock(); db && db->getLastQuery().rows)
                lastQuery = TraceObject().getTrace(*db->getLastQuery().rows);
            model->sendLog("failed to save answer on device",
                "last query:" + lastQuery + " stack trace:" + stackDescription("onAnswerSaved"), {},
                LoggingCodes::A3_ERROR_LOG);
        }
        model->sendLog("failed to select local answer",
            "answer result:" + readBack + "local save answer:" + kept +
                "stack trace:" + stackDescription("onAnswerReadBack"),
            {}, LoggingCodes::A3_ERROR_LOG);
    }
    // Only a row this save wrote goes; a failed write wrote none.
    if (_localSaveAnswer && !writeFailed)
        deleteAnswerLocal(*_localSaveAnswer);
    answer(_saveAnswerCallback, false);
}

void GradeData::submitBonusRoundResults(int correctCount, Callback callback)
{
    auto problemSet = activeProblemSet();
    auto db = _db.lock();
    if (!db || !currentSubIsSet() || !problemSet) {
        if (callback)
            callback(false);
        return;
    }
    int round = _activeLessonGrade->lessonConfig->thenbonus;
    // The empty time keys the row: a later result of the round replaces a queued one.
    AnswerData a(_currentSubscription->student_id, _currentSubscription->id, *problemSet,
        "B" + std::to_string(round), "", false, correctCount, std::string(), std::nullopt);
    _saveAnswerCallback = std::move(callback);
    _localSaveAnswer = a;
    // Tells onAnswerSaved to answer straight from the write's outcome. It has to be set before the
    // write, and saveAnswerLocal sets it back for ordinary answers.
    _savingBonusResult = true;
    QVModel* model = _model;
    db->saveAnswer(model && model->failLocalSaveConfig ? withAnswerText(a, "") : a, true);
}

void GradeData::deleteAnswerLocal(const AnswerData& a, Callback callback)
{
    auto db = _db.lock();
    if (!db) {
        if (callback)
            callback(false);
        return;
    }
    auto alive = _life.watch();
    // The callback is dropped, not called with false, when this object goes before the delete is
    // done.
    db->deleteAnswer(a, [alive, callback = std::move(callback)](bool ok) {
        if (!alive.expired() && callback)
            callback(ok);
    });
}

// ---- Views on the device

void GradeData::updateViewsForLecture(Callback callback)
{
    auto config = _model ? _model->getLessonConfigData() : nullptr;
    if (!currentSubIsSet() || !config || config->getLessonOrQuizInfo().lti.empty()) {
        Debug::msg("GradeData: no lesson configuration is loaded; the lecture view is not recorded");
        if (callback)
            callback(false);
        return;
    }
    ViewsData v;
    v.student_id = _currentSubscription->student_id;
    v.sub_id = _currentSubscription->id;
    v.type = "lecture";
    v.problem_set = config->getLessonOrQuizInfo().lti;
    v.time_viewed = utcNow();
    // The row is queued before the view is sent, so a send that fails leaves it for the next
    // upload, and a reply finds the row to delete. The callback reports the local write only.
    saveViewsDataLocal(v, std::move(callback));
    callUpdateView(v);
}

void GradeData::updateViewsForSolutionOrHint(bool hint, Callback callback)
{
    auto config = _model ? _model->getLessonConfigData() : nullptr;
    // Stays null when any link is missing: the active lesson, its problem list, a current problem
    // or its configuration. The check below then refuses the view.
    const PSProbConfig* problem = nullptr;
    if (_activeLessonGrade && config) {
        if (auto list = _activeLessonGrade->getProblemDataCollection())
            if (auto current = list->getCurrentProblem())
                problem = config->getProbSetDataForLabel(current->lessonConfigID);
    }
    if (!currentSubIsSet() || !config || config->getLessonOrQuizInfo().lti.empty() || !problem || !problem->lti) {
        Debug::msg("GradeData: no problem configuration is loaded; the view is not recorded");
        if (callback)
            callback(false);
        return;
    }
    ViewsData v;
    v.student_id = _currentSubscription->student_id;
    v.sub_id = _currentSubscription->id;
    v.type = hint ? "hint" : "solution";
    v.problem_set = config->getLessonOrQuizInfo().lti;
    // Only the last part of the problem's id is stored, as for answers: "x.y.7" gives "7".
    v.problem = lastPart(*problem->lti);
    v.time_viewed = utcNow();
    saveViewsDataLocal(v, std::move(callback));
    callUpdateView(v);
}

void GradeData::getAllSubmittedViews(Callback callback)
{
    if (auto db = databaseFor(_getAllViewsCallback, std::move(callback)))
        db->getAllViewsData();
}

void GradeData::saveViewsDataLocal(const ViewsData& view, Callback callback)
{
    auto db = _db.lock();
    if (!db) {
        if (callback)
            callback(false);
        return;
    }
    // Queued before the write so that the outcome event finds it. An empty callback is queued as
    // well: left out, it would shift the outcomes of later writes to the wrong callers.
    _saveViewCallbacks.push_back(std::move(callback));
    db->saveView(view);
}

void GradeData::deleteViewsDataLocal(const ViewsData& view, Callback callback)
{
    auto db = _db.lock();
    if (!db) {
        if (callback)
            callback(false);
        return;
    }
    _deleteViewCallbacks.push_back(std::move(callback));
    db->deleteViewData(view);
}

// ---- Sketches on the device

void GradeData::saveSketch(const Sketch& sketch, bool queue, Callback callback)
{
    if (auto db = databaseFor(_saveSketchCallback, std::move(callback)))
        db->updateSketch(sketch, queue);
}

void GradeData::loadSketchLocal(const std::string& lti, Callback callback)
{
    _loadSketchCallback = std::move(callback);
    auto db = _db.lock();
    if (!db || !currentSubIsSet()) {
        answer(_loadSketchCallback, false);
        return;
    }
    db->getSketch(_currentSubscription->id, lti);
}

// The first row becomes _loadedSketch, where the caller picks it up after hearing true. On failure
// the sketch loaded before stays there, so its presence alone does not show that this load worked.
void GradeData::onSketchRead(bool success)
{
    auto db = _db.lock();
    auto rows = db && success ? db->getQueryResult() : nullptr;
    if (!rows || !rows->is_array() || rows->empty()) {
        answer(_loadSketchCallback, false);
        return;
    }
    Sketch s;
    s.setFieldsFromObject((*rows)[0]);
    _loadedSketch = std::move(s);
    answer(_loadSketchCallback, true);
}

// ---- Uploads: single answers

void GradeData::submitAnswerOnline(Callback callback)
{
    if (!_localSaveAnswer) {
        if (callback)
            callback(false);
        return;
    }
    AnswerData a = *_localSaveAnswer;
    // The saved answer is used up here, so a second call without a new save hears false and does
    // not send it twice.
    _localSaveAnswer.reset();
    // Remembered with its real text until the server takes it. If the same row is queued again
    // meanwhile, saveAnswerLocal notes it, and the next submission of that try reuses its time as
    // key.
    _lastSentAnswer = a;
    _keyMoves = 0;
    QVModel* model = _model;
    _submittedAnswerData = model && model->failOnlineSaveConfig ? withAnswerText(a, "") : a;
    submitStudentAnswerOnline(std::move(callback), false);
}

// Sends _submittedAnswerData, which the caller must have set. The outcome goes to the callback;
// for a batch that callback moves on to the next answer. Offline, the row stays queued and the
// callback hears false.
void GradeData::submitStudentAnswerOnline(Callback callback, bool fromBatch)
{
    _answerCallback = std::move(callback);
    _answerFromBatch = fromBatch;
    if (!isOnline()) {
        answer(_answerCallback, false);
        return;
    }
    // A row without text is not sent but removed from the queue, and the caller hears false once
    // the delete is done.
    if (_submittedAnswerData->answer().empty()) {
        auto alive = _life.watch();
        deleteAnswerLocal(*_submittedAnswerData, [this, alive](bool) {
            if (!alive.expired())
                answer(_answerCallback, false);
        });
        return;
    }
    Communications::submitStudentAnswer(
        *_submittedAnswerData, whileAlive([this](const Json& reply) { onAnswerReply(reply); }));
}

// Sorts the reply into four cases: none from the server, key held by another answer, refused, or
// taken. Only a taken answer loses its row.
void GradeData::onAnswerReply(const Json& reply)
{
    auto message = replyMessage(reply);
    if (!cameFromServer(reply) || !message || !_submittedAnswerData) {
        // No answer from the server: the row stays queued for the next upload.
        Debug::msg("GradeData: no server reply to an answer; it stays queued");
        if (_answerFromBatch) {
            // Without a server reply the whole batch stops. The step callback is dropped so that
            // it does not start the next answer; the remaining ones are cleared only from memory
            // and keep their rows for the next upload.
            _answerCallback = nullptr;
            _answersToSubmit.clear();
            answer(_uploadCallback, false);
        } else {
            answer(_answerCallback, false);
        }
        return;
    }
    // A repeating submission: the server holds this very answer (problem,
    // try, time and text) already, so it was taken.
    const bool repeated = message->find(UIMessages::ERROR_SERVER_REPEATING_SUBMISSION) != std::string::npos;
    auto alive = _life.watch();
    if (!isOkResult(message) && !repeated) {
        // Refused: the row stays queued, so the answer is not lost. While the
        // student waits the caller hears of it to restore the problem; in a
        // batch the refusal is reported with the others at its end.
        std::string reason = getErrorMessage(message);
        if (reason.find(ERROR_SERVER_KEY_HELD) != std::string::npos) {
            // Not a verdict on the answer: the key is an earlier one's (a
            // restart within its seconds, a clock set back). It takes the
            // next second and goes again, and is never counted as refused.
            Debug::msg("GradeData: the server holds the answer's key for another answer; it moves on");
            // An unreadable time gives NaN, which stays NaN after the addition and is turned away
            // by moveToFreeKey.
            moveToFreeKey(answerTimeMs(_submittedAnswerData->time_answered().value_or("")) + 1000.0);
            return;
        }
        Debug::msg("GradeData: answer refused; it stays queued: " + reason);
        if (_answerFromBatch)
            _answerSubmitErrors.push_back(reason);
        // The callback waits for the count to be stored, so a batch goes to its next answer only
        // after this refusal is recorded.
        countRefusal(reason, [this, alive] {
            if (!alive.expired())
                answer(_answerCallback, false);
        });
        return;
    }
    // The server has this answer now, so queueing the same try again no longer needs its old key.
    if (_lastSentAnswer && sameRow(*_lastSentAnswer, *_submittedAnswerData))
        _lastSentAnswer.reset();
    deleteAnswerLocal(*_submittedAnswerData, [this, alive](bool ok) {
        if (!alive.expired())
            callbackCheckErrors(ok);
    });
}

// Calls then in each case, also when there is no database to count in. It does so even after this
// object has gone, so the function passed in must check for that itself, as the one from
// onAnswerReply does.
void GradeData::countRefusal(const std::string& reason, std::function<void()> then)
{
    auto db = _db.lock();
    if (!db || !_submittedAnswerData) {
        then();
        return;
    }
    // Copied because _submittedAnswerData may belong to another answer by the time the count comes
    // back.
    AnswerData refused = *_submittedAnswerData;
    LifeToken::Watch alive = _life.watch();
    db->countAnswerRefusal(refused, reason, [this, alive, refused, reason, then = std::move(then)](int count) {
        // Kept aside from now on: no longer sent, still on the device.
        if (count == AnswerRefusalsTable::REFUSALS_KEPT_ASIDE)
            if (QVModel* model = alive.expired() ? nullptr : _model)
                model->sendLog("answer kept aside after " + std::to_string(count) + " refusals",
                    "student:" + std::to_string(refused.student_id()) + " set:" + refused.problem_set() +
                        " problem:" + refused.problem() + " try:" + std::to_string(refused.trynumber()) +
                        " time:" + refused.time_answered().value_or("") + " reason:" + reason,
                    {}, LoggingCodes::A3_ERROR_LOG);
        then();
    });
}

// Gives the answer being sent a later second and sends it again. If the server holds 10:00:05 and
// a queued row holds 10:00:06, the answer moves to 10:00:07; if the server refuses that key too,
// onAnswerReply comes back here with 10:00:08.
void GradeData::moveToFreeKey(double atMs)
{
    auto db = _db.lock();
    // _keyMoves counts the clashes with the server and on the device together. It is set to 0 for
    // each new answer and not for a resend, which is what ends the exchange when no second is
    // free.
    if (!db || !_submittedAnswerData || std::isnan(atMs) || ++_keyMoves > MAX_KEY_CLASHES) {
        Debug::msg("GradeData: no free key for the answer; it stays queued");
        answer(_answerCallback, false);
        return;
    }
    const AnswerData from = *_submittedAnswerData;
    const AnswerData to = withTime(from, DateUtils::getUTCDateTimeStringForServerCalls(true, atMs));
    // The answers given after it come later still.
    _lastAnswerTimeMs = std::max(_lastAnswerTimeMs, atMs);
    auto alive = _life.watch();
    db->moveAnswer(from, to.time_answered().value_or(""), [this, alive, from, to, atMs](bool ok) {
        if (alive.expired())
            return;
        auto db = _db.lock();
        auto row = ok && db ? db->lastAnswerResult() : nullptr;
        // The row found at the new time tells what happened: this answer means it moved, another
        // answer means that second is taken, and no row means the move failed.
        if (row && holdsAnswer(*row, to)) {
            // Written before it goes: after a kill the upload sends it by this key.
            _submittedAnswerData = to;
            // The callback is taken out and handed back in, so the original caller hears the
            // outcome of the resend and not of the move.
            Callback cb = std::move(_answerCallback);
            _answerCallback = nullptr;
            submitStudentAnswerOnline(std::move(cb), _answerFromBatch);
            return;
        }
        if (row) {
            // Another queued answer holds that second on the device.
            moveToFreeKey(atMs + 1000.0);
            return;
        }
        // Not moved (the write failed) or no longer queued: nothing to send.
        Debug::msg("GradeData: the answer could not move to a new key");
        answer(_answerCallback, false);
    });
}

// Refusals are held back until no answer is left to send, so that a batch gives one report for all
// of them.
bool GradeData::isAnswerSubmissionFinishedWithErrors() const
{
    return _answersToSubmit.empty() && !_answerSubmitErrors.empty();
}

void GradeData::callbackCheckErrors(bool removed)
{
    if (!_answerFromBatch && isAnswerSubmissionFinishedWithErrors()) {
        _answerCallback = nullptr;
        // A count of 1 makes answerSubmissionFailed choose the text for a single answer.
        _answerCount = 1;
        later(FAILURE_REPORT_DELAY_MS, [this] { answerSubmissionFailed(); });
        return;
    }
    answer(_answerCallback, removed);
}

// ---- Uploads: Bonus Round results

void GradeData::submitBonusAnswerOnline(Callback callback)
{
    if (!_localSaveAnswer) {
        if (callback)
            callback(false);
        return;
    }
    _submittedAnswerData = *_localSaveAnswer;
    _localSaveAnswer.reset();
    submitBonusRoundOnline(std::move(callback), false);
}

// Reads back what submitBonusRoundResults packed into the row: "B3" gives round 3, and the try
// number is the count of right answers. The problem must not be empty, since substr(1) throws on
// an empty text.
void GradeData::submitBonusRoundOnline(Callback callback, bool fromBatch)
{
    _bonusCallback = std::move(callback);
    _bonusFromBatch = fromBatch;
    const AnswerData& a = *_submittedAnswerData;
    int round = static_cast<int>(QVString::stringToInt(a.problem().substr(1)));
    Communications::submitBonusRound(a.student_id(), a.sub_id(), round, a.trynumber(), QVModel::getSyncID(true),
        whileAlive([this](const Json& reply) { onBonusReply(reply); }));
}

void GradeData::onBonusReply(const Json& reply)
{
    if (!replySucceeded(reply) || !_submittedAnswerData) {
        // Refused or never answered: the row stays queued.
        answer(_bonusCallback, false);
        return;
    }
    auto message = replyMessage(reply);
    // A reply that succeeded but does not say OK is noted as an error, and the row is deleted all
    // the same, unlike a refused ordinary answer.
    if (!isOkResult(message))
        _answerSubmitErrors.push_back(getErrorMessage(message));
    // Copied now, because the callback below may start the next submission and change
    // _bonusFromBatch before the delete reports.
    bool single = !_bonusFromBatch;
    auto alive = _life.watch();
    deleteAnswerLocal(*_submittedAnswerData, [this, alive, single](bool) {
        if (!alive.expired() && single && isAnswerSubmissionFinishedWithErrors()) {
            _answerCount = 1;
            later(FAILURE_REPORT_DELAY_MS, [this] { answerSubmissionFailed(); });
        }
    });
    // Does not wait for the delete, so the callback may run while the row is still there.
    answer(_bonusCallback, true);
}

// ---- Uploads: sketches and views

void GradeData::submitSketch(const Sketch& sketch, Callback callback)
{
    _sketchCallback = std::move(callback);
    if (!isOnline()) {
        answer(_sketchCallback, false);
        return;
    }
    _sketchQToDelete = sketch;
    Communications::saveSketch(sketch, whileAlive([this](const Json& reply) {
        auto db = _db.lock();
        // Any reply from the server removes the sketch from the queue, whatever it says; only
        // silence keeps it there for another try.
        if (!cameFromServer(reply) || !db || !_sketchQToDelete) {
            answer(_sketchCallback, false);
            return;
        }
        // Set before the delete starts: the outcome event answers this slot, which passes the
        // result on to the caller of submitSketch.
        _deleteSketchQCallback = [this](bool ok) { answer(_sketchCallback, ok); };
        db->deleteSketchFromQueue(*_sketchQToDelete);
    }));
}

namespace {

// The queued rows one delete removes (the views table deletes by these fields).
bool sameView(const ViewsData& a, const ViewsData& b)
{
    return a.student_id == b.student_id && a.sub_id == b.sub_id && a.type == b.type &&
           a.problem_set == b.problem_set && a.problem == b.problem;
}

} // namespace

void GradeData::callUpdateView(const ViewsData& view, Callback callback)
{
    // Offline the view does not join the line in memory. Its row in the database is what brings it
    // back at the next upload.
    if (!isOnline()) {
        if (callback)
            callback(false);
        return;
    }
    // One view on its way at a time: the server's reply is handed to the last
    // caller of its command, so a second send would take the first's reply and
    // leave the first's row queued, to be sent again by the next batch.
    _viewSends.push_back({view, std::move(callback)});
    if (!_viewSending)
        sendNextView();
}

void GradeData::sendNextView()
{
    if (_viewSends.empty())
        return;
    if (!isOnline()) {
        // The line is emptied before the callbacks run, so a callback that asks for another view
        // finds a fresh line and does not disturb this loop.
        auto waiting = std::exchange(_viewSends, {});
        for (auto& w : waiting)
            if (w.callback)
                w.callback(false);
        return;
    }
    _viewSending = true;
    // The view stays at the front until viewSent removes it, because viewInFlight searches this
    // line and must find the one being sent.
    Communications::submitStudentView(_viewSends.front().view, whileAlive([this](const Json& reply) {
        if (_viewSends.empty())
            return;
        // The row goes before the next send: a batch reading the rows meanwhile
        // still finds this view on its way and leaves it alone.
        if (!cameFromServer(reply))
            viewSent(false);
        else
            deleteViewsDataLocal(_viewSends.front().view, [this](bool ok) { viewSent(ok); });
    }));
}

void GradeData::viewSent(bool ok)
{
    if (_viewSends.empty())
        return;
    // The callback is moved out before the entry is destroyed. The next waiting view starts before
    // it is called, so a view the callback adds goes to the end of the line.
    Callback callback = std::move(_viewSends.front().callback);
    _viewSends.pop_front();
    _viewSending = false;
    sendNextView();
    if (callback)
        callback(ok);
}

bool GradeData::viewInFlight(const ViewsData& view) const
{
    // The viewing time is not compared. A later view of the same kind and problem thus counts as
    // on its way too, which fits the delete, since that removes both rows.
    return std::any_of(_viewSends.begin(), _viewSends.end(), [&](const ViewSend& w) { return sameView(w.view, view); });
}

// ---- Uploads: the batch

void GradeData::uploadAnswersAndViews(Callback callback)
{
    // _uploadCallback stands for the whole run, answers and views, and is answered once where the
    // chain ends.
    if (auto db = databaseFor(_uploadCallback, std::move(callback))) {
        _getAllAnswersCallback = [this](bool ok) { onAllAnswers(ok); };
        db->getAllAnswers();
    }
}

void GradeData::onAllAnswers(bool success)
{
    auto db = _db.lock();
    if (!success || !db) {
        Debug::msg("failed  to get a sqlite query of offline answers");
        // The views are still tried when the answers cannot be read, as the two do not depend on
        // each other.
        uploadViews();
        return;
    }
    auto rows = db->getQueryResult();
    if (!rows || !rows->is_array() || rows->empty()) {
        Debug::msg("Answers & Views Upload: No Answers to upload");
        later(DEFAULT_INTERCALL_DELAY_MS, [this] { uploadViews(); });
        return;
    }
    _answersToSubmit.clear();
    auto number = [](const Json& row, const char* key) -> int {
        const Json* v = member(row, key);
        // A missing or out-of-range number becomes -1, so that one damaged row does not stop the
        // others from being read.
        return v ? JsonNumber::inRange(*v).value_or(-1) : -1;
    };
    for (const auto& row : *rows) {
        const Json* correct = member(row, "correct");
        // The verdict is accepted as a number, where anything but 0 is right, or as a boolean; a
        // missing one counts as wrong.
        bool isCorrect = correct && ((correct->is_number() && correct->get<double>() != 0) ||
                                        (correct->is_boolean() && correct->get<bool>()));
        _answersToSubmit.emplace_back(number(row, "student_id"), number(row, "sub_id"),
            textOf(row, "problem_set").value_or(""), textOf(row, "problem").value_or(""),
            textOf(row, "answer").value_or(""), isCorrect, number(row, "trynumber"), textOf(row, "time_answered"),
            textOf(row, "datestarted").value_or(""));
    }
    // The size at the start is kept because the list shrinks while sending, and the failure report
    // needs to know whether there was more than one.
    _answerCount = static_cast<int>(_answersToSubmit.size());
    nextAnswerSubmit();
}

// Takes one answer and sends it; answerSubmittedOnline calls back here until the list is empty,
// and then the views follow. Going offline ends the run with false, and the unsent rows stay in
// the database.
void GradeData::nextAnswerSubmit()
{
    Debug::msg("Answers remaining to upload:" + std::to_string(_answersToSubmit.size()));
    if (_answersToSubmit.empty()) {
        uploadViews();
        return;
    }
    if (!isOnline()) {
        _answersToSubmit.clear();
        answer(_uploadCallback, false);
        return;
    }
    AnswerData next = _answersToSubmit.front();
    _answersToSubmit.pop_front();
    bool bonus = !next.problem().empty() && next.problem()[0] == 'B';
    if (bonus) {
        _submittedAnswerData = next;
        submitBonusRoundOnline([this](bool) { answerSubmittedOnline(); }, true);
        return;
    }
    QVModel* model = _model;
    _submittedAnswerData = model && model->failOnlineSaveConfig ? withAnswerText(next, "") : next;
    _keyMoves = 0;
    submitStudentAnswerOnline([this](bool) { answerSubmittedOnline(); }, true);
}

void GradeData::answerSubmittedOnline()
{
    // Checked after each answer, but true only once the last is done. With refusals the run ends
    // in the report and the views are left for a later upload.
    if (isAnswerSubmissionFinishedWithErrors()) {
        answerSubmissionFailed();
        return;
    }
    nextAnswerSubmit();
}

void GradeData::uploadViews()
{
    auto db = _db.lock();
    if (!db) {
        answer(_uploadCallback, false);
        return;
    }
    _getAllViewsCallback = [this](bool ok) { onAllViews(ok); };
    db->getAllViewsData();
}

void GradeData::onAllViews(bool success)
{
    auto db = _db.lock();
    if (!success || !db) {
        Debug::msg("Answers & Views Upload: failed to get a sqlite query of offline views");
        answer(_uploadCallback, false);
        return;
    }
    auto rows = db->getQueryResult();
    if (!rows || !rows->is_array() || rows->empty()) {
        Debug::msg("Answers & Views Upload: No Views to upload");
        // Nothing left to send counts as success.
        answer(_uploadCallback, true);
        return;
    }
    _viewsToSubmit.clear();
    for (const auto& row : *rows) {
        ViewsData v;
        v.setFieldsFromObject(row);
        // A view on its way already is deleted by its own reply; sent again, the
        // server would count it twice.
        if (!viewInFlight(v))
            _viewsToSubmit.push_back(std::move(v));
    }
    nextViewsDataSubmit();
}

void GradeData::nextViewsDataSubmit()
{
    Debug::msg("Views remaining to upload:" + std::to_string(_viewsToSubmit.size()));
    if (_viewsToSubmit.empty()) {
        answer(_uploadCallback, true);
        return;
    }
    if (!isOnline()) {
        _viewsToSubmit.clear();
        answer(_uploadCallback, false);
        return;
    }
    ViewsData next = _viewsToSubmit.front();
    _viewsToSubmit.pop_front();
    // The result is ignored: a view that fails keeps its row for the next upload and the rest go
    // on. The run therefore ends with true even if some views failed, unless the device is offline
    // at one of these steps.
    callUpdateView(next, [this](bool) { nextViewsDataSubmit(); });
}

// ---- Uploads: the failure report

std::string GradeData::getServerErrorMessage() const
{
    // Joins the refusal texts with ";" and skips one already contained in the result: "Late",
    // "Late", "No set" gives "Late;No set". A text that is merely part of an earlier one is
    // skipped as well.
    std::string out;
    for (const auto& e : _answerSubmitErrors) {
        if (!out.empty() && out.find(e) != std::string::npos)
            continue;
        out += (out.empty() ? "" : ";") + e;
    }
    return out;
}

void GradeData::answerSubmissionFailed()
{
    FailureReport report;
    if (_answerCount > 1) {
        std::string text(UIMessages::ALERT_OF_ANSWERS_FAILED);
        auto at = text.find("{ANSWER}");
        // The number shown is that of the refusals, not of the answers sent: with five sent and
        // two refused it is 2. The 8 is the length of the placeholder.
        if (at != std::string::npos)
            text.replace(at, 8, std::to_string(_answerSubmitErrors.size()));
        report.message = text;
    } else {
        report.message = std::string(UIMessages::ALERT_ANSWER_UPLOAD_FAILED);
    }
    report.serverText = getServerErrorMessage();
    // Cleared once the report holds the text, so the next upload starts without old refusals. The
    // count in the message had to be taken before this.
    _answerSubmitErrors.clear();
    _answersToSubmit.clear();
    // A repeated submission is no reason to alarm the student, so an open alert is closed and none
    // is shown, but the upload still ends with false.
    if (report.serverText.find(UIMessages::ERROR_SERVER_REPEATING_SUBMISSION) != std::string::npos) {
        if (auto* reporter = failureReports().peek())
            reporter->dismiss();
        answer(_uploadCallback, false);
        return;
    }
    auto alive = _life.watch();
    auto ok = [this, alive] {
        if (!alive.expired())
            failedOKCallback();
    };
    // A reporter function set on this object goes before the shared one. Either way the upload
    // callback waits until ok is called.
    if (_failureReporter)
        _failureReporter(report, ok);
    else
        showFailureAlert(report);
}

void GradeData::failedOKCallback()
{
    if (auto* reporter = failureReports().peek())
        reporter->dismiss();
    answer(_uploadCallback, false);
}

void GradeData::showFailureAlert(const FailureReport& report)
{
    auto* reporter = failureReports().peek();
    if (!reporter) {
        Debug::msg("GradeData: answers refused by the server: " + report.serverText);
        // With nobody to show the alert, the run ends as if it had been confirmed; otherwise the
        // upload callback would be left waiting.
        failedOKCallback();
        return;
    }
    auto alive = _life.watch();
    reporter->show(report, [this, alive] {
        if (!alive.expired())
            failedOKCallback();
    });
}

// ---- Synchronisation

void GradeData::refreshFromServer(Callback callback, bool firstTime)
{
    _sync->refreshFromServer(std::move(callback), firstTime);
}

void GradeData::syncAllStudentGrades(Callback callback, bool firstTime)
{
    _sync->syncAllStudentGrades(std::move(callback), firstTime);
}

std::optional<double> GradeData::syncProgress() const { return _sync->progress(); }

const std::string& GradeData::currentStudentSyncing() const { return _sync->currentStudentSyncing(); }

// ---- Parent edits

void GradeData::parentEdit(Callback& slot, Callback callback,
    const std::function<void(const std::string& email)>& send)
{
    // The callback is stored first so that a refusal can answer it. send runs before this method
    // returns, which is why the lambdas passed in may capture their caller's arguments by
    // reference, and it may use the enrolment because the check has passed.
    slot = std::move(callback);
    // Refused on the device too when the enrolment is read-only for the parent.
    if (!currentSubIsSet() || !_parent || !_currentSubscription->parentHasWriteAccess()) {
        answer(slot, false);
        return;
    }
    send(_parent->email);
}

void GradeData::onParentEditReply(Callback& slot, const Json& reply)
{
    if (!replySucceeded(reply)) {
        answer(slot, false);
        return;
    }
    // After a successful edit the caller is not answered yet: its callback goes to the refresh, so
    // that it hears when the changed grades have been fetched. The slot is emptied first, leaving
    // it free for another edit.
    Callback cb = std::move(slot);
    slot = nullptr;
    refreshFromServer(std::move(cb));
}

void GradeData::deleteLesson(const std::string& lti, Callback callback)
{
    parentEdit(_deleteLessonCallback, std::move(callback), [&](const std::string& email) {
        Communications::deleteLesson(email, _currentSubscription->student_id, _currentSubscription->id, lti,
            whileAlive([this](const Json& reply) { onParentEditReply(_deleteLessonCallback, reply); }));
    });
}

void GradeData::changeProblemScore(const std::string& lti, const Score& score, Callback callback)
{
    parentEdit(_changeScoreCallback, std::move(callback), [&](const std::string& email) {
        Communications::changeProblemScore(email, _currentSubscription->student_id, _currentSubscription->id,
            LTIUtils::getLessonFromProblemLTI(lti), LTIUtils::getProblemOnlyFromProblemLTI(lti), score.result,
            whileAlive([this](const Json& reply) { onParentEditReply(_changeScoreCallback, reply); }));
    });
}

void GradeData::deleteProblemScore(const std::string& lti, Callback callback)
{
    parentEdit(_deleteScoreCallback, std::move(callback), [&](const std::string& email) {
        Communications::deleteProblemScore(email, _currentSubscription->student_id, _currentSubscription->id,
            LTIUtils::getLessonFromProblemLTI(lti), LTIUtils::getProblemOnlyFromProblemLTI(lti),
            whileAlive([this](const Json& reply) { onParentEditReply(_deleteScoreCallback, reply); }));
    });
}

} // namespace qv
