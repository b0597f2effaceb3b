#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "views/QVBaseClass.h"

namespace qv {

class BoundedWait;
class QVModel;
class QVView;
class TableData;

// Downloads the 13 course configuration tables of a first set-up, one request
// after another, and stores each in the course database. It runs while the
// parent works through the wizard; once the wizard waits for it, it writes
// its progress into the open wait popup. Reports by plain named events.
class CourseConfigController : public QVBaseClass {
public:
    static constexpr std::string_view EVENT_DONE = "EVENT_DONE";
    static constexpr std::string_view EVENT_ERROR = "EVENT_ERROR";
    static constexpr std::string_view EVENT_FINISHED = "EVENT_FINISHED";
    static constexpr int DEFAULT_TOTAL_LESSONS = 118;
    static constexpr int TABLE_COUNT = 13;
    // The longest one table request is waited for before it counts as offline.
    static constexpr int64_t REQUEST_WAIT_MS = 15000;

    CourseConfigController(QVModel* model, QVView* view);
    ~CourseConfigController() override;

    void start();
    void finishStudentSelection();
    void enableUpdates() { _shouldUpdate = true; }
    bool isFirstTimeConfigFinished() const { return _finishedConfig; }
    void setIsFirstTimeConfigFinished(bool value) { _finishedConfig = value; }
    // Asks again for the table or page whose storing failed (after "Error Configuring!").
    void retryFailedTable();
    void dispose();

    // "Configuring " and the whole per-cent, rounded up and capped at 100.
    static std::string getDisplayMessage(int partsIndex, int partsCount);
    static int calculatePartsCount(int totalLessons);

    int partsIndex() const { return _partsIndex; }
    int partsCount() const { return _partsCount; }
    int totalLessons() const { return _totalLessons; }
    bool hasBonusQuestions() const { return _hasBonusQuestions; }
    const std::string& tableName() const { return _tableName; }

private:
    void configTablesCreated(bool ok);
    void nextTable();
    void processNextTableName();
    void nextLessonProblemTablePart();
    void request(int startID, int endID);
    void tableReceived(const Json& reply);
    void tableSaved(bool ok);
    void readCourseRow(const TableData& table);
    void showProgress();
    void displayOfflineOptions();
    void tryAgainYESCallback();
    void tryAgainNoCallback();

    QVModel* _model = nullptr;
    QVView* _view = nullptr;
    int _tableIndex = -1;
    std::string _tableName;
    int _partsIndex = 1;
    int _partsCount = 0;
    int _lessonIndex = -1;
    int _previousLessonIndex = -1;
    int _totalLessons = DEFAULT_TOTAL_LESSONS;
    bool _hasBonusQuestions = true;
    bool _finishedSync = false;
    bool _finishedConfig = false;
    bool _shouldUpdate = false;
    bool _saveFailed = false;
    std::shared_ptr<BoundedWait> _wait;
    LifeToken _life;
};

} // namespace qv
