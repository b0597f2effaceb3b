/*
 * Brings a student's grades and sketches in line with the server through a chain of callbacks,
 * each step starting the next when its answer arrives. Lessons and tests run through the same
 * methods, steered by a Half that holds their texts, queries and slots. After both halves, unsent
 * sketches go up, the sketch stamps are compared, and the sketches named by the server are fetched
 * one at a time. The steps share one callback, one mode flag, the sketch queues and the store's
 * current subscription, so runs must follow one another and not overlap. The all-students run does
 * this by starting each student from the previous one's answer.
 */
#include "model/data/GradeSync.h"

#include <cmath>
#include <stdexcept>

#include "model/Communications.h"
#include "model/QVModel.h"
#include "model/data/Grade.h"
#include "model/data/Sketch.h"
#include "model/data/StudentSubscription.h"
#include "model/data/Subscription.h"
#include "model/sqlite/LocalDatabase.h"
#include "model/submodels/GradeData.h"
#include "model/submodels/GradeReplies.h"
#include "model/submodels/StudentSubscriptionData.h"
#include "model/valueobjects/LssnGradeSyncInfo.h"
#include "model/valueobjects/QuizGradeSyncInfo.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"
#include "utils/QVString.h"

namespace qv {

using gradereplies::member;
using gradereplies::replySucceeded;
using gradereplies::textOf;

GradeSync::GradeSync(GradeData& store) : _store(store) {}

// Keeps the value before announcing it, so a listener can read the new one; syncStep12 also quotes
// it in its failure message.
void GradeSync::setProgress(double value)
{
    _syncProgress = value;
    _store.dispatch(std::string(GradeData::EVENT_SYNCING_PROGRESS));
}

void GradeSync::endSync(bool value) { GradeData::answer(_syncCallback, value); }

// What differs between the lesson half (steps 3 to 5) and the test half
// (steps 6 to 8) of the synchronisation; the steps themselves are shared.
struct GradeSync::Half {
    std::string_view readLine;
    double readProgress;
    std::string_view sendLine;
    double sendProgress;
    std::string_view saveLine;
    double saveProgress;
    // The member pointers name the database call and the GradeData slot that receives its outcome;
    // the two must belong together, or the answer would reach the wrong step.
    void (LocalDatabase::*readSyncInfo)(int studentId);
    Callback GradeData::*readSlot;
    Json (*syncInfo)(const Grade& grade);
    void (*requestGrades)(int studentID, int subscriptionID, const std::string& syncData,
        Communications::Callback callback);
    std::string_view replyList;
    bool quiz;
    void (LocalDatabase::*saveGrades)(const std::vector<Grade>& grades);
    Callback GradeData::*saveSlot;
    // The half that follows; none after the tests.
    const Half* then;

    static const Half lessons;
    static const Half tests;
};

// The values are matched to the fields of Half by position, so a field added or moved there must
// be added or moved in both halves. Only the address of tests is used here, so it may be defined
// further down.
const GradeSync::Half GradeSync::Half::lessons{
    "Sync 3/12: Load Lesson Numbers and Timestamps from the local database", 13,
    "Sync 4/12: Send the list to the server along with the student ID and subscription ID", 17,
    "Sync 5/12: Save or Update the local Lesson Grades", 21,
    &LocalDatabase::getLessonGradeSyncInfo, &GradeData::_lessonSyncInfoCallback,
    [](const Grade& g) {
        LssnGradeSyncInfo info;
        info.populateFromLssnGrade(g);
        return info.toJson();
    },
    &Communications::getLessonGrades, "lessonGrades", false, &LocalDatabase::saveLessonGrades,
    &GradeData::_saveLessonGradesCallback, &Half::tests};

const GradeSync::Half GradeSync::Half::tests{
    "Sync 6/12: Get the Quiz Numbers and timestamps from the local database", 25,
    "Sync 7/12: Send the list to the server along with the student ID and subscription ID", 29,
    "Sync 8/12: Save or Update the local Quiz Grades from the response", 33,
    &LocalDatabase::getQuizGradeSyncInfo, &GradeData::_quizSyncInfoCallback,
    [](const Grade& g) {
        QuizGradeSyncInfo info;
        info.populateFromQuizGrade(g);
        return info.toJson();
    },
    &Communications::getQuizGrades, "quizGrades", true, &LocalDatabase::saveQuizGrades,
    &GradeData::_saveQuizGradesCallback, nullptr};

// Null when the store has no model, so callers check it before use.
std::shared_ptr<StudentSubscriptionData> GradeSync::accounts() const
{
    QVModel* model = _store.model();
    return model ? model->getStudentSubscriptionData() : nullptr;
}

// A first-time run skips steps 1 to 3 and asks for the lesson grades at once, with an empty list.
// Without a current subscription it throws before the callback is stored, so the callback given is
// not answered in that case.
void GradeSync::refreshFromServer(Callback callback, bool firstTime)
{
    if (QVModel* model = _store.model())
        model->resetOfflineLessonsWorkVO();
    if (!_store.currentSubIsSet())
        throw std::logic_error(std::string(GradeData::CURRENT_SUB_NOT_SET));
    _syncCallback = std::move(callback);
    _firstTimeSyncMode = firstTime;
    if (firstTime) {
        requestServerGrades(Half::lessons, "[]");
        return;
    }
    Debug::msg("Sync 1/12 & 2/12: Submit Answers & Views (saved from offline usage)");
    setProgress(8);
    // The store may be gone when the upload answers, so the watch is tested before this object is
    // touched. The outcome of the upload is ignored, and the synchronisation goes on even when it
    // failed.
    auto alive = _store._life.watch();
    _store.uploadAnswersAndViews([this, alive](bool) {
        if (!alive.expired())
            readGradeSyncInfo(Half::lessons);
    });
}

void GradeSync::readGradeSyncInfo(const Half& half)
{
    Debug::msg(half.readLine);
    setProgress(half.readProgress);
    // The first time the device's grades are not listed (only the test half comes here then).
    if (_firstTimeSyncMode) {
        requestServerGrades(half, "[]");
        return;
    }
    // The halves are static objects, so a pointer to one stays valid however late the answer
    // comes.
    readForSync(_store.*half.readSlot, half.readSyncInfo, [this, h = &half](bool ok) { sendGradeSyncInfo(*h, ok); });
}

// Common start of the local reads: without a database or a current subscription the
// synchronisation ends as failed, and next is not called.
void GradeSync::readForSync(Callback& slot, void (LocalDatabase::*read)(int studentId), Callback next)
{
    auto db = _store._db.lock();
    if (!db || !_store.currentSubIsSet()) {
        endSync(false);
        return;
    }
    // The slot is filled before the read starts, so that the outcome finds its receiver even if it
    // comes at once.
    slot = std::move(next);
    ((*db).*read)(_store._currentSubscription->student_id);
}

// Loads each row into a Grade by field name, then lets the half reduce it to the entry the server
// compares. Without rows the list stays empty but is still sent, so the server can answer with
// grades this device lacks.
void GradeSync::sendGradeSyncInfo(const Half& half, bool success)
{
    auto db = _store._db.lock();
    if (!success || !db) {
        endSync(false);
        return;
    }
    Debug::msg(half.sendLine);
    setProgress(half.sendProgress);
    Json list = Json::array();
    if (auto rows = db->getQueryResult(); rows && rows->is_array()) {
        for (const auto& row : *rows) {
            Grade g;
            g.setFieldsFromObject(row);
            list.push_back(half.syncInfo(g));
        }
    }
    requestServerGrades(half, QVString::escape(list.dump()));
}

// Reads the current subscription without a check of its own, relying on the one made at the start
// of the run; it must stay set until the run has ended.
void GradeSync::requestServerGrades(const Half& half, const std::string& syncData)
{
    if (!_store.isOnline()) {
        offlineCallback();
        return;
    }
    half.requestGrades(_store._currentSubscription->student_id, _store._currentSubscription->id, syncData,
        _store.whileAlive([this, h = &half](const Json& reply) { saveServerGrades(*h, reply); }));
}

// A failed reply or a failed save ends the whole synchronisation, so the tests are not tried after
// a failure among the lessons.
void GradeSync::saveServerGrades(const Half& half, const Json& reply)
{
    if (!replySucceeded(reply)) {
        Debug::msg(std::string(half.saveLine) + " FAILED");
        endSync(false);
        return;
    }
    Debug::msg(half.saveLine);
    setProgress(half.saveProgress);
    const Json* data = member(reply, "data");
    const Json* list = data ? member(*data, half.replyList) : nullptr;
    // A missing or empty list is not an error: there is nothing to store, and the run moves on.
    if (!list || !list->is_array() || list->empty()) {
        afterGradeHalf(half);
        return;
    }
    std::vector<Grade> grades = Grade::fromServerList(*list, half.quiz);
    // The same holds when the server sent grades but each one was refused.
    if (grades.empty()) {
        afterGradeHalf(half);
        return;
    }
    auto db = _store._db.lock();
    if (!db) {
        endSync(false);
        return;
    }
    _store.*half.saveSlot = [this, h = &half](bool ok) {
        if (ok)
            afterGradeHalf(*h);
        else
            endSync(false);
    };
    ((*db).*half.saveGrades)(grades);
}

// After the lessons come the tests. After the tests a normal run reloads the local data in step 9,
// while a first-time run goes straight to the sketch queue.
void GradeSync::afterGradeHalf(const Half& half)
{
    if (half.then) {
        readGradeSyncInfo(*half.then);
        return;
    }
    if (!_firstTimeSyncMode) {
        syncStep9();
        return;
    }
    readSketchQueue();
}

// Reloads after both halves are saved, so the store shows the grades just received. The outcome of
// the load does not stop the run.
void GradeSync::syncStep9()
{
    Debug::msg("Sync 9/12: Load the local data into GradeData submodel");
    setProgress(38);
    auto alive = _store._life.watch();
    _store.loadAndNotify([this, alive](bool) {
        if (!alive.expired())
            syncStep10();
    });
}

void GradeSync::syncStep10()
{
    announceSketchUploads();
    readSketchQueue();
}

// Kept apart from reading the queue, so that a first-time run announces this step only when it has
// sketches to send.
void GradeSync::announceSketchUploads()
{
    Debug::msg("Sync 10/12: Submit un-sumbmitted sketches");
    setProgress(42);
}

void GradeSync::readSketchQueue()
{
    readForSync(_store._sketchQueueCallback, &LocalDatabase::getSketchQueueForStudent,
        [this](bool ok) { onSketchQueue(ok); });
}

// Unlike the other reads, a failed one does not end the run: the queue is simply empty and the
// sketch comparison follows.
void GradeSync::onSketchQueue(bool success)
{
    _sketchLTIsToUpload.clear();
    auto db = _store._db.lock();
    if (success && db) {
        if (auto rows = db->getQueryResult(); rows && rows->is_array())
            for (const auto& row : *rows)
                if (const Json* lti = member(row, "lti"); lti && lti->is_string())
                    _sketchLTIsToUpload.push_back(lti->get<std::string>());
    }
    if (_firstTimeSyncMode) {
        // A device being set up has no sketch of its own to send, unless the
        // rows kept from a damaged file brought the student's unsent ones:
        // they go up and are listed as in a later synchronisation, or the
        // server's older copy would replace them.
        if (_sketchLTIsToUpload.empty()) {
            requestSketchSync("");
            return;
        }
        announceSketchUploads();
    }
    nextSketchUpload();
}

// Sends one sketch at a time, each answer starting the next. When the connection is lost the rest
// of the queue is left and step 11 follows, whose request then takes the offline path.
void GradeSync::nextSketchUpload()
{
    if (!_store.isOnline() || _sketchLTIsToUpload.empty()) {
        syncStep11();
        return;
    }
    std::string lti = _sketchLTIsToUpload.front();
    // Taken off before loading, so a sketch that is not found or fails to upload is passed over
    // and cannot hold up the queue.
    _sketchLTIsToUpload.pop_front();
    auto alive = _store._life.watch();
    _store.loadSketchLocal(lti, [this, alive](bool found) {
        if (alive.expired())
            return;
        if (!found) {
            nextSketchUpload();
            return;
        }
        _store.submitSketch(_store._loadedSketch, [this, alive](bool) {
            if (!alive.expired())
                nextSketchUpload();
        });
    });
}

void GradeSync::syncStep11()
{
    Debug::msg("Sync 11/12: Send sketch LTIs and Timestamps to sync");
    setProgress(46);
    readForSync(_store._sketchSyncInfoCallback, &LocalDatabase::getSketchSyncInfo,
        [this](bool ok) { onSketchSyncInfo(ok); });
}

// Lists the name and stamp of each local sketch, with an empty text for a missing value. Without
// rows the text sent stays empty and is not an empty JSON list.
void GradeSync::onSketchSyncInfo(bool success)
{
    auto db = _store._db.lock();
    if (!success || !db) {
        endSync(false);
        return;
    }
    std::string sketchSaveData;
    if (auto rows = db->getQueryResult(); rows && rows->is_array() && !rows->empty()) {
        Json list = Json::array();
        for (const auto& row : *rows) {
            list.push_back(Json{{"LTI", textOf(row, "LTI").value_or("")},
                {"Timestamp", textOf(row, "Timestamp").value_or("")}});
        }
        sketchSaveData = QVString::escape(list.dump());
    }
    requestSketchSync(sketchSaveData);
}

void GradeSync::requestSketchSync(const std::string& sketchSaveData)
{
    if (!_store.isOnline()) {
        offlineCallback();
        return;
    }
    Communications::syncSketches(_store._currentSubscription->student_id, _store._currentSubscription->id,
        sketchSaveData, _store.whileAlive([this](const Json& reply) { syncStep12(reply); }));
}

// Splits the comma-separated names: "L1,L2" is cut at index 2, then continues from 3 and queues
// "L1" and "L2". Without names there is nothing to fetch, and the success of the reply decides how
// the run ends.
void GradeSync::syncStep12(const Json& reply)
{
    Debug::msg("Sync 12/12: Get back sketches that need updating and save to local db");
    setProgress(50);
    const Json* data = member(reply, "data");
    const Json* info = data ? member(*data, "sketchSyncData") : nullptr;
    const Json* names = info ? member(*info, "Data") : nullptr;
    if (names && names->is_string() && !names->get<std::string>().empty()) {
        _sketchLTIsToDownload.clear();
        std::string all = names->get<std::string>();
        size_t start = 0;
        while (true) {
            size_t comma = all.find(',', start);
            _sketchLTIsToDownload.push_back(all.substr(start, comma == std::string::npos ? comma : comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // Remembers the full length, since the queue shrinks while the progress is worked out
        // against it. It is at least 1 here, so the later division has no zero below it.
        _sketchDownloadCount = _sketchLTIsToDownload.size();
        downloadNextSketch();
        return;
    }
    bool ok = replySucceeded(reply);
    if (!ok)
        Debug::msg("Sync 12/12: Get back sketches that need updating and save to local db process FAILED at " +
                   std::to_string(static_cast<int>(_syncProgress.value_or(0))) + "%");
    endSync(ok);
}

// An empty queue is the successful end of the run. The name stays at the front until its data
// arrives; onSketchData removes it.
void GradeSync::downloadNextSketch()
{
    if (_sketchLTIsToDownload.empty()) {
        endSync(true);
        return;
    }
    if (!_store.isOnline()) {
        endSync(false);
        return;
    }
    std::string lti = _sketchLTIsToDownload.front();
    Communications::getDataForSketch(_store._currentSubscription->student_id, _store._currentSubscription->id, lti,
        _store.whileAlive([this](const Json& reply) { onSketchData(reply); }));
}

// One unusable reply ends the run as failed, leaving the remaining names unfetched; sketches
// handed to the database earlier are not taken back.
void GradeSync::onSketchData(const Json& reply)
{
    const Json* data = member(reply, "data");
    const Json* sketchData = data ? member(*data, "sketchData") : nullptr;
    const Json* list = sketchData ? member(*sketchData, "SketchData") : nullptr;
    if (!replySucceeded(reply) || !list || !list->is_array() || list->empty() || !(*list)[0].is_object()) {
        endSync(false);
        return;
    }
    if (!_sketchLTIsToDownload.empty())
        _sketchLTIsToDownload.pop_front();
    Sketch s;
    s.setFieldsFromObject((*list)[0]);
    // Its outcome goes to no one: a fetched sketch must not answer a pending
    // save of the student's.
    if (auto db = _store._db.lock())
        db->updateSketch(s, false, {});
    double fetched = static_cast<double>(_sketchDownloadCount - _sketchLTIsToDownload.size());
    // The downloads fill the second half of the scale: with 4 sketches, the first gives 50 +
    // floor(12.5 + 0.5) = 63 and the last gives 100.
    setProgress(50 + std::floor(fetched / static_cast<double>(_sketchDownloadCount) * 50 + 0.5));
    _store.later(GradeData::DEFAULT_INTERCALL_DELAY_MS, [this] { downloadNextSketch(); });
}

// ---- All students

void GradeSync::syncAllStudentGrades(Callback callback, bool firstTime)
{
    _allStudentsCallback = std::move(callback);
    _allStudentsFirstTime = firstTime;
    _allStudents.clear();
    if (auto accounts = this->accounts())
        for (const auto& student : accounts->getSubscribedStudentsOnDevice())
            _allStudents.push_back(student->id);
    nextStudentSync();
}

void GradeSync::nextStudentSync()
{
    auto accounts = this->accounts();
    while (accounts && !_allStudents.empty()) {
        int id = _allStudents.front();
        _allStudents.pop_front();
        auto student = accounts->getStudentById(id);
        auto subscription = accounts->getSubscriptionByStudentID(id);
        // A student who is no longer found, or has no subscription, is passed over without failing
        // the run.
        if (!student || !subscription)
            continue;
        _currentStudentSyncing = student->userName();
        // The steps work on the store's current subscription, so it is switched before the refresh
        // starts and before listeners hear of the new student. It is not switched back here at the
        // end.
        _store._currentSubscription = subscription;
        _store.dispatch(std::string(GradeData::EVENT_SYNCING_STUDENT));
        auto alive = _store._life.watch();
        refreshFromServer(
            [this, alive](bool ok) {
                if (alive.expired())
                    return;
                if (ok) {
                    nextStudentSync();
                } else {
                    // One failure drops the students still waiting and answers false; those
                    // already done keep their results.
                    _allStudents.clear();
                    GradeData::answer(_allStudentsCallback, false);
                }
            },
            _allStudentsFirstTime);
        return;
    }
    GradeData::answer(_allStudentsCallback, true);
}

} // namespace qv
