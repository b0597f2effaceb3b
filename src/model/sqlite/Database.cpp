/*
 * Runs SQL over one connection from a normal and a high-priority queue, and reports outcomes
 * through events or callbacks. Opening comes first: init checks the file, has a damaged one
 * replaced once, gathers rows still owed from kept copies and only then lets the tables be
 * created. After that nextQ picks a statement, execute or executeRun starts it, and
 * completeStatement or failCurrent reports it and moves the queue on. Batches feed the normal
 * queue one statement after another and run one batch at a time. Callbacks may destroy the object,
 * so code after them checks a life watch before touching members.
 */
#include "model/sqlite/Database.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <system_error>
#include <typeinfo>

#include "constants/Config.h"
#include "events/EventExtended.h"
#include "model/sqlite/SQLiteClause.h"
#include "model/sqlite/SQLiteTable.h"
#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/DeviceInfo.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/storage/DamagedDatabaseRows.h"
#include "platform/storage/Storage.h"
#include "testing/Debug.h"
#include "utils/QVString.h"
#include "utils/TimeStamp.h"

namespace qv {

using platform::SqlError;
using platform::SqlResult;

namespace {

// These errors arrive after a start and get a timed retry in failStatement. The refusals below
// come back from the start itself and are retried at once in execute.
bool isRetried(int id) { return id >= SqlError::kRetriedFirst && id <= SqlError::kRetriedLast; }

bool isImmediateRefusal(int id) { return id == SqlError::kRefusedBusy || id == SqlError::kRefusedNotOpen; }

// Whether every statement is a plain SELECT, which changes nothing.
bool readsOnly(const std::vector<SQLiteStatement>& statements)
{
    for (const auto& statement : statements) {
        const std::string& sql = statement.sql();
        size_t start = sql.find_first_not_of(" \t\r\n");
        // Seven characters are the least that can pass: the six of SELECT and one that ends the
        // word, so "selected" is turned away. A query that opens with WITH or a comment counts as
        // a writer too, which costs it only the joined runs of runLength.
        if (start == std::string::npos || sql.size() - start < 7)
            return false;
        for (size_t i = 0; i < 6; ++i)
            if (std::toupper(static_cast<unsigned char>(sql[start + i])) != "SELECT"[i])
                return false;
        unsigned char next = static_cast<unsigned char>(sql[start + 6]);
        if (std::isalnum(next) || next == '_')
            return false;
    }
    return !statements.empty();
}

// A table or column name as SQL: plain names as they are, others quoted.
std::string identifier(std::string_view name)
{
    // An empty name or one that starts with a digit is quoted, so 2nd becomes "2nd". A quote
    // inside a name is doubled: a"b becomes "a""b".
    bool plain = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
    for (char c : name) {
        bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        plain = plain && word;
    }
    if (plain)
        return std::string(name);
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

// What the engine says of a file whose bytes are not a sound database.
bool meansDamaged(const SqlError& error) { return error.id == 3011 || error.id == 3026; }

// The files SQLite keeps beside a database while it is open or was cut short.
constexpr std::string_view JOURNALS[] = {"-wal", "-shm", "-journal"};

// "qv_PC.db" kept at that local time: "qv_PC-damaged-20261228-161502.db";
// while its rows are owed to a file of theirs, "qv_PC-damaged-20261228-161502-owed.db".
// It still ends in ".db", so the removal of local files spares it.
constexpr std::string_view OWED = "-owed";

std::pair<std::string, std::string> stemAndExtension(const std::string& name)
{
    // Splits at the last dot: "a.b.db" gives "a.b" and ".db". A name whose only dot comes first,
    // such as ".db", is all stem.
    if (size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        return {name.substr(0, dot), name.substr(dot)};
    return {name, ""};
}

std::string damagedName(const std::string& name, double ms, int attempt)
{
    // The time comes in milliseconds since the epoch, while localtime_r wants seconds. From the
    // second attempt on a number goes before the owed mark, as in
    // "qv_PC-damaged-20261228-161502-2-owed.db".
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    localtime_r(&secs, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    auto [stem, extension] = stemAndExtension(name);
    std::string kept = stem + "-damaged-" + stamp;
    if (attempt > 1)
        kept += "-" + std::to_string(attempt);
    return kept + std::string(OWED) + extension;
}

// The kept name of an owed copy of the file name; "" when it is none.
std::string doneName(const std::string& name, const std::string& copy)
{
    // Something must stand between head and tail, hence the length test. Journals of a copy, such
    // as "...-owed.db-wal", do not end in the tail and so are not taken for copies themselves.
    auto [stem, extension] = stemAndExtension(name);
    const std::string head = stem + "-damaged-";
    const std::string tail = std::string(OWED) + extension;
    if (copy.size() <= head.size() + tail.size() || copy.rfind(head, 0) != 0
        || copy.compare(copy.size() - tail.size(), tail.size(), tail) != 0)
        return "";
    return copy.substr(0, copy.size() - tail.size()) + extension;
}

} // namespace

// The object may be built where no run loop exists yet. The pointer then stays null until init
// fills it, and loop() asks for the current one meanwhile.
Database::Database(platform::Storage& storage) : _storage(storage), _loop(platform::RunLoop::currentOrNull()) {}

Database::~Database()
{
    // The token ends before the connection goes, so code that watches it already sees the object
    // as gone while the connection is torn down.
    _life.end();
    _conn.reset();
}

platform::RunLoop& Database::loop() const { return _loop ? *_loop : platform::RunLoop::current(); }

void Database::log(const std::string& text) const { Debug::msg(text); }

void Database::later(int64_t ms, std::function<void()> fn)
{
    // The work is handed over together with _life. Many lambdas passed here capture this and make
    // no check of their own.
    _laters.later(_life, ms, std::move(fn));
}

void Database::announce(std::string_view eventName) { dispatch(std::string(eventName)); }

// ---- Opening

std::optional<std::filesystem::path> Database::getDBFile(std::string_view suffix) const
{
    return _storage.resolve(platform::Storage::Folder::Storage, getDBFileName() + std::string(suffix));
}

void Database::init()
{
    if (!_loop)
        _loop = &platform::RunLoop::current();
    std::string name = getDBFileName();
    // Read before openConnection, which creates a missing file; later the file would exist in
    // either case. An empty file counts as existing here, but not as holding data below.
    _preExistingDBFile = !name.empty() && _storage.exists(platform::Storage::Folder::Storage, name);
    // The dynamic type is known only once construction is over, so the name is taken here; in the
    // constructor it would be that of the base class.
    _className = platform::qualifiedClassName(typeid(*this));
    log(_className + " class initialized");
    // Only a file that held something before this start can be a damaged one.
    _heldDataBefore = !name.empty() && _storage.size(platform::Storage::Folder::Storage, name).value_or(0) > 0;
    _madeRetries = 0;

    // Calls still waiting from an earlier start are dropped without a report to their callers, and
    // named batch results go with them.
    _dbQueue.clear();
    _highPriorityQueue.clear();
    _batchCallQueue.clear();
    _namedBatchQueries.clear();
    _madeAgain = false;
    _noTablesAtStart = false;
    _damagedKeptAs.clear();
    _keptRows.clear();
    _keptCounts.clear();
    _conn = std::make_unique<platform::SqliteConnection>();
    openAndCheck();
}

void Database::openAndCheck()
{
    // Damage can show here as an open error or later in checkFile as a finding. Both lead to
    // replaceDamagedFile, while other errors end the start.
    openConnection([this] { checkFile(); }, [this](const SqlError& e) {
        if (meansDamaged(e))
            replaceDamagedFile(e.message);
        else
            openFailure(e);
    });
}

void Database::openConnection(std::function<void()> onOpen, std::function<void(const SqlError&)> onError)
{
    auto file = getDBFile();
    std::optional<SqlError> refused;
    if (!file) {
        refused = SqlError{3014, "no database file name in the storage folder", "open"};
    } else {
        // The open below has no O_TRUNC, so an existing file keeps its bytes, and the mode 0600
        // applies only when the file is created by it.
        log("dbfile at: " + file->string());
        // Made here, private, rather than by SQLite with the process's mode:
        // its journals take the file's mode.
        if (int fd = ::open(file->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0)
            ::close(fd);
        // onError is copied rather than moved, because a refusal returned here still needs it
        // below.
        refused = _conn->open(*file, std::move(onOpen), onError);
    }
    // Reported from the loop, so for a refusal the error handler does not run before this method
    // has returned to its caller.
    if (refused)
        later(0, [onError, error = *refused] {
            if (onError)
                onError(error);
        });
}

void Database::openSuccess()
{
    // Reached only after the file passed the check and its tables were counted.
    log(_className + " opened");
    // A copy whose rows never reached a file (the program stopped before
    // they were written) is read again while the file has nothing of its own.
    if (keepsDamagedFileAside() && newAtThisStart()) {
        // SetAside and NewFileOpen are reported only when this start replaced the file. A copy
        // left owed by an earlier start brings RowsRead alone.
        if (_madeAgain)
            rescueStep(RescueStep::NewFileOpen);
        // Only gathers the rows in memory as inserts. takeKeptRows hands them out, and the copy
        // stays owed until markCopyDone renames it.
        takeRowsFromOwedCopies();
        rescueStep(RescueStep::RowsRead);
    }
    // Comes after the gathering, so the kept rows are ready to be taken from the moment the tables
    // are made.
    createTables();
}

void Database::openFailure(const SqlError& error)
{
    log(_className + " open fail:" + error.message + " | " + error.details);
    announce(EVENT_DATABASE_ERROR_INIT);
}

void Database::checkFile()
{
    // A cut file or a zeroed page opens without a word; only reading every
    // page shows it, before anything is written over it.
    LifeToken::Watch alive = _life.watch();
    auto refused = _conn->execute("PRAGMA quick_check", {},
        [this, alive](const SqlResult& result) {
            if (alive.expired())
                return;
            const Json* rows = result.rows.get();
            // A sound file gives exactly one row with one column that says "ok". Anything else
            // counts as damage, including no rows at all.
            bool sound = rows && rows->is_array() && rows->size() == 1 && (*rows)[0].is_object()
                && (*rows)[0].size() == 1 && (*rows)[0].begin()->is_string()
                && (*rows)[0].begin()->get<std::string>() == "ok";
            if (sound) {
                countTablesThenOpen();
                return;
            }
            // Only the first finding is kept for the log; it stays empty when the check gave no
            // row.
            std::string first;
            if (rows && rows->is_array() && !rows->empty() && (*rows)[0].is_object() && !(*rows)[0].empty())
                first = (*rows)[0].begin()->dump();
            replaceDamagedFile("the quick check found " + first);
        },
        [this, alive](const SqlError& e) {
            if (alive.expired())
                return;
            if (meansDamaged(e))
                replaceDamagedFile(e.message);
            else
                openFailure(e);
        });
    // A check that could not start says nothing about the bytes, so the file is left where it is
    // and only the start fails.
    if (refused)
        later(0, [this, error = *refused] { openFailure(error); });
}

void Database::countTablesThenOpen()
{
    // A file with no tables (one a stopped start made) is as new as a missing one.
    LifeToken::Watch alive = _life.watch();
    // Shared by the three outcomes of the count. A count that fails or is refused passes false:
    // the start goes on, but a file that may hold tables is not marked as having none.
    auto open = [this, alive](bool empty) {
        if (alive.expired())
            return;
        _noTablesAtStart = empty;
        openSuccess();
    };
    auto refused = _conn->execute("SELECT count(*) AS n FROM sqlite_master", {},
        [open](const SqlResult& result) {
            const Json* rows = result.rows.get();
            bool empty = rows && rows->is_array() && rows->size() == 1 && (*rows)[0].is_object()
                && (*rows)[0].contains("n") && (*rows)[0]["n"].is_number() && (*rows)[0]["n"].get<int64_t>() == 0;
            open(empty);
        },
        [open](const SqlError&) { open(false); });
    if (refused)
        later(0, [open] { open(false); });
}

void Database::replaceDamagedFile(const std::string& what)
{
    log(_className + " file is damaged: " + what);
    // One replacement per start: without this test a disk that damages whatever is written would
    // have the file replaced over and over.
    if (_madeAgain) {
        // The new file is damaged too: nothing more to try here.
        openFailure(SqlError{3011, "the file made again is damaged as well", "check"});
        return;
    }
    if (!_heldDataBefore) {
        // Empty or missing at the start: a file being made (by another
        // program) holds nothing of ours to put aside. Looked at again a
        // little later; then the start fails.
        LifeToken::Watch alive = _life.watch();
        // The counter rises before the test, so a limit of 3 would allow three further looks and
        // let the fourth finding end the start.
        if (++_madeRetries > MADE_FILE_RETRIES) {
            openFailure(SqlError{3011, "a file being made did not become sound: " + what, "check"});
            return;
        }
        // Closed first, so that the next look opens the file anew.
        _conn->close([this, alive] {
            if (!alive.expired())
                later(RETRY_DELAY, [this] { openAndCheck(); });
        });
        return;
    }
    // Set before the new file is opened, because checkFile comes back to this method if that one
    // is damaged as well.
    _madeAgain = true;
    LifeToken::Watch alive = _life.watch();
    // The file is moved only once the connection has let go of it; SQLite would otherwise go on
    // using the moved file and its journals.
    _conn->close([this, alive] {
        if (alive.expired())
            return;
        if (!putDamagedFileAside()) {
            openFailure(SqlError{3014, "the damaged file could not be put aside", "check"});
            return;
        }
        rescueStep(RescueStep::SetAside);
        // An open error on the new file goes straight to openFailure, without the damage test of
        // openAndCheck.
        openConnection([this] { checkFile(); }, [this](const SqlError& e) { openFailure(e); });
    });
}

bool Database::putDamagedFileAside()
{
    using Folder = platform::Storage::Folder;
    const std::string name = getDBFileName();
    if (!keepsDamagedFileAside()) {
        // State that the content check builds again: removed with its journals.
        bool removed = true;
        // The empty suffix stands for the database itself. Removing a file that is not there sets
        // no error, so absent journals do not make the result false.
        for (std::string_view suffix : {std::string_view(), JOURNALS[0], JOURNALS[1], JOURNALS[2]}) {
            auto path = getDBFile(suffix);
            std::error_code ec;
            if (path)
                std::filesystem::remove(*path, ec);
            if (!path || ec) {
                log(_className + " could not remove " + name + std::string(suffix) + ": " + ec.message());
                removed = false;
            }
        }
        return removed;
    }
    std::string kept;
    // kept starts empty, so a name is made at least once, and the loop goes on until the name is
    // free. Two copies within one second differ by the attempt number.
    for (int attempt = 1; kept.empty() || _storage.exists(Folder::Storage, kept); ++attempt)
        kept = damagedName(name, TimeStamp::now(), attempt);
    // The database moves before its journals. If this move fails, the journals still lie beside it
    // and nothing has changed on disk.
    platform::FileResult moved = _storage.move(Folder::Storage, name, Folder::Storage, kept);
    if (!moved.ok) {
        log(_className + " could not keep the damaged file as " + kept + ": " + moved.message);
        return false;
    }
    // Journals go with it: left behind, SQLite would play them into the new file.
    for (std::string_view suffix : JOURNALS) {
        std::string journal = name + std::string(suffix);
        if (_storage.exists(Folder::Storage, journal)) {
            auto result = _storage.move(Folder::Storage, journal, Folder::Storage, kept + std::string(suffix));
            if (!result.ok)
                log(_className + " could not move " + journal + ": " + result.message);
        }
    }
    // Remembered under the owed name; markCopyDone puts the final name here once the rows are
    // stored.
    _damagedKeptAs = kept;
    log(_className + " damaged file kept as " + kept);
    return true;
}

std::vector<std::string> Database::owedCopies() const
{
    std::vector<std::string> copies;
    const std::string name = getDBFileName();
    auto folder = _storage.resolve(platform::Storage::Folder::Storage, ".");
    std::error_code ec;
    if (name.empty() || !folder)
        return copies;
    // Uses the error-code forms, so a folder that cannot be read gives a short or empty list
    // instead of an exception.
    for (std::filesystem::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (!doneName(name, entry).empty())
            copies.push_back(entry);
    }
    // A directory is listed in no set order. Sorting by name puts copies with an earlier stamp
    // first, so their inserts come first as well, and OR IGNORE favours the row that is inserted
    // first when keys clash.
    std::sort(copies.begin(), copies.end());
    return copies;
}

bool Database::markCopyDone(const std::string& copy)
{
    using Folder = platform::Storage::Folder;
    // Also the guard against other files: a name that is no owed copy of this database gives ""
    // and is refused.
    const std::string done = doneName(getDBFileName(), copy);
    if (done.empty())
        return false;
    // The journals first: a copy without its log would read less, were it read again.
    for (std::string_view suffix : JOURNALS)
        if (_storage.exists(Folder::Storage, copy + std::string(suffix)))
            _storage.move(Folder::Storage, copy + std::string(suffix), Folder::Storage, done + std::string(suffix));
    // This rename is the mark itself. Until it succeeds owedCopies still lists the copy, and a
    // later start can read its rows again.
    platform::FileResult moved = _storage.move(Folder::Storage, copy, Folder::Storage, done);
    if (!moved.ok) {
        log(_className + " could not rename " + copy + ": " + moved.message);
        return false;
    }
    // Keeps the remembered name valid for a copy set aside during this start.
    if (_damagedKeptAs == copy)
        _damagedKeptAs = done;
    log(_className + " rows of " + copy + " are in the file: kept as " + done);
    return true;
}

Database::KeptRows Database::readKeptRows(const std::string& copy, const RowFilter& keep) const
{
    KeptRows out;
    auto tables = tablesKeptFromDamagedFile();
    auto file = _storage.resolve(platform::Storage::Folder::Storage, copy);
    // With no tables to keep, or no path for the copy, the result holds no inserts and no counts.
    if (tables.empty() || !file)
        return out;
    std::vector<std::string> names;
    for (const auto* table : tables)
        names.push_back(table->tableName());
    for (const auto& read : platform::DamagedDatabaseRows::read(*file, names)) {
        // The lookup needs the reader to give back only names it was asked for.
        const auto* table = *std::find_if(tables.begin(), tables.end(),
            [&](const SQLiteTable* t) { return t->tableName() == read.name; });
        // The columns both files know: an older file may lack some.
        std::vector<size_t> at;
        // Grows in step with at, which holds positions in the row as read. If the copy has id, old
        // and name and the table knows only id and name, at becomes 0, 2 and this becomes "id,
        // name".
        std::string columns;
        for (size_t i = 0; i < read.columns.size(); ++i)
            for (const auto& column : table->columns())
                if (column.columnName() == read.columns[i]) {
                    columns += std::string(at.empty() ? "" : ", ") + identifier(read.columns[i]);
                    at.push_back(i);
                }
        // No column in common means there is nothing to insert from this table.
        if (at.empty())
            continue;
        size_t taken = 0;
        for (const auto& row : read.rows) {
            // The filter sees the whole row, including columns that the insert leaves out. One
            // rejected row is enough to clear everyRowKept, which tells the caller that the copy
            // still holds something the inserts lack.
            if (keep && !keep(read.name, read.columns, row)) {
                out.everyRowKept = false;
                continue;
            }
            // OR IGNORE: a row read again after a stop is there once.
            SQLiteClause insert("INSERT OR IGNORE INTO " + identifier(read.name) + " (" + columns + ") VALUES (");
            for (size_t n = 0; n < at.size(); ++n) {
                if (n)
                    insert.append(", ");
                insert.appendParam(row[at[n]], "?");
            }
            insert.append(")");
            out.inserts.emplace_back(insert);
            ++taken;
        }
        // Counts the inserts prepared, not the rows stored in the end, since OR IGNORE may skip
        // some of them.
        out.counts[read.name] += taken;
        log(_className + " kept " + std::to_string(taken) + " rows of " + read.name + " from " + copy);
    }
    return out;
}

void Database::takeRowsFromOwedCopies()
{
    for (const auto& copy : owedCopies()) {
        // The empty filter takes the rows without a choice. Counts add up over the copies: 3 rows
        // from one and 2 from another give 5 for that table.
        KeptRows kept = readKeptRows(copy, {});
        for (auto& insert : kept.inserts)
            _keptRows.push_back(std::move(insert));
        for (const auto& [table, count] : kept.counts)
            _keptCounts[table] += count;
    }
}

std::vector<SQLiteStatement> Database::takeKeptRows()
{
    // Hands the rows over once; a second call gives an empty list. The counts stay, so
    // rowsKeptFromDamagedFile still answers afterwards.
    auto rows = std::move(_keptRows);
    _keptRows.clear();
    return rows;
}

size_t Database::rowsKeptFromDamagedFile(std::string_view table) const
{
    auto it = _keptCounts.find(table);
    return it == _keptCounts.end() ? 0 : it->second;
}

// ---- Queue

void Database::call(SQLiteStatement statement, std::string_view eventNameSuccess, std::string_view eventNameFail,
    bool highPriority, ResultFilter filter)
{
    addToQueue(DBCall{std::move(statement), std::string(eventNameSuccess), std::string(eventNameFail), {},
                   Role::Single, std::move(filter)},
        highPriority);
}

void Database::call(SQLiteStatement statement, Callback callback, bool highPriority)
{
    // The two event names are only markers here: eventCallResult receives the success one, but
    // deliver runs the callback and dispatches neither.
    addToQueue(DBCall{std::move(statement), std::string(EVENT_CALLBACK), std::string(EVENT_CALLBACK_FAIL),
                   std::move(callback), Role::Single, {}},
        highPriority);
}

void Database::addToQueue(DBCall call, bool highPriority)
{
    if (Config::TRACE_DB_CALLS)
        log("DB call: " + call.statement.text());
    (highPriority ? _highPriorityQueue : _dbQueue).push_back(std::move(call));
    // Starts the statement at once when the queue is idle. A start that is refused for good can
    // therefore report its failure before the call that queued it has returned.
    nextQ();
}

void Database::nextQ()
{
    // Iterative: a statement that fails at its start moves straight on to the
    // next one here instead of recursing once per failed statement.
    if (_inNextQ)
        return;
    _inNextQ = true;
    LifeToken::Watch alive = _life.watch();
    // A start that succeeds leaves _inCall set and ends the loop. One that fails has it cleared by
    // failCurrent, whose own nextQ call returns at the guard above, and this loop takes the next
    // statement.
    while (!alive.expired() && !_inCall && !_givenUp && !appShuttingDown()) {
        _retries = 0;
        if (_highPriorityQueue.empty() && _dbQueue.empty())
            break;
        _inCall = true;
        // Remembered for completeStatement, which pauses after a high-priority call. The normal
        // queue gets a turn only when the other one is empty.
        _hpqCall = !_highPriorityQueue.empty();
        auto& queue = _hpqCall ? _highPriorityQueue : _dbQueue;
        _statement = std::move(queue.front());
        queue.pop_front();
        if (size_t extra = _hpqCall ? 0 : runLength())
            executeRun(extra);
        else
            execute();
    }
    // A handler run inside the loop may have destroyed the object, in which case no member may be
    // written.
    if (!alive.expired())
        _inNextQ = false;
}

void Database::execute()
{
    if (!_statement || appShuttingDown())
        return;
    while (true) {
        // A new number for this start. Answers that carry an older one are dropped, so a statement
        // failed meanwhile cannot complete the one that came after it.
        uint64_t start = ++_starts;
        std::optional<SqlError> refused;
        if (!_conn) {
            refused = SqlError{SqlError::kRefusedNotOpen, "the database was not initialised", "refused at start"};
        } else {
            refused = _conn->execute(
                _statement->statement.sql(), _statement->statement.params(),
                [this, start](const SqlResult& r) { onResult(start, r); },
                [this, start](const SqlError& e) { onError(start, e); }, _statement->statement.rowForm());
        }
        if (!refused)
            return;
        // Refusals of this kind are tried again at once, without a pause. The count rises before
        // the test, so a limit of 3 means three starts in total.
        if (isImmediateRefusal(refused->id)) {
            ++_retries;
            if (_retries >= RETRY_MAX) {
                _retries = 0;
                failCurrent("DB CALL FAIL:" + refused->message);
                return;
            }
            log("DB Locked: retry db call[" + std::to_string(_retries) + "]");
            continue;
        }
        // Other refusals would only come back the same, so the statement fails now and the queue
        // goes on.
        rollBackIfInTransaction();
        failCurrent("DB CALL FAIL:" + refused->message + " " + refused->details);
        return;
    }
}

size_t Database::runLength() const
{
    // Only a batch in its own transaction or one that only reads, and only
    // while nothing else waits: whatever others queue meanwhile starts after
    // the run. The run ends where
    // the pacing check falls, so the pauses stay where they were.
    bool runs = _runningBatch
        && ((_runningBatch->inOneTransaction && _batchTransactionOpen) || _runningBatch->readsOnly);
    // The current statement has already left _dbQueue, so an empty queue means nobody else is
    // waiting. BEGIN and COMMIT have roles of their own and do not start a run.
    if (!runs || !_statement
        || _statement->role != Role::BatchStatement || _batchQueries.empty() || !_dbQueue.empty()
        || !_highPriorityQueue.empty() || !_conn)
        return 0;
    // The current statement takes one place. With a pacing count of 50 and 10 done, room is 39,
    // and the run of 40 brings the counter to exactly 50.
    int room = PACING_COUNT - 1 - _queryCounter;
    if (room <= 0)
        return 0;
    return std::min(_batchQueries.size(), static_cast<size_t>(room));
}

void Database::executeRun(size_t extra)
{
    std::vector<platform::SqliteConnection::RunStatement> statements;
    statements.reserve(extra + 1);
    const SQLiteStatement& first = _statement->statement;
    statements.push_back({first.sql(), first.params(), first.rowForm()});
    for (size_t i = 0; i < extra; ++i) {
        SQLiteStatement next = std::move(_batchQueries.front());
        _batchQueries.pop_front();
        if (Config::TRACE_DB_CALLS)
            log("DB call: " + next.text());
        // next is read before the push below moves it away. _runRest keeps the calls in the order
        // in which their results are reported.
        statements.push_back({next.sql(), next.params(), next.rowForm()});
        _runRest.push_back(DBCall{std::move(next), std::string(BATCH_NEXT), _runningBatch->eventNameFail, {},
            Role::BatchStatement, {}});
    }
    uint64_t start = ++_starts;
    auto refused = _conn->executeRun(std::move(statements),
        [this, start](const platform::SqliteConnection::RunOutcome& o) { onRunOutcome(start, o); });
    if (!refused)
        return;
    // The single start has the refusal rules.
    returnRunToBatch();
    // Starts the first statement alone under a new start number; the rest is back in the batch by
    // then.
    execute();
}

void Database::returnRunToBatch()
{
    // Takes from the back and puts at the front, which keeps the order: with b, c in the run and d
    // still in the batch, the batch becomes b, c, d.
    while (!_runRest.empty()) {
        _batchQueries.push_front(std::move(_runRest.back().statement));
        _runRest.pop_back();
    }
}

void Database::onRunOutcome(uint64_t start, const platform::SqliteConnection::RunOutcome& outcome)
{
    if (start != _starts || !_statement || appShuttingDown())
        return;
    LifeToken::Watch alive = _life.watch();
    // Each statement is reported as if it had run alone.
    for (const auto& result : outcome.results) {
        // Tells completeStatement to keep the queue busy while further statements of this run
        // still have results to report.
        bool more = !_runRest.empty();
        completeStatement(result, more);
        if (alive.expired() || !more)
            return;
        if (appShuttingDown() || _runRest.empty())
            return;
        // The following statement becomes the current one, so its result, or the error after the
        // loop, is reported against the right call.
        _statement = std::move(_runRest.front());
        _runRest.pop_front();
    }
    // A statement failed: what followed it in the run did not run, so the
    // batch gets it back; a busy one is then retried alone.
    returnRunToBatch();
    // The loop has left the failed statement current. In a run of four with two results the third
    // failed, and the fourth has just gone back to the batch.
    if (outcome.error)
        failStatement(*outcome.error);
}

void Database::onResult(uint64_t start, const SqlResult& result)
{
    // Drops an answer to an earlier start, and one for a statement that failStatementInFlight has
    // already failed.
    if (start != _starts || !_statement || appShuttingDown())
        return;
    completeStatement(result, false);
}

void Database::completeStatement(const SqlResult& result, bool moreInRun)
{
    ++_queryCounter;
    // The filter works on a copy, and both the result hook and the stored last result get what it
    // leaves.
    SqlResult kept = result;
    if (_statement->filter)
        _statement->filter(kept);
    eventCallResult(_statement->eventNameSuccess, kept);
    // Stored before deliver, because success handlers read it through getQueryResult and the batch
    // code appends it to its results.
    _lastQueryresult = std::move(kept);

    // Taken out before the handlers run. _inCall is still set, so whatever they queue waits until
    // this statement has been fully reported.
    DBCall done = std::move(*_statement);
    _statement.reset();
    LifeToken::Watch alive = _life.watch();
    deliver(done, true);
    if (alive.expired())
        return;
    // The first success after delayed retries ends the streak. The unlock event goes out even if
    // the streak was too short for the lock event.
    if (_delayedRetries > 0) {
        _delayedRetries = 0;
        announce(EVENT_DB_RETRY_UNLOCK);
        if (alive.expired())
            return;
    }
    if (moreInRun)
        return;
    // Only now may another statement start; inside a run this is put off until its last one.
    _inCall = false;

    // The pauses do not close the queue: _inCall is clear, so a call added during one starts at
    // once.
    if (_hpqCall) {
        later(HIGH_PRIORITY_PAUSE, [this] { nextQ(); });
    } else if (_queryCounter >= PACING_COUNT) {
        _queryCounter = 0;
        // A long queue pauses each time the pacing count is reached, which gives the loop time for
        // other work; a short one goes straight on.
        if (_dbQueue.size() > PACING_QUEUE_LENGTH)
            later(PACING_PAUSE, [this] { nextQ(); });
        else
            nextQ();
    } else {
        nextQ();
    }
}

void Database::onError(uint64_t start, const SqlError& error)
{
    if (start != _starts || !_statement || appShuttingDown())
        return;
    failStatement(error);
}

void Database::failStatement(const SqlError& error)
{
    // Kept so that the delayed retry can tell whether its statement is still the one in flight.
    uint64_t start = _starts;
    const std::string& text = _statement->statement.text();
    if (isRetried(error.id)) {
        ++_delayedRetries;
        // With a limit of 10, nine errors in a row are each followed by a retry and the tenth
        // gives up. The count goes back to zero as soon as a statement succeeds or fails for good.
        if (_delayedRetries >= DELAYED_RETRY_COUNT) {
            _delayedRetries = 0;
            _givenUp = true; // the statement stays in flight: nothing more starts
            log("DB CALL FAILED:" + error.message + " " + error.details + " " + QVString::unescape(text));
            auto data = std::make_shared<Json>(Json{{"text", text}});
            EventExtended done(std::string(EVENT_DB_RETRY_DONE), false, false, data);
            dispatchEvent(done);
            return;
        }
        log("DB Locked: delayed retry db call[" + std::to_string(_delayedRetries) + "]");
        // Tested for equality, so the event goes out once in a streak and not again with each
        // further retry.
        if (_delayedRetries == RETRY_LOCK_COUNT)
            announce(EVENT_DB_RETRY_LOCK);
        // Only for this statement: if it was failed meanwhile, another has started since.
        later(RETRY_DELAY, [this, start] {
            if (start == _starts)
                execute();
        });
        return;
    }
    // Retrying cannot mend this one: report it and go on with the queue.
    rollBackIfInTransaction();
    failCurrent("DB CALL FAIL:" + error.message + " " + error.details);
}

void Database::failCurrent(const std::string& reason)
{
    if (!_statement)
        return;
    // Moved out first, so that a second failure report for the same statement finds nothing to
    // fail.
    DBCall failed = std::move(*_statement);
    _statement.reset();
    // The rest of a run belongs to the same batch, which a failure ends.
    _runRest.clear();
    if (Config::TRACE_DB_ERROR_CALLS)
        log(reason + " " + QVString::unescape(failed.statement.text()));
    // Noted before the counter is cleared, because the unlock event has to come after the failure
    // itself is reported.
    bool wasRetrying = _delayedRetries > 0;
    _delayedRetries = 0;
    LifeToken::Watch alive = _life.watch();
    deliver(failed, false);
    if (alive.expired())
        return;
    if (wasRetrying)
        announce(EVENT_DB_RETRY_UNLOCK);
    // Cleared only after the handlers, so calls they queue do not overtake the end of this one.
    _inCall = false;
    nextQ();
}

void Database::failStatementInFlight(const std::string& reason)
{
    // A statement that was given up stays in flight on purpose and is left alone. A late answer to
    // the one failed here is dropped by onResult or onError.
    if (_inCall && _statement && !_givenUp)
        failCurrent(reason);
}

void Database::rollBackIfInTransaction()
{
    // A running batch's own transaction is committed when the batch ends instead.
    if (_conn && _conn->inTransaction() && !_batchTransactionOpen)
        _conn->rollBack();
}

void Database::deliver(const DBCall& call, bool success)
{
    switch (call.role) {
    case Role::BatchBegin:
        // The flag is set only by a BEGIN that worked. If it failed there is no transaction to
        // close, and the batch ends directly.
        if (success) {
            _batchTransactionOpen = true;
            batchNextCommand();
        } else {
            finishBatch(false);
        }
        return;
    case Role::BatchStatement:
        // After a failure the remaining statements are not run. An open transaction still needs
        // its COMMIT before the batch can finish.
        if (success)
            eventNextBatchCommand();
        else if (_batchTransactionOpen)
            queueBatchCommit(false);
        else
            finishBatch(false);
        return;
    case Role::BatchCommit:
        _batchTransactionOpen = false;
        // Both must hold: a COMMIT that works does not turn a batch with a failed statement into a
        // success.
        finishBatch(success && _batchOutcome);
        return;
    case Role::Single:
        break;
    }
    // A call with a callback gets no event. The marker names are skipped below in case such a call
    // carries an empty callback.
    if (call.callback) {
        call.callback(success);
        return;
    }
    const std::string& name = success ? call.eventNameSuccess : call.eventNameFail;
    if (!name.empty() && name != EVENT_CALLBACK && name != EVENT_CALLBACK_FAIL)
        dispatch(name);
}

// Belongs to the statement that completed last, whoever queued it, so it should be read inside the
// success handler. A failure leaves the previous result in place.
std::shared_ptr<const Json> Database::getQueryResult() const { return _lastQueryresult.rows; }

// ---- Batches

void Database::callBatch(std::vector<SQLiteStatement> statements, std::string_view eventNameSuccess,
    std::string_view eventNameFail, std::string batchName, bool inOneTransaction)
{
    // Looked at before the statements are moved into the batch on the next line.
    bool reads = readsOnly(statements);
    _batchCallQueue.push_back(BatchDBCall{std::move(statements), std::string(eventNameSuccess),
        std::string(eventNameFail), std::move(batchName), {}, inOneTransaction, reads});
    nextBatch();
}

void Database::callbackCallInOneTransaction(std::vector<SQLiteStatement> statements, Callback callback)
{
    bool reads = readsOnly(statements);
    _batchCallQueue.push_back(BatchDBCall{std::move(statements), std::string(EVENT_CALLBACK),
        std::string(EVENT_CALLBACK_FAIL), "", std::move(callback), true, reads});
    nextBatch();
}

void Database::callbackCall(std::vector<SQLiteStatement> statements, Callback callback, std::string batchName)
{
    // The callback travels with its batch, so a later callbackCall cannot take this one's outcome.
    bool reads = readsOnly(statements);
    _batchCallQueue.push_back(BatchDBCall{std::move(statements), std::string(EVENT_CALLBACK),
        std::string(EVENT_CALLBACK_FAIL), std::move(batchName), std::move(callback), false, reads});
    nextBatch();
}

void Database::nextBatch()
{
    // finishBatch calls this again, so batches that wait here are started in the order they came.
    if (_batchCallQueue.empty() || _runningBatch)
        return;
    _runningBatch = std::move(_batchCallQueue.front());
    _batchCallQueue.pop_front();
    if (!_runningBatch->batchName.empty()) {
        // Results of an earlier batch of the same name are gone as soon as the new one starts.
        // Unnamed batches share one list, which is emptied in the same way.
        _namedBatchQueries[_runningBatch->batchName] = {};
        _currentBatchName = _runningBatch->batchName;
    } else {
        _batchCallResults = {};
        _currentBatchName.clear();
    }
    _batchQueries.assign(std::make_move_iterator(_runningBatch->batchQueries.begin()),
        std::make_move_iterator(_runningBatch->batchQueries.end()));
    _runningBatch->batchQueries.clear();
    _batchOutcome = true;
    // BEGIN IMMEDIATE takes the write lock up front, so a locked database shows before the first
    // statement has run. An empty batch skips the transaction and succeeds at once, possibly
    // before the call that queued it has returned.
    if (_runningBatch->inOneTransaction && !_batchQueries.empty()) {
        addToQueue(DBCall{SQLiteStatement("BEGIN IMMEDIATE"), std::string(BATCH_NEXT), _runningBatch->eventNameFail, {},
                       Role::BatchBegin, {}},
            false);
        return;
    }
    batchNextCommand();
}

void Database::batchNextCommand()
{
    if (!_runningBatch)
        return;
    // The batch's next statement is already in flight, in the same run.
    if (!_runRest.empty())
        return;
    if (_batchQueries.empty()) {
        if (_batchTransactionOpen)
            queueBatchCommit(true);
        else
            finishBatch(true);
        return;
    }
    // One statement goes into the queue at a time, behind what already waits there. Calls queued
    // by others can therefore run between two statements of a batch, and inside its transaction if
    // it has one.
    SQLiteStatement next = std::move(_batchQueries.front());
    _batchQueries.pop_front();
    addToQueue(DBCall{std::move(next), std::string(BATCH_NEXT), _runningBatch->eventNameFail, {}, Role::BatchStatement, {}},
        false);
}

void Database::queueBatchCommit(bool outcome)
{
    // After a failure too the transaction is committed, not rolled back. If statements 1 and 2
    // worked and 3 failed, the first two stay in the file and the batch reports failure through
    // this flag.
    _batchOutcome = outcome;
    _batchQueries.clear();
    addToQueue(DBCall{SQLiteStatement("COMMIT"), std::string(BATCH_NEXT), _runningBatch->eventNameFail, {},
                   Role::BatchCommit, {}},
        false);
}

void Database::eventNextBatchCommand()
{
    if (!_runningBatch)
        return;
    // Results of BEGIN and COMMIT are not added, so position n in the list belongs to statement n
    // of the batch.
    if (!_currentBatchName.empty())
        _namedBatchQueries[_currentBatchName].push_back(_lastQueryresult);
    else
        _batchCallResults.push_back(_lastQueryresult);
    batchNextCommand();
}

void Database::finishBatch(bool success)
{
    if (!_runningBatch)
        return;
    // Moved out before the report, so a batch queued from the callback can start at once. If that
    // one is unnamed it empties the shared results, so the callback should read them before it
    // queues more.
    BatchDBCall finished = std::move(*_runningBatch);
    _runningBatch.reset();
    _batchQueries.clear();
    _currentBatchName.clear();
    LifeToken::Watch alive = _life.watch();
    if (finished.callback) {
        finished.callback(success);
    } else {
        const std::string& name = success ? finished.eventNameSuccess : finished.eventNameFail;
        if (!name.empty())
            dispatch(name);
    }
    if (!alive.expired())
        nextBatch();
}

std::optional<std::vector<SqlResult>> Database::getBatchQueryResults(const std::string& name) const
{
    // The empty name means the last unnamed batch. nullopt means that no batch of that name has
    // started, while one that is still running gives the results so far.
    if (name.empty())
        return _batchCallResults;
    auto it = _namedBatchQueries.find(name);
    if (it == _namedBatchQueries.end())
        return std::nullopt;
    return it->second;
}

// ---- Schema and table operations

void Database::getSchema(std::function<void()> callback)
{
    LifeToken::Watch alive = _life.watch();
    // A pointer, not an optional by value: GCC 12 takes the move of an empty
    // optional for a read of uninitialised memory and warns at every caller.
    auto done = [this, alive, callback](const platform::SqlSchema* loaded) {
        if (alive.expired())
            return;
        if (loaded)
            _dbSchema = *loaded;
        else
            _dbSchema.reset();
        // Runs after a failed load as well and is not told the outcome; the schema is then empty
        // and hasColumn answers false.
        if (callback)
            callback();
    };
    std::optional<SqlError> refused;
    if (!_conn) {
        refused = SqlError{SqlError::kRefusedNotOpen, "the database was not initialised", "refused at start"};
    } else {
        refused = _conn->loadSchema([done](const platform::SqlSchema& s) { done(&s); },
            [this, alive, done](const SqlError& e) {
                // Checked here too, because the log line uses a member before done makes its own
                // check.
                if (!alive.expired())
                    log(_className + " schema load failed:" + e.message + " | " + e.details);
                done(nullptr);
            });
    }
    if (refused) {
        log(_className + " schema load failed:" + refused->message);
        later(0, [done] { done(nullptr); });
    }
}

bool Database::hasColumn(std::string_view table, std::string_view column) const
{
    // Answers from the schema that getSchema loaded last, so a column added since is not seen.
    // Names are compared exactly, upper and lower case included.
    if (!_dbSchema)
        return false;
    for (const auto& t : _dbSchema->tables) {
        if (t.name != table)
            continue;
        for (const auto& c : t.columns)
            if (c.name == column)
                return true;
        return false;
    }
    return false;
}

void Database::resetDatabaseForUpgrade(Callback callback)
{
    // Needs getSchema to have succeeded first. Without a schema nothing is dropped and the
    // callback gets false, from the loop rather than within this call.
    if (!_dbSchema) {
        later(0, [callback] {
            if (callback)
                callback(false);
        });
        return;
    }
    std::vector<SQLiteStatement> drops;
    for (const auto& t : _dbSchema->tables) {
        // The queues, and the refusal counts of queued answers, outlive an upgrade.
        if (t.name == "answers" || t.name == "answer_refusals" || t.name == "views")
            continue;
        drops.push_back(SQLiteTable::dropUsingName(t.name));
    }
    // Runs without a common transaction, so if one drop fails, the tables dropped before it stay
    // dropped.
    callbackCall(std::move(drops), std::move(callback));
}

std::string Database::SQL_ADD_COLUMN(std::string_view table, std::string_view column, std::string_view type)
{
    // Joins the parts as they are given. addColumn passes the names through identifier first,
    // while the type goes in as plain SQL.
    return "ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column) + " " + std::string(type);
}

void Database::addColumn(const std::string& table, const std::string& column, const std::string& type)
{
    call(SQLiteStatement(SQL_ADD_COLUMN(identifier(table), identifier(column), type)), EVENT_ADD_COLUMN,
        EVENT_ADD_COLUMN_FAIL);
}

void Database::addColumn(const std::string& table, const std::string& column, const std::string& type,
    Callback callback)
{
    call(SQLiteStatement(SQL_ADD_COLUMN(identifier(table), identifier(column), type)), std::move(callback));
}

void Database::clearDB()
{
    std::vector<SQLiteStatement> drops;
    // Takes its names from allTables, so no loaded schema is needed. Unlike the upgrade reset, it
    // makes no exception for the queues of answers and views.
    for (const auto& name : allTables())
        drops.push_back(SQLiteTable::dropUsingName(name));
    callBatch(std::move(drops), EVENT_WIPE_ALL_TABLES, EVENT_WIPE_ALL_TABLES_FAIL);
}

} // namespace qv
