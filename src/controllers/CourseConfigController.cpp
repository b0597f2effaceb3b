/*
 * Downloads the configuration tables one after another and stores each before asking for the next.
 * start has the local tables rebuilt and upgraded; then nextTable, request, tableReceived and
 * tableSaved hand on to each other through callbacks until the index passes the last table.
 * Completion depends on two things that may come in either order, the last table and
 * finishStudentSelection, and the later of them sends EVENT_DONE. A failed step leaves the
 * position where it was, so that a retry asks for the same table or lesson range again.
 */
#include "controllers/CourseConfigController.h"

#include <cmath>

#include "constants/ConfigTables.h"
#include "constants/QVEvents.h"
#include "constants/UIMessages.h"
#include "controllers/BoundedWait.h"
#include "controllers/GuardedDialog.h"
#include "controllers/RoadAlerts.h"
#include "model/QVModel.h"
#include "model/data/TableData.h"
#include "platform/codec/Json.h"
#include "popups/AlertHtml.h"
#include "popups/PopupManager.h"
#include "testing/Debug.h"
#include "views/QVView.h"

namespace qv {

namespace {

constexpr const char* LESSON_PROBLEMS = "lssnprob";
constexpr const char* BONUS_PROBLEMS = "bonusprob";

// A reply that is no object, or whose status is missing or not a string, is not an offline reply.
bool isOfflineReply(const Json& reply)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find("status");
    return it != reply.end() && it->is_string() && it->get<std::string>() == "CONDITION_OFFLINE";
}

bool isSuccess(const Json& reply)
{
    if (!reply.is_object())
        return false;
    auto it = reply.find("success");
    return it != reply.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

CourseConfigController::CourseConfigController(QVModel* model, QVView* view) : _model(model), _view(view) {}

CourseConfigController::~CourseConfigController() { _life.end(); }

int CourseConfigController::calculatePartsCount(int totalLessons)
{
    const int per = ConfigTables::MAX_LESSONS_QUERY;
    // Rounds up, so a last, partly filled lesson range counts as a part: at 10 lessons a query,
    // 118 lessons give (118 + 9) / 10 = 12 parts on top of the tables.
    return TABLE_COUNT + (totalLessons + per - 1) / per;
}

std::string CourseConfigController::getDisplayMessage(int partsIndex, int partsCount)
{
    // No parts at all reads as 100 percent, which avoids a division by zero. The result is rounded
    // up: part 1 of 30 is 3.33 and shows as 4%.
    double percent = partsCount > 0 ? static_cast<double>(partsIndex) / static_cast<double>(partsCount) * 100.0 : 100.0;
    if (percent > 100.0)
        percent = 100.0;
    return std::string(UIMessages::TEXT_CONFIGURING) + std::to_string(static_cast<int>(std::ceil(percent))) + "%";
}

void CourseConfigController::start()
{
    _partsCount = calculatePartsCount(_totalLessons);
    if (!_model)
        return;
    // The model's callbacks may come after this object has gone, so each one checks the watch
    // before it touches a member.
    LifeToken::Watch alive = _life.watch();
    _model->rebuildConfigTables([this, alive](bool ok) {
        if (!alive.expired())
            configTablesCreated(ok);
    });
}

void CourseConfigController::configTablesCreated(bool ok)
{
    if (!ok) {
        _saveFailed = true;
        if (_finishedSync && _view)
            RoadAlerts(_view).updateWait("problem creating config tables!");
        // A wizard waiting for the tables must not wait for ever.
        dispatch(std::string(EVENT_ERROR));
        return;
    }
    LifeToken::Watch alive = _life.watch();
    // The upgrade's result is not looked at: the download begins either way.
    _model->upgradeTables([this, alive](bool) {
        if (!alive.expired())
            nextTable();
    });
}

void CourseConfigController::finishStudentSelection()
{
    // From here on the progress is shown; until then the tables load without touching the wait
    // message.
    _shouldUpdate = true;
    _finishedSync = true;
    if (_view)
        RoadAlerts(_view).wait(std::string(UIMessages::TEXT_CONFIGURING));
    // The tables were all in before the selection ended, so nothing else would send the event.
    // Otherwise nextTable sends it after the last table.
    if (_finishedConfig)
        dispatch(std::string(EVENT_DONE));
}

void CourseConfigController::showProgress()
{
    if (_shouldUpdate && _view)
        RoadAlerts(_view).updateWait(getDisplayMessage(_partsIndex, _partsCount));
}

void CourseConfigController::nextTable()
{
    if (!_model)
        return;
    // Moves on before reading, so the index names the table in progress. It stays below zero until
    // the first table, which is how retryFailedTable knows that the tables were never made.
    ++_tableIndex;
    if (_tableIndex >= TABLE_COUNT) {
        if (_finishedSync) {
            if (_view)
                RoadAlerts(_view).updateWait("Done!");
            dispatch(std::string(EVENT_DONE));
        } else {
            _finishedConfig = true;
            dispatch(std::string(EVENT_FINISHED));
        }
        return;
    }
    _tableName = std::string(ConfigTables::all[static_cast<size_t>(_tableIndex)]);
    showProgress();
    processNextTableName();
}

// Does not move the table index, so the retries can call it again for the current table. Lesson
// problems go out in ranges, and the bonus table is skipped when the course has no bonus
// questions.
void CourseConfigController::processNextTableName()
{
    if (_tableName == LESSON_PROBLEMS) {
        nextLessonProblemTablePart();
        return;
    }
    if (_tableName == BONUS_PROBLEMS && !_hasBonusQuestions) {
        nextTable();
        return;
    }
    if (!_model->isOnline()) {
        displayOfflineOptions();
        return;
    }
    request(-1, -1);
}

void CourseConfigController::nextLessonProblemTablePart()
{
    // Kept so that a retry can step back and arrive at the same range. At 10 lessons a query the
    // starts run 1, 11, 21; if 21 fails, the index goes back to 11 and the next call gives 21
    // again. For the first range it goes back to -1, which gives 1.
    _previousLessonIndex = _lessonIndex;
    _lessonIndex = _lessonIndex == -1 ? 1 : _lessonIndex + ConfigTables::MAX_LESSONS_QUERY;
    if (_lessonIndex > _totalLessons) {
        nextTable();
        return;
    }
    // The last range may run past the course's end: with 118 lessons and 10 a query it is 111 to
    // 120.
    request(_lessonIndex, _lessonIndex + ConfigTables::MAX_LESSONS_QUERY - 1);
}

void CourseConfigController::request(int startID, int endID)
{
    LifeToken::Watch alive = _life.watch();
    // A reply the gateway cannot read never comes back: after the bound the
    // table counts as not reached, and the parent may try again.
    auto wait = BoundedWait::start(REQUEST_WAIT_MS, [this, alive] {
        if (alive.expired())
            return;
        Debug::msg("no answer for the table " + _tableName);
        displayOfflineOptions();
    });
    _wait = wait;
    _model->commGetTable(
        _tableName,
        [this, alive, wait](const Json& reply) {
            // A reply that comes after the time limit is dropped here, so it cannot store a table
            // or move the sequence on while a retry is under way.
            if (!alive.expired() && wait->settle())
                tableReceived(reply);
        },
        startID, endID);
}

// The counts steer only the steps still to come, so the course table has to be read before the
// lesson and bonus problems.
void CourseConfigController::readCourseRow(const TableData& table)
{
    // A course table without rows keeps the defaults: 118 lessons, Bonus Round on.
    if (table.getRowCount() == 0)
        return;
    const auto& row = table.getRowAtIndex(0);
    _hasBonusQuestions = row.bonuscount > 0;
    if (row.lessoncount > 1) {
        _totalLessons = row.lessoncount;
        _partsCount = calculatePartsCount(_totalLessons);
    }
}

void CourseConfigController::tableReceived(const Json& reply)
{
    if (isSuccess(reply)) {
        TableData table;
        table.parseServerData(reply);
        if (table.tableName == "course" || _tableName == "course")
            readCourseRow(table);
        // A reply that does not name its table is stored under the name that was asked for.
        if (table.tableName.empty())
            table.tableName = _tableName;
        LifeToken::Watch alive = _life.watch();
        _model->saveTable(table, [this, alive](bool ok) {
            if (!alive.expired())
                tableSaved(ok);
        });
        return;
    }
    // A refused table is not stored: skipping it would finish the set-up with
    // a table missing, so the parent is offered to ask again.
    if (!isOfflineReply(reply))
        Debug::msg("the server refused the table " + _tableName + ": " + reply.dump().substr(0, 300));
    displayOfflineOptions();
}

void CourseConfigController::tableSaved(bool ok)
{
    if (!ok) {
        // Marks the stop as a failed save, the only kind that retryFailedTable picks up. The part
        // is not counted, so the percentage stays put.
        _saveFailed = true;
        dispatch(std::string(EVENT_ERROR));
        return;
    }
    ++_partsIndex;
    showProgress();
    if (_tableName == LESSON_PROBLEMS)
        nextLessonProblemTablePart();
    else
        nextTable();
}

void CourseConfigController::retryFailedTable()
{
    if (!_saveFailed || !_model)
        return;
    // Cleared before the work starts again, so a second call does not send the same request twice.
    _saveFailed = false;
    if (_tableIndex < 0) {
        start(); // the tables were never made
        return;
    }
    if (_tableName == LESSON_PROBLEMS)
        _lessonIndex = _previousLessonIndex;
    processNextTableName();
}

void CourseConfigController::displayOfflineOptions()
{
    if (!_view)
        return;
    // The dialog's two buttons are the only way on from here: one repeats the current table, the
    // other asks for a logout.
    auto p = GuardedDialog(_life).dialog({UIMessages::BUTTON_TRY_AGAIN, [this] { tryAgainYESCallback(); }},
                                         {UIMessages::BUTTON_LOGOUT, [this] { tryAgainNoCallback(); }});
    p.header = "oops";
    p.footer = true;
    RoadAlerts(_view).dialog(AlertHtml::escape(UIMessages::ALERT_OFFLINE_CONFIG_CALL), true, p);
    RoadAlerts(_view).errorCode("a", 1);
}

void CourseConfigController::tryAgainYESCallback()
{
    if (_view)
        RoadAlerts(_view).remove();
    if (_shouldUpdate && _view)
        RoadAlerts(_view).wait(getDisplayMessage(_partsIndex, _partsCount));
    // The failed range had already moved the index on; without stepping back, the retry would skip
    // those lessons.
    if (_tableName == LESSON_PROBLEMS)
        _lessonIndex = _previousLessonIndex;
    processNextTableName();
}

void CourseConfigController::tryAgainNoCallback() { dispatch(std::string(QVEvents::EVENT_SETUP_LOGOUT)); }

void CourseConfigController::dispose()
{
    // Ended first, so that replies and the time limit still outstanding find the watch expired.
    // The run loop's timer holds the wait itself, so dropping _wait alone would not stop it.
    _life.end();
    _wait.reset();
    _model = nullptr;
    _view = nullptr;
}

} // namespace qv
