/*
 * Builds a log record from the request history and the user context, saves it and, when online,
 * drains the store to the server. An upload run is a loop made of callbacks: uploadNext reads a
 * row, sends it, deletes it and calls itself again, while any other outcome leads to endUpload.
 * Each asynchronous step carries a watch on _life, tested before the recorder is touched again.
 */
#include "model/LogRecorder.h"

#include <cmath>

#include "model/Communications.h"
#include "model/ILogStore.h"
#include "model/data/NumberText.h"
#include "platform/codec/Json.h"
#include "testing/Debug.h"
#include "utils/TimeStamp.h"

namespace qv {

namespace {

// Gives the id as text for deleteLog, whether the column came as a string or a number; a missing
// id or another type gives an empty string.
std::string idOf(const Json& row)
{
    auto id = row.find("id");
    if (id == row.end())
        return "";
    if (id->is_string())
        return id->get<std::string>();
    if (id->is_number())
        return NumberText::format(id->get<double>());
    return "";
}

} // namespace

LogRecorder::LogRecorder(ILogStore& store, Context context) : LogRecorder(store, std::move(context), Switches{}) {}

LogRecorder::LogRecorder(ILogStore& store, Context context, Switches switches)
    : _store(store), _context(std::move(context)), _switches(switches)
{
}

// Ended before the members are destroyed, so later answers find the watch expired.
LogRecorder::~LogRecorder() { _life.end(); }

bool LogRecorder::online() const { return _context.isOnline && _context.isOnline(); }

// Fills the record in stages: without a parent e-mail it returns with no user fields set, and
// without a student only the e-mail is added.
LogData LogRecorder::makeRecord(const std::string& category, const std::string& message, int code) const
{
    LogData log;
    log.logCode = std::to_string(code);
    // Only the two responses are cut to LOG_ENTRY_LENGTH; the message and requests go in whole.
    // Category "C" and message "m" start the description with "C|m|lastRequest:".
    const std::string extended = message + "|lastRequest:" + Communications::lastRequest()
        + "|lastResponse:" + Communications::firstCharacters(Communications::lastResponse(), LOG_ENTRY_LENGTH)
        + "|prevRequest:" + Communications::prevRequest()
        + "|prevResponse:" + Communications::firstCharacters(Communications::prevResponse(), LOG_ENTRY_LENGTH);
    log.logDescription = category + "|" + extended;
    double now = TimeStamp::now();
    // Rounded to an integer first, because to_string on a double would add decimals: 1500.6
    // becomes "1501", not "1500.600000".
    log.eventDate = std::to_string(std::llround(now));

    std::optional<std::string> email = _context.parentEmail ? _context.parentEmail() : std::nullopt;
    if (!email)
        return log;
    log.parentEmail = *email;
    std::optional<LoggedInStudent> student = _context.loggedInStudent ? _context.loggedInStudent() : std::nullopt;
    if (!student)
        return log;
    log.username = student->userName;
    log.studentID = std::to_string(student->studentId);
    log.subscriptionID = std::to_string(student->subscriptionId);
    // The problem on show wins; the active grade is asked only when there is none.
    std::optional<std::string> lti = _context.shownProblemLti ? _context.shownProblemLti() : std::nullopt;
    if (!lti && _context.activeGradeLti)
        lti = _context.activeGradeLti();
    log.lti = lti.value_or("");
    return log;
}

void LogRecorder::sendLog(const std::string& category, const std::string& message, Callback callback, int code)
{
    // A dropped record answers false before sendLog returns, not later as a stored one does.
    if (!_switches.useLogging && code != LoggingCodes::A3_ERROR_LOG) {
        Debug::msg("QVModel:sendLog> [server logging is off] " + category + "|" + message);
        if (callback)
            callback(false);
        return;
    }
    auto alive = _life.watch();
    _store.saveLog(makeRecord(category, message, code), [this, alive, callback = std::move(callback)](bool ok) {
        if (callback)
            callback(ok);
        // Tested after the caller's callback, which may have destroyed the recorder, and before
        // online(), which reads its members. A failed save still starts a run, since older records
        // may be waiting.
        if (!alive.expired() && online())
            uploadLogs();
    });
}

void LogRecorder::uploadLogs(Callback callback)
{
    if (!_switches.uploadLogs) {
        if (callback)
            callback(false);
        return;
    }
    if (callback)
        _uploadCallbacks.push_back(std::move(callback));
    if (_uploading)
        return;
    _uploading = true;
    uploadNext();
}

void LogRecorder::uploadNext()
{
    auto alive = _life.watch();
    _store.getFirstLog([this, alive](bool ok, const Json* row) {
        if (alive.expired())
            return;
        // An empty store ends the run here. The connection is checked again for each record, so
        // going offline leaves the rest stored.
        if (!ok || !row || !row->is_object() || !online())
            return endUpload();
        LogData log;
        log.setFieldsFromObject(*row);
        // The fields and id are copied out now, because the reply comes after this callback's row
        // may be gone.
        std::string id = idOf(*row);
        Communications::sendLogToServer(log, [this, alive, id](const Json& reply) {
            if (alive.expired())
                return;
            auto success = reply.find("success");
            // Only a boolean true counts: a reply with 1 or "true" ends the run and keeps the
            // record.
            if (success == reply.end() || !success->is_boolean() || !success->get<bool>())
                return endUpload();
            _store.deleteLog(id, [this, alive](bool deleted) {
                if (alive.expired())
                    return;
                // After a failed delete the same row would be read and sent again, so the run
                // stops.
                if (deleted)
                    uploadNext();
                else
                    endUpload();
            });
        });
    });
}

void LogRecorder::endUpload()
{
    _uploading = false;
    // The flag is reset and the list moved out first, so a callback may call uploadLogs and start
    // a new run without changing the list being walked.
    auto callbacks = std::move(_uploadCallbacks);
    _uploadCallbacks.clear();
    for (auto& callback : callbacks)
        callback(false);
}

void LogRecorder::logFailedDownloads(const std::vector<std::string>& localPaths)
{
    if (localPaths.empty())
        return;
    // Paths "a.png" and "b.png" become the single message "a.png,b.png".
    std::string joined;
    for (const auto& path : localPaths)
        joined += (joined.empty() ? "" : ",") + path;
    sendLog("FAILED DOWNLOADS", joined);
}

} // namespace qv
