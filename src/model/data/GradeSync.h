#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/codec/JsonFwd.h"

namespace qv {

class GradeData;
class LocalDatabase;
class StudentSubscriptionData;

// The grade store's synchronisation with the server: for one student the
// twelve steps (queued answers and views sent, lesson and test grades
// exchanged and saved, the store reloaded, sketches sent and fetched), and
// the walk over every subscribed student on the device, which stops at the
// first one refused. The store owns it; it reads, sends and announces its
// progress through the store.
class GradeSync {
public:
    using Callback = std::function<void(bool)>;

    explicit GradeSync(GradeData& store);
    GradeSync(const GradeSync&) = delete;
    GradeSync& operator=(const GradeSync&) = delete;

    // Throws std::logic_error without a current enrolment. The first time
    // the device's grades are not listed; sketches are sent and listed only
    // when the student's sketch queue holds some (rows kept from a damaged file).
    void refreshFromServer(Callback callback, bool firstTime);
    void syncAllStudentGrades(Callback callback, bool firstTime);
    std::optional<double> progress() const { return _syncProgress; }
    const std::string& currentStudentSyncing() const { return _currentStudentSyncing; }

private:
    struct Half;

    void setProgress(double value);
    void endSync(bool value);
    void offlineCallback() { endSync(false); }
    // Steps 3 to 5 for the lessons, 6 to 8 for the tests.
    void readGradeSyncInfo(const Half& half);
    // Keeps next in slot and reads the current student's rows; without the database
    // or an enrolment the synchronisation ends with false.
    void readForSync(Callback& slot, void (LocalDatabase::*read)(int studentId), Callback next);
    void sendGradeSyncInfo(const Half& half, bool success);
    void requestServerGrades(const Half& half, const std::string& syncData);
    void saveServerGrades(const Half& half, const Json& reply);
    void afterGradeHalf(const Half& half);
    void syncStep9();
    void syncStep10();
    void announceSketchUploads();
    void readSketchQueue();
    void onSketchQueue(bool success);
    void nextSketchUpload();
    void syncStep11();
    void onSketchSyncInfo(bool success);
    void requestSketchSync(const std::string& sketchSaveData);
    void syncStep12(const Json& reply);
    void downloadNextSketch();
    void onSketchData(const Json& reply);
    void nextStudentSync();
    // The accounts of the model that holds the store; none without one.
    std::shared_ptr<StudentSubscriptionData> accounts() const;

    GradeData& _store;
    Callback _syncCallback;
    bool _firstTimeSyncMode = false;
    std::optional<double> _syncProgress;
    std::string _currentStudentSyncing;
    std::deque<int> _allStudents;
    Callback _allStudentsCallback;
    bool _allStudentsFirstTime = true;
    std::deque<std::string> _sketchLTIsToUpload;
    std::deque<std::string> _sketchLTIsToDownload;
    size_t _sketchDownloadCount = 0;
};

} // namespace qv
