#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sqlite/SqlError.h"
#include "platform/sqlite/SqlResult.h"
#include "platform/sqlite/SqlRows.h"
#include "platform/sqlite/SqlSchema.h"
#include "platform/sqlite/SqlValue.h"

namespace qv::platform {

class RunLoop;

// One SQLite file, worked on by a thread of its own. Every call returns at
// once; the work is queued on the thread in call order and its outcome comes
// back as a callback on the run loop that was current at construction (that
// loop must outlive the connection). Exactly one of an operation's callbacks
// runs, later and never within the call, unless the connection is closed or
// destroyed first.
//
// Refusals: a start that cannot be queued returns its error instead
// (kRefusedBusy while the open is in progress, kRefusedNotOpen when there is
// no open file). Statements of one caller are queued, never refused for
// overlapping. The file opens in WAL mode with synchronous=NORMAL and no busy
// wait: a file another connection locks fails at once with a retried id.
// The thread keeps the compiled form of the last few statement texts for
// reuse, reset and unbound between uses and dropped at close and reopen.
// Outcomes that are ready together reach the loop in one post (a long queue
// wakes the loop once per group, not once per statement), still one
// callback each and in call order.
class SqliteConnection {
public:
    using ResultCallback = std::function<void(const SqlResult&)>;
    using ErrorCallback = std::function<void(const SqlError&)>;
    using SchemaCallback = std::function<void(const SqlSchema&)>;
    using DoneCallback = std::function<void()>;

    SqliteConnection();
    // Closes (queued work still runs, nothing more is delivered) and joins.
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens the file, creating it (not its folder) when missing. A closed or
    // failed connection may be opened again. Refused while opening or open.
    std::optional<SqlError> open(const std::filesystem::path& file, DoneCallback onOpen, ErrorCallback onError);

    // Runs one statement with its parameters bound in order (?, ?NNN, :name
    // each count once). A text with no statement or more than one is not run
    // at all and fails with kNotOneStatement. form says how rows come back.
    std::optional<SqlError> execute(std::string sql, std::vector<SqlValue> params, ResultCallback onResult,
        ErrorCallback onError, SqlRowForm form = SqlRowForm::Records);

    // One statement of a run: its text, its parameters and its rows' form.
    struct RunStatement {
        std::string sql;
        std::vector<SqlValue> params;
        SqlRowForm form = SqlRowForm::Records;
    };
    // The results of a run's statements that ran to the end, in order. When
    // one failed, error holds its error (it is statement results.size()) and
    // none after it ran.
    struct RunOutcome {
        std::vector<SqlResult> results;
        std::optional<SqlError> error;
    };
    using RunCallback = std::function<void(const RunOutcome&)>;

    // Runs the statements in order as one piece of work on the thread, each
    // as execute would, stopping at the first failure; one callback reports
    // them all. Saves a round trip per statement on long runs of writes.
    std::optional<SqlError> executeRun(std::vector<RunStatement> statements, RunCallback onDone);

    // Rolls back the open transaction; does nothing when there is none.
    std::optional<SqlError> rollBack(DoneCallback onDone = {}, ErrorCallback onError = {});

    std::optional<SqlError> loadSchema(SchemaCallback onLoaded, ErrorCallback onError = {});

    // Work queued before the close still runs (so accepted writes land), but
    // from now on no callback of it is delivered; onClosed runs once the file
    // is closed.
    void close(DoneCallback onClosed = {});

    bool isOpen() const;
    // Whether a transaction was open after the last operation whose outcome
    // has been delivered.
    bool inTransaction() const;

private:
    struct LoopSide;
    struct Worker;

    std::optional<SqlError> refusal() const;

    RunLoop& _loop;
    std::shared_ptr<LoopSide> _side;
    std::unique_ptr<Worker> _worker;
};

} // namespace qv::platform
