#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/sqlite/SQLiteStatement.h"
#include "platform/codec/JsonFwd.h"
#include "platform/core/LifeToken.h"
#include "platform/events/EventDispatcher.h"
#include "platform/sqlite/SqlError.h"
#include "platform/sqlite/SqlResult.h"
#include "platform/sqlite/SqlSchema.h"
#include "platform/sqlite/SqliteConnection.h"
#include "utils/LaterTimers.h"

namespace qv::platform {
class RunLoop;
class Storage;
} // namespace qv::platform

namespace qv {

class SQLiteTable;

// One database file behind its own statement queue: one statement in flight,
// a high-priority lane served first, batches that queue one statement at a
// time, and retries while the file is busy or locked. Every outcome arrives
// later as a named event on this object or through the operation's own
// callback, never within the call (an empty batch that starts at once is the
// one exception). Subclasses name the file, create and list their tables.
class Database : public platform::EventDispatcher {
public:
    static constexpr std::string_view EVENT_DATABASE_INITIALIZED = "EVENT_DATABASE_INITIALIZED";
    static constexpr std::string_view EVENT_DATABASE_ERROR_INIT = "EVENT_DATABASE_ERROR_INIT";
    static constexpr std::string_view EVENT_ADD_COLUMN = "EVENT_ADD_COLUMN";
    static constexpr std::string_view EVENT_ADD_COLUMN_FAIL = "EVENT_ADD_COLUMN_FAIL";
    // Outcome names that route an outcome to the operation's callback; never sent.
    static constexpr std::string_view EVENT_CALLBACK = "EVENT_CALLBACK";
    static constexpr std::string_view EVENT_CALLBACK_FAIL = "EVENT_CALLBACK_FAIL";
    static constexpr std::string_view EVENT_WIPE_ALL_TABLES = "EVENT_WIPE_ALL_TABLES";
    static constexpr std::string_view EVENT_WIPE_ALL_TABLES_FAIL = "EVENT_WIPE_ALL_TABLES_FAIL";
    static constexpr std::string_view EVENT_DB_RETRY_LOCK = "EVENT_DB_RETRY_LOCK";
    static constexpr std::string_view EVENT_DB_RETRY_UNLOCK = "EVENT_DB_RETRY_UNLOCK";
    // An EventExtended whose data is {"text": the display text of the statement given up}.
    static constexpr std::string_view EVENT_DB_RETRY_DONE = "EVENT_DB_RETRY_DONE";

    static constexpr int RETRY_MAX = 2;
    static constexpr int DELAYED_RETRY_COUNT = 16;
    static constexpr int64_t RETRY_DELAY = 500;
    static constexpr int RETRY_LOCK_COUNT = 2;
    // Looks at a file found unsound that held nothing at the start.
    static constexpr int MADE_FILE_RETRIES = 3;
    static constexpr std::string_view BATCH_NEXT = "BATCH_NEXT";
    // Pacing of the queue.
    static constexpr int64_t HIGH_PRIORITY_PAUSE = 50;
    static constexpr int PACING_COUNT = 100;
    static constexpr size_t PACING_QUEUE_LENGTH = 10;
    static constexpr int64_t PACING_PAUSE = 10;

    using Callback = std::function<void(bool)>;
    // Changes a statement's result before its outcome is announced.
    using ResultFilter = std::function<void(platform::SqlResult&)>;

    // The file lives in the storage's storage folder; the storage must outlive the database.
    explicit Database(platform::Storage& storage);
    ~Database() override;

    // The model's shutting-down flag: while it answers true no statement
    // starts and outcomes of statements already started are dropped.
    void setAppShuttingDownCheck(std::function<bool()> check) { _appShuttingDown = std::move(check); }

    // Opens the file, creating it when missing, checks it (SQLite's quick
    // check), then creates the tables. A damaged file is put aside (see
    // keepsDamagedFileAside) and made again empty; when that cannot be done
    // the start fails with EVENT_DATABASE_ERROR_INIT as any other open does.
    void init();

    // The storage-folder name the damaged file was kept under at the last
    // init (its owed name until its rows are claimed); empty when it was
    // sound or was removed.
    const std::string& damagedFileKeptAs() const { return _damagedKeptAs; }
    // Whether the last init found the file damaged and made it again.
    bool wasMadeAgain() const { return _madeAgain; }
    // How many rows of the table the last init took from the damaged file
    // into the new one (see tablesKeptFromDamagedFile).
    size_t rowsKeptFromDamagedFile(std::string_view table) const;

    virtual std::string getDBFileName() const { return ""; }
    // Queues the creation batch with EVENT_DATABASE_INITIALIZED / EVENT_DATABASE_ERROR_INIT.
    virtual void createTables() {}
    // The tables that clearDB drops, in order.
    virtual std::vector<std::string> allTables() const { return {}; }

    // Queues a batch that reports to its own callback (true on success).
    void callbackCall(std::vector<SQLiteStatement> statements, Callback callback, std::string batchName = "");

    // Rows of the statement completed last; null when it produced none.
    std::shared_ptr<const Json> getQueryResult() const;
    const platform::SqlResult& getLastQuery() const { return _lastQueryresult; }
    // Results of the most recent batch of the name, one per statement run so
    // far; none for a name that no batch has used. "" is the unnamed batches'.
    std::optional<std::vector<platform::SqlResult>> getBatchQueryResults(const std::string& name = "") const;

    bool hadDBFileBeforeAppStarted() const { return _preExistingDBFile; }

    // Loads the schema outside the queue, then calls back; a load that fails
    // also calls back, with no schema (hasSchema false).
    void getSchema(std::function<void()> callback);
    bool hasSchema() const { return _dbSchema.has_value(); }
    const std::optional<platform::SqlSchema>& schema() const { return _dbSchema; }
    bool hasColumn(std::string_view table, std::string_view column) const;

    // Drops every table of the loaded schema but answers and views.
    void resetDatabaseForUpgrade(Callback callback);
    void addColumn(const std::string& table, const std::string& column, const std::string& type = "TEXT");
    // The same, reporting only to the callback (no event), so that an upgrade
    // hears the outcomes of its own additions alone.
    void addColumn(const std::string& table, const std::string& column, const std::string& type, Callback callback);
    static std::string SQL_ADD_COLUMN(std::string_view table, std::string_view column, std::string_view type);
    // Drops every table of allTables: EVENT_WIPE_ALL_TABLES / EVENT_WIPE_ALL_TABLES_FAIL.
    void clearDB();

    bool resettingDB() const { return _resettingDB; }
    void setResettingDB(bool value) { _resettingDB = value; }

    // Whether this database gave up after its retries and runs nothing more.
    bool hasGivenUp() const { return _givenUp; }

protected:
    // Queues one statement; an empty success name with no callback announces nothing.
    void call(SQLiteStatement statement, std::string_view eventNameSuccess, std::string_view eventNameFail,
        bool highPriority = false, ResultFilter filter = {});
    // The same, reporting to the callback instead of events.
    void call(SQLiteStatement statement, Callback callback, bool highPriority = false);
    // inOneTransaction wraps the batch's statements, and those that others
    // queue meanwhile, in one transaction (committed when the batch ends, also
    // after a failing statement, so the rows before it stay). For batches of
    // many writes whose partial rows are worthless if the program stops midway.
    void callBatch(std::vector<SQLiteStatement> statements, std::string_view eventNameSuccess,
        std::string_view eventNameFail, std::string batchName = "", bool inOneTransaction = false);

    // For an operation that finishes its result later (off the queue) and
    // announces it: what getQueryResult then gives.
    void setLastQueryResult(platform::SqlResult result) { _lastQueryresult = std::move(result); }

    // Hook: a statement completed; result may be changed before its outcome
    // is announced. successName is the statement's success name.
    virtual void eventCallResult(const std::string& successName, platform::SqlResult& result) {}

    std::optional<std::filesystem::path> getDBFile(std::string_view suffix = "") const;
    // Whether a damaged file is kept aside under a dated name (data that
    // exists nowhere else) or removed (state that is rebuilt).
    virtual bool keepsDamagedFileAside() const { return false; }
    // The tables whose rows that still read a damaged file kept aside hands
    // to the new one, in that order: what exists nowhere else (a queue not
    // yet sent), not what the set-up fetches again from the server.
    virtual std::vector<const SQLiteTable*> tablesKeptFromDamagedFile() const { return {}; }
    // The inserts of the rows taken from set-aside copies at this start,
    // once: the tables' creation writes them in its own transaction.
    std::vector<SQLiteStatement> takeKeptRows();
    // Whether the file had nothing in it at the start, or was made again.
    bool newAtThisStart() const { return _madeAgain || !_heldDataBefore || _noTablesAtStart; }

    // A copy set aside stays owed (its name says so) until its rows are in a
    // file that is theirs; then it is only kept.
    std::vector<std::string> owedCopies() const;
    // Renames an owed copy (and its journals) to its kept name; false when it stays owed.
    bool markCopyDone(const std::string& copy);
    // Whether a row of a kept table goes into the new file.
    using RowFilter = std::function<bool(std::string_view table, const std::vector<std::string>& columns,
        const std::vector<platform::SqlValue>& row)>;
    struct KeptRows {
        std::vector<SQLiteStatement> inserts;
        std::map<std::string, size_t, std::less<>> counts;
        bool everyRowKept = true;
    };
    // The inserts, into this file, of the rows that still read of a copy's tablesKeptFromDamagedFile.
    KeptRows readKeptRows(const std::string& copy, const RowFilter& keep) const;
    // The steps of the rescue, for the tests that stop the program at each.
    enum class RescueStep { SetAside, RowsRead, NewFileOpen, RowsWritten, CopyClaimed };
    virtual void rescueStep(RescueStep) {}
    // callbackCall in one transaction (see callBatch).
    void callbackCallInOneTransaction(std::vector<SQLiteStatement> statements, Callback callback);
    void openConnection(std::function<void()> onOpen, std::function<void(const platform::SqlError&)> onError);
    platform::SqliteConnection& connection() { return *_conn; }
    // Fails the statement in flight (its connection was closed under it) and goes on.
    void failStatementInFlight(const std::string& reason);
    platform::Storage& storage() { return _storage; }
    platform::RunLoop& loop() const;
    const std::string& className() const { return _className; }

    bool appShuttingDown() const { return _appShuttingDown && _appShuttingDown(); }
    // Sends a plain event without touching the statement in flight.
    void announce(std::string_view eventName);
    // Runs fn after ms on the loop unless the database is gone by then.
    void later(int64_t ms, std::function<void()> fn);
    // False once the database is gone; for callbacks of other objects that may outlive it.
    LifeToken::Watch lifeWatch() const { return _life.watch(); }

private:
    // What a queued statement is for: its own operation, or a part of the running batch.
    enum class Role { Single, BatchStatement, BatchBegin, BatchCommit };
    struct DBCall {
        SQLiteStatement statement;
        std::string eventNameSuccess;
        std::string eventNameFail;
        Callback callback;
        Role role = Role::Single;
        ResultFilter filter;
    };
    struct BatchDBCall {
        std::vector<SQLiteStatement> batchQueries;
        std::string eventNameSuccess;
        std::string eventNameFail;
        std::string batchName;
        Callback callback;
        bool inOneTransaction = false;
        // Every statement only reads: they may run together, as a batch in its own transaction does.
        bool readsOnly = false;
    };

    void addToQueue(DBCall call, bool highPriority);
    void nextQ();
    // Starts the statement in flight; refusals are restarted once at once, then fail it.
    void execute();
    // How many of the running batch's next statements may go with the one in
    // flight as one run; 0 keeps it alone.
    size_t runLength() const;
    // Starts the statement in flight together with the batch's next extra statements.
    void executeRun(size_t extra);
    void onResult(uint64_t start, const platform::SqlResult& result);
    void onRunOutcome(uint64_t start, const platform::SqliteConnection::RunOutcome& outcome);
    // The statement in flight completed; moreInRun keeps the queue busy with the run's next one.
    void completeStatement(const platform::SqlResult& result, bool moreInRun);
    void onError(uint64_t start, const platform::SqlError& error);
    void failStatement(const platform::SqlError& error);
    // Hands the run's statements not yet reported back to the running batch.
    void returnRunToBatch();
    // Reports the failure of the statement in flight and moves on to the next one.
    void failCurrent(const std::string& reason);
    void rollBackIfInTransaction();
    void deliver(const DBCall& call, bool success);

    void nextBatch();
    void batchNextCommand();
    void eventNextBatchCommand();
    void finishBatch(bool success);
    void queueBatchCommit(bool outcome);

    void openSuccess();
    void openFailure(const platform::SqlError& error);
    void openAndCheck();
    // Runs the quick check on the open file, then creates the tables.
    void checkFile();
    // Notes whether the sound file holds any table yet, then creates the tables.
    void countTablesThenOpen();
    // The file (and its journals) put aside or removed, then opened again empty.
    void replaceDamagedFile(const std::string& what);
    // Moves or removes the file and its journals; false when it stays in place.
    bool putDamagedFileAside();
    // Reads what still reads of the owed copies into the rows for the new file.
    void takeRowsFromOwedCopies();
    void log(const std::string& text) const;

    platform::Storage& _storage;
    std::function<bool()> _appShuttingDown;
    platform::RunLoop* _loop = nullptr;
    std::string _className;
    bool _preExistingDBFile = false;
    bool _resettingDB = false;
    bool _givenUp = false;
    bool _madeAgain = false;
    bool _heldDataBefore = false;
    bool _noTablesAtStart = false;
    int _madeRetries = 0;
    std::string _damagedKeptAs;
    std::vector<SQLiteStatement> _keptRows; // inserts into the new file, not yet written
    std::map<std::string, size_t, std::less<>> _keptCounts;

    std::optional<platform::SqlSchema> _dbSchema;
    platform::SqlResult _lastQueryresult;

    std::deque<DBCall> _dbQueue;
    std::deque<DBCall> _highPriorityQueue;
    std::optional<DBCall> _statement; // in flight
    // Statements of the running batch that follow _statement in its run, in order.
    std::deque<DBCall> _runRest;
    bool _inCall = false;
    bool _inNextQ = false;
    bool _hpqCall = false;
    int _queryCounter = 0;
    int _retries = 0;
    int _delayedRetries = 0;
    uint64_t _starts = 0; // numbers each start, so a stale outcome is recognised

    std::deque<BatchDBCall> _batchCallQueue;
    std::optional<BatchDBCall> _runningBatch;
    std::deque<SQLiteStatement> _batchQueries;
    std::string _currentBatchName;
    std::map<std::string, std::vector<platform::SqlResult>> _namedBatchQueries;
    std::vector<platform::SqlResult> _batchCallResults;
    bool _batchTransactionOpen = false;
    bool _batchOutcome = true; // what the batch reports once its commit is done

    LaterTimers _laters;
    LifeToken _life;
    std::unique_ptr<platform::SqliteConnection> _conn; // last: dropped first, with its callbacks
};

} // namespace qv
