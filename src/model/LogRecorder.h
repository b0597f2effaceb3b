#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "constants/Config.h"
#include "constants/LoggingCodes.h"
#include "model/data/LogData.h"
#include "platform/core/LifeToken.h"

namespace qv {

class ILogStore;

// Diagnostic log records for the server: made with the gateway's request and
// reply history, stored first, and uploaded one at a time, oldest first, each
// deleted only once the server accepted it. The model facade holds one and
// passes its own sendLog, uploadLogs and logFailedDownloads on to it; what
// the record says about the user comes through the Context.
//
// Only one upload run goes at a time: a run asked for while one is going
// joins it, and every caller hears its end.
class LogRecorder {
public:
    static constexpr size_t LOG_ENTRY_LENGTH = 3200;

    using Callback = std::function<void(bool)>;

    struct Switches {
        // When off, only records of code 103 are stored.
        bool useLogging = Config::USE_LOGGING;
        bool uploadLogs = Config::UPLOAD_LOGS;
    };

    struct LoggedInStudent {
        std::string userName;
        int studentId = -1;
        int subscriptionId = -1;
    };

    // What the facade knows at the moment a record is made; an empty
    // function answers "none" (and isOnline false).
    struct Context {
        std::function<bool()> isOnline;
        // The parent's e-mail while the accounts submodel holds data.
        std::function<std::optional<std::string>()> parentEmail;
        std::function<std::optional<LoggedInStudent>()> loggedInStudent;
        // The identifier of the problem the problem navigator shows.
        std::function<std::optional<std::string>()> shownProblemLti;
        // The identifier of the grade store's active lesson grade.
        std::function<std::optional<std::string>()> activeGradeLti;
    };

    LogRecorder(ILogStore& store, Context context);
    LogRecorder(ILogStore& store, Context context, Switches switches);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Makes and stores a record; online, an upload run follows the store's
    // answer. The callback gets whether the record was stored.
    void sendLog(const std::string& category, const std::string& message, Callback callback = {},
        int code = LoggingCodes::UNCAUGHT_ERROR_IN_APP);
    // Uploads the stored records one by one; the callback gets false when
    // the run ends, whatever ended it.
    void uploadLogs(Callback callback = {});
    // One record listing the local paths of the files that failed; none for an empty list.
    void logFailedDownloads(const std::vector<std::string>& localPaths);

    // The record sendLog would store now.
    LogData makeRecord(const std::string& category, const std::string& message, int code) const;
    bool uploading() const { return _uploading; }

private:
    bool online() const;
    void uploadNext();
    void endUpload();

    ILogStore& _store;
    Context _context;
    Switches _switches;
    bool _uploading = false;
    std::vector<Callback> _uploadCallbacks;
    // Callbacks that outlive the recorder find it gone.
    LifeToken _life;
};

} // namespace qv
