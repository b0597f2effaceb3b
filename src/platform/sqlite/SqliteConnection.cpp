#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"

namespace qv::platform {

namespace {

enum class State { Idle, Opening, Open, Failed, Closed };

struct Done {};
using Payload = std::variant<Done, SqlResult, SqlSchema, SqlError, SqliteConnection::RunOutcome>;

// What the thread reports for one operation.
struct Outcome {
    Payload payload;
    bool inTransaction = false;
};

// Finalizes on every path out of a task.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(Statement&& other) noexcept : _stmt(std::exchange(other._stmt, nullptr)) {}
    Statement& operator=(Statement&& other) noexcept
    {
        if (this != &other) {
            sqlite3_finalize(_stmt);
            _stmt = std::exchange(other._stmt, nullptr);
        }
        return *this;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt** out() { return &_stmt; }
    sqlite3_stmt* get() const { return _stmt; }

private:
    sqlite3_stmt* _stmt = nullptr;
};

// The compiled form of the texts run last, so that a long run of one insert
// text compiles it once. Entries are reset and unbound whenever they are
// not in use; all are finalized before the file is closed or replaced.
class StatementCache {
public:
    static constexpr size_t kSize = 16;

    // An entry out of the cache: the text it was compiled from and the statement.
    using Entry = std::pair<std::string, Statement>;

    // Takes the entry of the text out of the cache; its statement is empty
    // when there is none.
    Entry take(const std::string& sql)
    {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->first == sql) {
                Entry found = std::move(*it);
                _entries.erase(it);
                return found;
            }
        }
        return {};
    }

    // Keeps the entry as the most recently used, dropping the oldest beyond
    // the size. The text goes back with it, so a run of one text copies none.
    void put(Entry entry)
    {
        sqlite3_reset(entry.second.get());
        sqlite3_clear_bindings(entry.second.get());
        _entries.push_front(std::move(entry));
        while (_entries.size() > kSize)
            _entries.pop_back();
    }

    void clear() { _entries.clear(); }

private:
    std::deque<std::pair<std::string, Statement>> _entries; // most recent first
};

// What the connection's thread owns: the open file and its compiled statements.
struct Handle {
    sqlite3* db = nullptr;
    StatementCache cache;

    void close()
    {
        cache.clear(); // a statement left unfinalized would keep the file open
        if (db) {
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }
};

SqlError engineError(sqlite3* db, int rc, const std::string& during)
{
    return SqlError::fromSqlite(rc, db ? sqlite3_errmsg(db) : "", during);
}

SqlError ownError(int id, std::string message, std::string details)
{
    return SqlError{id, std::move(message), std::move(details)};
}

int bindValue(sqlite3_stmt* stmt, int index, const SqlValue& value)
{
    return std::visit(
        [&](const auto& v) -> int {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>)
                return sqlite3_bind_null(stmt, index);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return sqlite3_bind_int64(stmt, index, v);
            else if constexpr (std::is_same_v<T, double>)
                return sqlite3_bind_double(stmt, index, v);
            else if constexpr (std::is_same_v<T, std::string>)
                // The parameters outlive the statement, so no copy is needed.
                return sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
            else if (v.empty())
                // A null data pointer would bind NULL, not an empty blob.
                return sqlite3_bind_zeroblob(stmt, index, 0);
            else
                return sqlite3_bind_blob64(stmt, index, v.data(), v.size(), SQLITE_STATIC);
        },
        value);
}

Json columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return Json(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return Json(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return Json(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
    case SQLITE_BLOB: {
        auto bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
        auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, i));
        return Json::binary(bytes ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>{});
    }
    default:
        return Json(nullptr);
    }
}

SqlValue cellValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_TEXT: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
    }
    case SQLITE_BLOB: {
        auto bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
        auto size = static_cast<size_t>(sqlite3_column_bytes(stmt, i));
        return bytes ? SqlBlob(bytes, bytes + size) : SqlBlob{};
    }
    default:
        return nullptr;
    }
}

std::vector<std::string> columnNames(sqlite3_stmt* stmt)
{
    std::vector<std::string> names;
    for (int i = 0, count = sqlite3_column_count(stmt); i < count; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        names.emplace_back(name ? name : "");
    }
    return names;
}

// Binds, steps and collects one prepared statement.
Payload stepStatement(sqlite3* db, sqlite3_stmt* stmt, const std::vector<SqlValue>& params, SqlRowForm form)
{
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size()))
        return ownError(SqlError::kParameterCount,
            "the statement has " + std::to_string(expected) + " parameters but " + std::to_string(params.size())
                + " values were given",
            "bind");
    for (size_t i = 0; i < params.size(); ++i) {
        int rc = bindValue(stmt, static_cast<int>(i + 1), params[i]);
        if (rc != SQLITE_OK)
            return engineError(db, rc, "bind parameter " + std::to_string(i + 1));
    }

    sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
    std::shared_ptr<Json> rows;
    std::shared_ptr<SqlRows> table;
    std::vector<std::string> names;
    while (true) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            return engineError(db, rc, "step");
        int count = sqlite3_column_count(stmt);
        if (form == SqlRowForm::Table) {
            if (!table) {
                table = std::make_shared<SqlRows>();
                table->columns = columnNames(stmt);
            }
            for (int i = 0; i < count; ++i)
                table->cells.push_back(cellValue(stmt, i));
            continue;
        }
        if (!rows) {
            rows = std::make_shared<Json>(Json::array());
            names = columnNames(stmt);
        }
        Json record = Json::object();
        for (int i = 0; i < count; ++i)
            record[names[i]] = columnValue(stmt, i);
        rows->push_back(std::move(record));
    }

    SqlResult result;
    result.rows = std::move(rows);
    result.table = std::move(table);
    // sqlite3_changes keeps the count of the last write; only a statement that
    // changed something reports it.
    if (sqlite3_total_changes64(db) != changesBefore)
        result.rowsChanged = sqlite3_changes64(db);
    result.lastInsertRowId = sqlite3_last_insert_rowid(db);
    return result;
}

Payload runStatement(Handle& h, const std::string& sql, const std::vector<SqlValue>& params, SqlRowForm form)
{
    sqlite3* db = h.db;
    if (!db)
        return ownError(SqlError::idForSqliteCode(SQLITE_MISUSE), "the connection has no open file", "execute");
    // SQLite stops reading at a NUL; whatever follows would be dropped unseen.
    if (sql.find('\0') != std::string::npos)
        return ownError(SqlError::kNotOneStatement, "the statement text holds a NUL character", "prepare");
    if (sql.size() >= static_cast<size_t>(INT_MAX))
        return SqlError::fromSqlite(SQLITE_TOOBIG, "", "prepare");

    // A cached text has passed the checks below when it was compiled.
    StatementCache::Entry entry = h.cache.take(sql);
    Statement& stmt = entry.second;
    if (!stmt.get()) {
        entry.first = sql;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), stmt.out(), &tail);
        if (rc != SQLITE_OK)
            return engineError(db, rc, "prepare");
        if (!stmt.get())
            return ownError(SqlError::kNotOneStatement, "the text holds no statement", "prepare");

        // Run nothing of a text with a second statement: running only part of it
        // and reporting success would hide the rest from the caller.
        const char* end = sql.data() + sql.size();
        if (tail && tail < end) {
            Statement next;
            int nextRc = sqlite3_prepare_v2(db, tail, static_cast<int>(end - tail), next.out(), nullptr);
            if (nextRc != SQLITE_OK || next.get())
                return ownError(SqlError::kNotOneStatement, "the text holds more than one statement", "prepare");
        }
    }

    Payload outcome = stepStatement(db, stmt.get(), params, form);
    // Reset before the bound values (borrowed from params) go away.
    h.cache.put(std::move(entry));
    return outcome;
}

Payload runSchema(sqlite3* db)
{
    if (!db)
        return ownError(SqlError::idForSqliteCode(SQLITE_MISUSE), "the connection has no open file", "load schema");
    SqlSchema schema;
    Statement tables;
    int rc = sqlite3_prepare_v2(db,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
        tables.out(), nullptr);
    if (rc != SQLITE_OK)
        return engineError(db, rc, "load schema");
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
        auto name = reinterpret_cast<const char*>(sqlite3_column_text(tables.get(), 0));
        schema.tables.push_back(SqlTable{name ? name : "", {}});
    }
    if (rc != SQLITE_DONE)
        return engineError(db, rc, "load schema");

    // One compiled query serves every table: compiling is most of its cost.
    Statement columns;
    rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, columns.out(), nullptr);
    if (rc != SQLITE_OK)
        return engineError(db, rc, "load columns");
    for (auto& table : schema.tables) {
        sqlite3_reset(columns.get());
        sqlite3_bind_text64(columns.get(), 1, table.name.data(), table.name.size(), SQLITE_STATIC, SQLITE_UTF8);
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            table.columns.push_back(SqlColumn{name ? name : ""});
        }
        if (rc != SQLITE_DONE)
            return engineError(db, rc, "load columns");
    }
    return schema;
}

Payload runRollBack(sqlite3* db)
{
    if (!db || sqlite3_get_autocommit(db))
        return Done{};
    char* message = nullptr;
    int rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, &message);
    std::string text = message ? message : "";
    sqlite3_free(message);
    if (rc != SQLITE_OK)
        return SqlError::fromSqlite(rc, text, "roll back");
    return Done{};
}

Payload runOpen(Handle& h, const std::string& path)
{
    h.close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
#ifdef SQLITE_OPEN_EXRESCODE
    flags |= SQLITE_OPEN_EXRESCODE;
#endif
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        SqlError error = engineError(handle, rc, "open " + path);
        sqlite3_close_v2(handle);
        return error;
    }
    sqlite3_extended_result_codes(handle, 1);
    // No busy wait: a locked file fails at once and the caller's retry decides.
    sqlite3_busy_timeout(handle, 0);
    // Setting the journal mode reads the file's header, so a file that is
    // not a database fails here rather than at the first statement.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
        char* message = nullptr;
        rc = sqlite3_exec(handle, pragma, nullptr, nullptr, &message);
        std::string text = message ? message : "";
        sqlite3_free(message);
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(handle);
            return SqlError::fromSqlite(rc, text, "open " + path);
        }
    }
    h.db = handle;
    return Done{};
}

} // namespace

// Touched only on the loop's thread. Posted outcomes hold it, so it outlives
// the connection until the last of them has run.
struct SqliteConnection::LoopSide {
    using Handler = std::function<void(LoopSide&, Outcome&)>;

    State state = State::Idle;
    bool inTransaction = false;
    std::uint64_t nextTicket = 1;
    // Callbacks stay here, on the loop's thread; the worker only sees tickets.
    // An outcome whose ticket is gone (closed, destroyed) is dropped.
    std::map<std::uint64_t, Handler> pending;
};

struct SqliteConnection::Worker {
    // Outcomes go back to the loop in groups: those that become ready while
    // more work waits share one post, up to these limits, so that a long run
    // of queued statements wakes the loop once per group rather than once per
    // statement. The group goes when the queue is empty, so an outcome waits
    // at most the group's time plus the statement that follows it.
    static constexpr size_t kGroupMost = 256;
    static constexpr std::chrono::milliseconds kGroupWait{2};

    explicit Worker(RunLoop& loop) : _loop(&loop), _poster(loop.poster())
    {
        _thread = std::thread([this] { run(); });
    }
    ~Worker() { stopAndJoin(); }

    // Runs what is queued, closes the file and ends the thread.
    void stopAndJoin()
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _cv.notify_one();
        if (_thread.joinable())
            _thread.join();
    }

    // Queues work on the thread and routes its outcome back to handler on the
    // loop. It posts through the loop's poster: a connection may outlive its
    // loop, and an outcome for a loop that is gone is dropped.
    void submit(const std::shared_ptr<LoopSide>& side, LoopSide::Handler handler, std::function<Payload(Handle&)> work)
    {
        std::uint64_t ticket = side->nextTicket++;
        side->pending.emplace(ticket, std::move(handler));
        push([this, side, ticket, work = std::move(work)]() -> Delivery {
            Outcome outcome;
            try {
                outcome.payload = work(_handle);
            } catch (const std::exception& e) {
                outcome.payload = SqlError{SqlError::kUnknown, e.what(), "worker"};
            }
            outcome.inTransaction = _handle.db && !sqlite3_get_autocommit(_handle.db);
            return [side, ticket, outcome = std::move(outcome)]() mutable {
                auto it = side->pending.find(ticket);
                if (it == side->pending.end())
                    return;
                auto run = std::move(it->second);
                side->pending.erase(it);
                side->inTransaction = outcome.inTransaction;
                run(*side, outcome);
            };
        });
    }

private:
    // What runs on the loop for one finished task.
    using Delivery = std::function<void()>;
    using Task = std::function<Delivery()>;

    void push(Task task)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _tasks.push_back(std::move(task));
        }
        _cv.notify_one();
    }

    // Hands the ready outcomes to the loop as one post; each runs guarded on
    // its own, so one that throws does not drop the others.
    void post(std::vector<Delivery>& ready)
    {
        if (ready.empty())
            return;
        _poster->post([loop = _loop, group = std::move(ready)] {
            for (const auto& delivery : group)
                loop->guarded(delivery);
        });
        ready.clear();
    }

    void run()
    {
        std::vector<Delivery> ready;
        auto firstReady = std::chrono::steady_clock::now();
        std::deque<Task> batch;
        while (true) {
            {
                std::unique_lock<std::mutex> lock(_mutex);
                if (_tasks.empty() && !ready.empty()) {
                    lock.unlock();
                    post(ready);
                    lock.lock();
                }
                _cv.wait(lock, [&] { return _stopping || !_tasks.empty(); });
                if (_tasks.empty())
                    break;
                // All that is queued at once: the caller queueing more does
                // not wait for the lock once per statement.
                batch.swap(_tasks);
            }
            for (; !batch.empty(); batch.pop_front()) {
                Delivery delivery = batch.front()();
                auto now = std::chrono::steady_clock::now();
                if (ready.empty())
                    firstReady = now;
                ready.push_back(std::move(delivery));
                if (ready.size() >= kGroupMost || now - firstReady >= kGroupWait)
                    post(ready);
            }
        }
        _handle.close();
        post(ready);
    }

    RunLoop* _loop; // touched only through the posts, which run on it
    std::shared_ptr<LoopPoster> _poster;
    Handle _handle; // this thread's only
    std::mutex _mutex;
    std::condition_variable _cv;
    std::deque<Task> _tasks;
    bool _stopping = false;
    std::thread _thread;
};

SqliteConnection::SqliteConnection()
    : _loop(RunLoop::current())
    , _side(std::make_shared<LoopSide>())
    , _worker(std::make_unique<Worker>(_loop))
{
}

SqliteConnection::~SqliteConnection()
{
    _side->pending.clear();
    _side->state = State::Closed;
    _side->inTransaction = false;
    _worker->stopAndJoin();
}

std::optional<SqlError> SqliteConnection::refusal() const
{
    switch (_side->state) {
    case State::Open:
        return std::nullopt;
    case State::Opening:
        return SqlError{SqlError::kRefusedBusy, "the connection is still opening its file", "refused at start"};
    default:
        return SqlError{SqlError::kRefusedNotOpen, "the connection is not open", "refused at start"};
    }
}

std::optional<SqlError> SqliteConnection::open(const std::filesystem::path& file, DoneCallback onOpen,
    ErrorCallback onError)
{
    if (_side->state == State::Opening || _side->state == State::Open)
        return SqlError{SqlError::kRefusedBusy, "the connection is already open or opening", "refused at start"};
    _side->state = State::Opening;
    _side->inTransaction = false;
    auto handler = [onOpen = std::move(onOpen), onError = std::move(onError)](LoopSide& side, Outcome& outcome) {
        if (auto* error = std::get_if<SqlError>(&outcome.payload)) {
            side.state = State::Failed;
            if (onError)
                onError(*error);
        } else {
            side.state = State::Open;
            if (onOpen)
                onOpen();
        }
    };
    _worker->submit(_side, std::move(handler), [path = file.string()](Handle& h) { return runOpen(h, path); });
    return std::nullopt;
}

std::optional<SqlError> SqliteConnection::execute(std::string sql, std::vector<SqlValue> params,
    ResultCallback onResult, ErrorCallback onError, SqlRowForm form)
{
    if (auto refused = refusal())
        return refused;
    auto handler = [onResult = std::move(onResult), onError = std::move(onError)](LoopSide&, Outcome& outcome) {
        if (auto* result = std::get_if<SqlResult>(&outcome.payload)) {
            if (onResult)
                onResult(*result);
        } else if (auto* error = std::get_if<SqlError>(&outcome.payload)) {
            if (onError)
                onError(*error);
        }
    };
    _worker->submit(_side, std::move(handler),
        [sql = std::move(sql), params = std::move(params), form](Handle& h) {
            return runStatement(h, sql, params, form);
        });
    return std::nullopt;
}

std::optional<SqlError> SqliteConnection::executeRun(std::vector<RunStatement> statements, RunCallback onDone)
{
    if (auto refused = refusal())
        return refused;
    auto handler = [onDone = std::move(onDone)](LoopSide&, Outcome& outcome) {
        if (auto* run = std::get_if<RunOutcome>(&outcome.payload)) {
            if (onDone)
                onDone(*run);
        } else if (auto* error = std::get_if<SqlError>(&outcome.payload)) {
            // The thread itself failed before the first statement.
            if (onDone)
                onDone(RunOutcome{{}, *error});
        }
    };
    _worker->submit(_side, std::move(handler), [statements = std::move(statements)](Handle& h) -> Payload {
        RunOutcome run;
        run.results.reserve(statements.size());
        for (const auto& statement : statements) {
            Payload one = runStatement(h, statement.sql, statement.params, statement.form);
            if (auto* error = std::get_if<SqlError>(&one)) {
                run.error = std::move(*error);
                break;
            }
            run.results.push_back(std::move(std::get<SqlResult>(one)));
        }
        return run;
    });
    return std::nullopt;
}

std::optional<SqlError> SqliteConnection::rollBack(DoneCallback onDone, ErrorCallback onError)
{
    if (auto refused = refusal())
        return refused;
    auto handler = [onDone = std::move(onDone), onError = std::move(onError)](LoopSide&, Outcome& outcome) {
        if (auto* error = std::get_if<SqlError>(&outcome.payload)) {
            if (onError)
                onError(*error);
        } else if (onDone) {
            onDone();
        }
    };
    _worker->submit(_side, std::move(handler), [](Handle& h) { return runRollBack(h.db); });
    return std::nullopt;
}

std::optional<SqlError> SqliteConnection::loadSchema(SchemaCallback onLoaded, ErrorCallback onError)
{
    if (auto refused = refusal())
        return refused;
    auto handler = [onLoaded = std::move(onLoaded), onError = std::move(onError)](LoopSide&, Outcome& outcome) {
        if (auto* schema = std::get_if<SqlSchema>(&outcome.payload)) {
            if (onLoaded)
                onLoaded(*schema);
        } else if (auto* error = std::get_if<SqlError>(&outcome.payload)) {
            if (onError)
                onError(*error);
        }
    };
    _worker->submit(_side, std::move(handler), [](Handle& h) { return runSchema(h.db); });
    return std::nullopt;
}

void SqliteConnection::close(DoneCallback onClosed)
{
    // Callbacks are dropped here, on the loop's thread, so none runs later.
    _side->pending.clear();
    _side->state = State::Closed;
    _side->inTransaction = false;
    auto handler = [onClosed = std::move(onClosed)](LoopSide&, Outcome&) {
        if (onClosed)
            onClosed();
    };
    _worker->submit(_side, std::move(handler),
        [](Handle& h) -> Payload {
            h.close();
            return Done{};
        });
}

bool SqliteConnection::isOpen() const { return _side->state == State::Open; }

bool SqliteConnection::inTransaction() const { return _side->inTransaction; }

} // namespace qv::platform
