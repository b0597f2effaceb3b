/*
 * Drives the Database statement queue against a real SQLite file in a temporary folder. A test
 * queues work, then pumps the run loop until a recorded event, a callback or a log line shows the
 * outcome. Timers follow a manual clock, so pauses and retry delays pass when a test calls
 * loop.advance, while the timeout given to waitFor merely limits how long it pumps. Stored rows
 * are read back through a second raw connection, which sees committed data only. That same kind of
 * connection holds a write lock where a test needs a busy file.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "events/EventExtended.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/SQLiteClause.h"
#include "model/sqlite/SQLiteStatement.h"
#include "platform/codec/Json.h"
#include "platform/sqlite/SqliteConnection.h"
#include "testing/Debug.h"

using namespace qv;
using qv::testsupport::EventRecorder;

namespace {

// A database with one table t (v TEXT) whose queue the tests drive directly.
class QueueDatabase : public Database {
public:
    using Database::Database;
    using Database::call;
    using Database::callBatch;
    using Database::connection;

    // The tests pass this same name to rawConnection, so the two must agree. With a different name
    // sqlite3_open would create an empty file and the row checks would look at that one.
    std::string getDBFileName() const override { return "queue.db"; }
    void createTables() override
    {
        // initAndWait listens for these two events, so SetUp depends on the batch sending one of
        // them.
        callBatch({SQLiteStatement("CREATE TABLE IF NOT EXISTS t (v TEXT)")}, EVENT_DATABASE_INITIALIZED,
            EVENT_DATABASE_ERROR_INIT);
    }
    // Names u as well, although createTables makes only t. The upgrade test creates u itself; the
    // clearDB test runs with u absent and still expects the wipe to succeed.
    std::vector<std::string> allTables() const override { return {"t", "u"}; }
};

// appendValue writes the text as a quoted SQL literal: insert("it's mine") becomes INSERT INTO t
// VALUES ('it''s mine'), which the give-up test compares literally.
SQLiteStatement insert(const std::string& v)
{
    return SQLiteStatement(SQLiteClause("INSERT INTO t VALUES (").appendValue(v).append(")"));
}

SQLiteStatement selectWhere(const std::string& v)
{
    return SQLiteStatement(SQLiteClause("SELECT v FROM t WHERE v = ").appendValue(v));
}

// Counts matches in the log since the buffer was last cleared, which the base SetUp does before
// the database is initialized. A text ending in "[" matches whatever attempt number follows, while
// one ending in "[1]" counts first attempts only.
int countInLog(const std::string& text)
{
    std::string buffer = Debug::getBuffer();
    int n = 0;
    for (size_t at = buffer.find(text); at != std::string::npos; at = buffer.find(text, at + 1))
        ++n;
    return n;
}

class DatabaseTest : public testsupport::StorageFixture {
protected:
    void SetUp() override
    {
        // The base class creates the folder and the storage object, which the database constructor
        // needs.
        StorageFixture::SetUp();
        db = std::make_shared<QueueDatabase>(*storage);
        initAndWait(*db);
    }
    void TearDown() override
    {
        // The database has to go before the base class releases the storage and deletes the folder
        // that holds its file.
        db.reset();
        StorageFixture::TearDown();
    }

    // The values of t in row order.
    std::string rows()
    {
        // Opens one more raw connection per call, and these stay open until TearDown. For an empty
        // table group_concat yields NULL, so the result is the text "NULL" and not an empty
        // string.
        sqlite3* raw = rawConnection("queue.db");
        return rawQuery(raw, "SELECT group_concat(v, ',') FROM (SELECT v FROM t ORDER BY rowid)");
    }

    // The line is logged when a busy failure schedules its restart, before the clock moves.
    // Waiting for the n-th one therefore tells that the n-th failure has been handled.
    int delayedRetries() { return countInLog("delayed retry db call["); }

    std::shared_ptr<QueueDatabase> db;
};

// A starts inside its call because the queue is idle, so nothing can overtake it. H1 and H2 then
// go ahead of the waiting B and C but keep their own order, which gives A,H1,H2,B,C.
TEST_F(DatabaseTest, highPriorityStatementsOvertakeWaitingOnesButNotTheOneInFlight)
{
    EventRecorder rec(*db, {"A", "B", "C", "H1", "H2"});
    db->call(insert("A"), "A", "");
    db->call(insert("B"), "B", "");
    db->call(insert("C"), "C", "");
    db->call(insert("H1"), "H1", "", true);
    db->call(insert("H2"), "H2", "", true);

    ASSERT_TRUE(waitFor([&] { return rec.has("H1"); }));
    EXPECT_EQ(rec.joined(), "A,H1");
    // 50 ms after every high-priority statement before the next start.
    loop.advance(49);
    // Waiting here does not move the manual clock, which stands at 49 ms. H2 could only show up if
    // the pause were shorter than 50.
    EXPECT_FALSE(waitFor([&] { return rec.has("H2"); }, 100));
    loop.advance(1);
    ASSERT_TRUE(waitFor([&] { return rec.has("H2"); }));
    // H2 was a high-priority statement too, so B needs another 50 ms. C then follows B with no
    // further advance.
    loop.advance(50);
    ASSERT_TRUE(waitFor([&] { return rec.has("C"); }));
    EXPECT_EQ(rec.joined(), "A,H1,H2,B,C");
    EXPECT_EQ(rows(), "A,H1,H2,B,C");
}

TEST_F(DatabaseTest, aStatementQueuedDuringThePauseAfterAHighPriorityOneStartsAtOnce)
{
    EventRecorder rec(*db, {"H", "N"});
    db->call(insert("H"), "H", "", true);
    ASSERT_TRUE(waitFor([&] { return rec.has("H"); }));
    // The clock is not moved between H and N, so N can finish only if the call itself starts it
    // and does not leave it to the pending timer.
    db->call(insert("N"), "N", "");
    ASSERT_TRUE(waitFor([&] { return rec.has("N"); }));
    // The scheduled start then finds nothing to do.
    loop.advance(50);
    EXPECT_EQ(rows(), "H,N");
}

TEST_F(DatabaseTest, everyHundredStatementsTheQueuePausesTenMillisecondsWhileMoreThanTenWait)
{
    int done = 0;
    for (int i = 0; i < 130; ++i)
        db->call(insert(std::to_string(i)), "DONE", "");
    // Listening after the calls is early enough: results arrive when the loop is pumped, and that
    // has not happened yet.
    db->addEventListener("DONE", [&](platform::Event&) { ++done; });
    // The creation statement was the first of the hundred.
    ASSERT_TRUE(waitFor([&] { return done == 99; }));
    // The table creation and 99 inserts make one hundred, and 31 inserts still wait, which is more
    // than ten. The queue must stand still until the clock has moved 9 + 1 ms.
    EXPECT_FALSE(waitFor([&] { return done > 99; }, 100));
    loop.advance(9);
    EXPECT_FALSE(waitFor([&] { return done > 99; }, 50));
    loop.advance(1);
    ASSERT_TRUE(waitFor([&] { return done == 130; }));

    // With ten or fewer waiting, the hundredth completion goes straight on.
    done = 0;
    // 131 statements have finished before this loop, so the two hundredth is its 69th insert. It
    // is awaited singly and leaves nothing waiting behind it.
    for (int i = 0; i < 105; ++i) {
        db->call(insert("x"), "DONE", "");
        // The first 95 inserts are awaited one by one and the last ten are queued together, so the
        // number waiting never exceeds ten and no clock advance is needed.
        if (i < 95) {
            ASSERT_TRUE(waitFor([&] { return done == i + 1; }));
        }
    }
    EXPECT_TRUE(waitFor([&] { return done == 105; }));
}

// b1-1 starts at once and the single insert queues behind it. b1-2 joins the queue only when b1-1
// is done, so it lands after the single one, and b2-1 has to wait until the first batch has
// finished.
TEST_F(DatabaseTest, batchesInterleaveWithSingleStatementsAndRunInOrder)
{
    EventRecorder rec(*db, {"B1", "B2", "S"});
    db->callBatch({insert("b1-1"), insert("b1-2")}, "B1", "B1_FAIL");
    db->call(insert("single"), "S", "");
    db->callBatch({insert("b2-1")}, "B2", "B2_FAIL");
    ASSERT_TRUE(waitFor([&] { return rec.has("B2"); }));
    // Only one statement of a batch waits at a time: the single one runs between.
    EXPECT_EQ(rows(), "b1-1,single,b1-2,b2-1");
    EXPECT_EQ(rec.joined(), "S,B1,B2");
}

TEST_F(DatabaseTest, namedBatchResultsHoldOneResultPerStatementOfTheLatestBatchOfThatName)
{
    // A name that no batch has used gives no value, which differs from the empty list an empty
    // batch leaves.
    EXPECT_FALSE(db->getBatchQueryResults("N").has_value());
    db->call(insert("a"), "", "");
    EventRecorder rec(*db, {"N1", "N2", "U"});
    std::vector<std::string> seen;
    rec.onEvent = [&](platform::Event& e) {
        // Results are readable while the success event is handled.
        auto results = db->getBatchQueryResults("N");
        // 99 stands for missing results, so that absence cannot be mistaken for a real size. The
        // entry "U:3" shows that the unnamed batch left the results under "N" alone.
        seen.push_back(e.type() + ":" + std::to_string(results ? results->size() : 99));
    };
    db->callBatch({selectWhere("a"), selectWhere("none"), insert("b")}, "N1", "", "N");
    db->callBatch({SQLiteStatement("SELECT count(*) AS n FROM t")}, "U", "");
    ASSERT_TRUE(waitFor([&] { return rec.has("U"); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"N1:3", "U:3"}));

    auto first = db->getBatchQueryResults("N");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 3u);
    ASSERT_TRUE((*first)[0].hasRows());
    EXPECT_EQ((*first)[0].rows->dump(), R"([{"v":"a"}])");
    EXPECT_FALSE((*first)[1].hasRows()) << "a SELECT that matched nothing gives none, not []";
    EXPECT_FALSE((*first)[2].hasRows());
    // A batch without a name keeps its results apart from the named ones. Its count is 2 because
    // both "a" and the "b" inserted by the first batch are in t.
    auto unnamed = db->getBatchQueryResults();
    ASSERT_TRUE(unnamed);
    ASSERT_EQ(unnamed->size(), 1u);
    EXPECT_EQ((*unnamed)[0].rows->dump(), R"([{"n":2}])");

    // Reusing the name replaces the stored list and does not append to it: the size goes from
    // three to one.
    db->callBatch({SQLiteStatement("SELECT 1 AS one")}, "N2", "", "N");
    ASSERT_TRUE(waitFor([&] { return rec.has("N2"); }));
    auto second = db->getBatchQueryResults("N");
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ((*second)[0].rows->dump(), R"([{"one":1}])");

    db->call(insert("c"), "S", "");
    EventRecorder single(*db, {"S"});
    ASSERT_TRUE(waitFor([&] { return single.has("S"); }));
    // An insert produces no rows, so the single-statement result is null and not an empty JSON
    // list.
    EXPECT_EQ(db->getQueryResult(), nullptr);
}

TEST_F(DatabaseTest, anEmptyBatchCompletesWithinTheCallWhenNoBatchRuns)
{
    EventRecorder rec(*db, {"E", "F"});
    db->callBatch({}, "E", "E_FAIL", "EMPTY");
    // Checked without pumping the loop: the success event and the empty result list must both
    // exist when callBatch returns.
    EXPECT_EQ(rec.joined(), "E");
    ASSERT_TRUE(db->getBatchQueryResults("EMPTY"));
    EXPECT_TRUE(db->getBatchQueryResults("EMPTY")->empty());

    // The optional tells a callback that was not called from one that reported false.
    std::optional<bool> outcome;
    db->callbackCall({}, [&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, true);

    // Behind a running batch it waits its turn.
    db->callBatch({insert("x")}, "F", "");
    db->callBatch({}, "E", "");
    // The batch for F is still in flight, so the empty one has to queue and the only E recorded so
    // far is the earlier one.
    EXPECT_EQ(rec.joined(), "E");
    ASSERT_TRUE(waitFor([&] { return rec.count("E") == 2; }));
    EXPECT_EQ(rec.joined(), "E,F,E");
}

// The failing second statement makes the first batch report false, yet x stays stored and the
// second batch still runs and reports true.
TEST_F(DatabaseTest, eachCallbackBatchReportsToItsOwnCallback)
{
    std::vector<std::string> calls;
    db->callbackCall({insert("x"), SQLiteStatement("SELECT * FROM missing")},
        [&](bool ok) { calls.push_back(std::string("first:") + (ok ? "true" : "false")); });
    db->callbackCall({insert("y")}, [&](bool ok) { calls.push_back(std::string("second:") + (ok ? "true" : "false")); });
    ASSERT_TRUE(waitFor([&] { return calls.size() == 2; }));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:false", "second:true"}));
    EXPECT_EQ(rows(), "x,y");
}

// BAD is in flight while "kept" and then "ok" wait. The broken statement is queued only after
// "kept" finishes, hence behind "ok", which puts OK ahead of BATCH_FAIL. "dropped" never starts,
// and the batch for AFTER follows once the failed batch is out of the way.
TEST_F(DatabaseTest, aStatementErrorOutsideTheRetriedRangeFailsTheOperationAndTheQueueMovesOn)
{
    EventRecorder rec(*db, {"OK", "BAD_FAIL", "BATCH", "BATCH_FAIL", "AFTER"});
    db->call(SQLiteStatement("INSERT INTO missing VALUES (1)"), "BAD", "BAD_FAIL");
    db->callBatch({insert("kept"), SQLiteStatement("SELEC nothing"), insert("dropped")}, "BATCH", "BATCH_FAIL",
        "BROKEN");
    db->callBatch({insert("after")}, "AFTER", "AFTER_FAIL");
    db->call(insert("ok"), "OK", "");
    ASSERT_TRUE(waitFor([&] { return rec.has("AFTER"); }));
    EXPECT_EQ(rec.joined(), "BAD_FAIL,OK,BATCH_FAIL,AFTER");
    // A batch is no transaction: what ran before the failure stays, and so do its results.
    EXPECT_EQ(rows(), "kept,ok,after");
    ASSERT_TRUE(db->getBatchQueryResults("BROKEN"));
    // The single result belongs to "kept". The failing statement adds none, and neither does the
    // one after it.
    EXPECT_EQ(db->getBatchQueryResults("BROKEN")->size(), 1u);
    EXPECT_FALSE(db->hasGivenUp());
}

// The single insert gets the lowest rowid because the batch's own opening statement is in flight
// when it is queued, so it runs ahead of t1. Transaction mode therefore does not keep other
// statements from running between those of the batch.
TEST_F(DatabaseTest, aBatchInOneTransactionCommitsWhatRanAlsoWhenAStatementFails)
{
    EventRecorder rec(*db, {"T", "T_FAIL", "S", "T2"});
    db->callBatch({insert("t1"), insert("t2"), SQLiteStatement("INSERT INTO missing VALUES (1)"), insert("dropped")},
        "T", "T_FAIL", "TX", true);
    db->call(insert("single"), "S", "");
    ASSERT_TRUE(waitFor([&] { return rec.has("T_FAIL"); }));
    EXPECT_EQ(rec.joined(), "S,T_FAIL");
    // The transaction must already be closed when the fail event arrives, so a listener can start
    // new work on the connection.
    EXPECT_FALSE(db->connection().inTransaction());
    // Another connection sees the rows: they were committed.
    EXPECT_EQ(rows(), "single,t1,t2");
    EXPECT_EQ(db->getBatchQueryResults("TX")->size(), 2u) << "no results for the transaction's own statements";

    db->callBatch({insert("t3"), insert("t4")}, "T2", "", "", true);
    ASSERT_TRUE(waitFor([&] { return rec.has("T2"); }));
    EXPECT_EQ(rows(), "single,t1,t2,t3,t4");
    EXPECT_FALSE(db->connection().inTransaction());
}

// Here BEGIN is an ordinary statement and not the transaction option of a batch, and the outcome
// is the opposite one: the failure discards what ran before it.
TEST_F(DatabaseTest, aFailingStatementInsideAnOpenTransactionIsRolledBack)
{
    EventRecorder rec(*db, {"FAIL", "COUNT"});
    db->call(SQLiteStatement("BEGIN"), "", "");
    db->call(insert("uncommitted"), "", "");
    db->call(SQLiteStatement("INSERT INTO missing VALUES (1)"), "", "FAIL");
    db->call(SQLiteStatement("SELECT count(*) AS n FROM t"), "COUNT", "");
    ASSERT_TRUE(waitFor([&] { return rec.has("COUNT"); }));
    // The count runs on the database's own connection, which would see its own uncommitted row.
    // Zero therefore proves a rollback and not just a row that others cannot see yet.
    EXPECT_EQ(db->getQueryResult()->dump(), R"([{"n":0}])");
    EXPECT_FALSE(db->connection().inTransaction());
}

TEST_F(DatabaseTest, aBusyFileIsRetriedEveryHalfSecondAndAnnouncesLockAtTheSecondFailure)
{
    sqlite3* other = rawConnection("queue.db");
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, so the insert from the database
    // under test finds the file busy until this connection commits.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO t VALUES ('other');", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EventRecorder rec(*db, {"W", "W_FAIL", Database::EVENT_DB_RETRY_LOCK, Database::EVENT_DB_RETRY_UNLOCK});
    db->call(insert("mine"), "W", "W_FAIL");

    ASSERT_TRUE(waitFor([&] { return delayedRetries() == 1; }));
    // The first busy failure stays silent towards listeners; the lock event is due with the
    // second.
    EXPECT_TRUE(rec.events.empty());
    loop.advance(499);
    EXPECT_FALSE(waitFor([&] { return delayedRetries() == 2; }, 100));
    loop.advance(1);
    ASSERT_TRUE(waitFor([&] { return delayedRetries() == 2; }));
    EXPECT_EQ(rec.joined(), Database::EVENT_DB_RETRY_LOCK);
    // Failures three to five must not announce the lock again. The joined list below still holds
    // it once.
    for (int n = 3; n <= 5; ++n) {
        loop.advance(500);
        ASSERT_TRUE(waitFor([&] { return delayedRetries() == n; }));
    }
    // The file frees up after the fifth failure.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    loop.advance(500);
    ASSERT_TRUE(waitFor([&] { return rec.has("W"); }));
    // The statement's own success event comes before the unlock event.
    EXPECT_EQ(rec.joined(), std::string(Database::EVENT_DB_RETRY_LOCK) + ",W," +
                                std::string(Database::EVENT_DB_RETRY_UNLOCK));
    EXPECT_EQ(rows(), "other,mine");
}

// Any success after a retry sends the unlock event, even if there was just one failure and no lock
// was announced. Listeners must accept an unlock with no lock before it.
TEST_F(DatabaseTest, oneBusyFailureThenSuccessUnlocksWithoutALock)
{
    sqlite3* other = rawConnection("queue.db");
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EventRecorder rec(*db, {"W", Database::EVENT_DB_RETRY_LOCK, Database::EVENT_DB_RETRY_UNLOCK});
    db->call(insert("mine"), "W", "");
    ASSERT_TRUE(waitFor([&] { return delayedRetries() == 1; }));
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    loop.advance(500);
    ASSERT_TRUE(waitFor([&] { return rec.has(Database::EVENT_DB_RETRY_UNLOCK); }));
    EXPECT_EQ(rec.joined(), "W," + std::string(Database::EVENT_DB_RETRY_UNLOCK));
}

TEST_F(DatabaseTest, theSixteenthBusyFailureGivesUpWithTheStatementText)
{
    sqlite3* other = rawConnection("queue.db");
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EventRecorder rec(*db, {"W", "W_FAIL", "LATER", "LATER_FAIL", Database::EVENT_DB_RETRY_LOCK,
                               Database::EVENT_DB_RETRY_UNLOCK, Database::EVENT_DB_RETRY_DONE});
    std::string doneText;
    db->addEventListener(std::string(Database::EVENT_DB_RETRY_DONE), [&](platform::Event& e) {
        auto* extended = dynamic_cast<EventExtended*>(&e);
        // A fatal assertion inside a lambda leaves only the lambda. The text would then stay empty
        // and the comparison further down would fail as well.
        ASSERT_NE(extended, nullptr);
        ASSERT_TRUE(extended->data);
        doneText = extended->data->value("text", "");
    });
    db->call(insert("it's mine"), "W", "W_FAIL");
    // Each round waits for failure n and then lets its half second pass. After failure 15 the last
    // advance triggers the sixteenth start, which fails without scheduling another.
    for (int n = 1; n < 16; ++n) {
        ASSERT_TRUE(waitFor([&] { return delayedRetries() == n; })) << n;
        loop.advance(500);
    }
    ASSERT_TRUE(waitFor([&] { return rec.has(Database::EVENT_DB_RETRY_DONE); }));
    EXPECT_EQ(delayedRetries(), 15) << "fifteen delayed restarts, sixteen starts in all";
    // Giving up sends neither W_FAIL nor the unlock event, so the done event is the last thing
    // listeners hear.
    EXPECT_EQ(rec.joined(), std::string(Database::EVENT_DB_RETRY_LOCK) + "," +
                                std::string(Database::EVENT_DB_RETRY_DONE));
    EXPECT_EQ(doneText, "INSERT INTO t VALUES ('it''s mine')");
    EXPECT_TRUE(db->hasGivenUp());

    // Nothing starts any more, even once the file is free.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    db->call(insert("later"), "LATER", "LATER_FAIL");
    loop.advance(5000);
    // Two events, lock and done, are recorded already, so a third would mean that the later insert
    // had reported something.
    EXPECT_FALSE(waitFor([&] { return rec.events.size() > 2; }, 100));
    EXPECT_EQ(rows(), "NULL") << "t stays empty";
}

TEST_F(DatabaseTest, aStartRefusedAtOnceIsRestartedOnceThenFailsAndTheQueueMovesOn)
{
    // With the connection closed a start is refused immediately, unlike a busy file, whose failure
    // comes back later through the loop.
    db->connection().close();
    EventRecorder rec(*db, {"A", "A_FAIL", "B_FAIL", "BATCH_FAIL"});
    std::optional<bool> callbackOutcome;
    db->call(insert("a"), "A", "A_FAIL");
    // The refusal comes at the start: the fail event is sent within the call.
    EXPECT_EQ(rec.joined(), "A_FAIL");
    db->callBatch({insert("b1"), insert("b2")}, "BATCH", "BATCH_FAIL");
    db->callbackCall({insert("c")}, [&](bool ok) { callbackOutcome = ok; });
    db->call(insert("b"), "B", "B_FAIL");
    EXPECT_EQ(rec.joined(), "A_FAIL,BATCH_FAIL,B_FAIL");
    EXPECT_EQ(callbackOutcome, false);
    // Four operations are queued: a, the batch, the callback batch and b. The batch ends with the
    // refusal of b1, so b2 never starts and adds no fifth restart.
    EXPECT_EQ(countInLog("DB Locked: retry db call[1]"), 4);
    EXPECT_EQ(countInLog("DB Locked: retry db call["), 4) << "one restart each, never a second";
}

TEST_F(DatabaseTest, aDelayedRestartThatIsRefusedFailsTheOperationAndLiftsTheLock)
{
    sqlite3* other = rawConnection("queue.db");
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EventRecorder rec(*db, {"W", "W_FAIL", "NEXT_FAIL", Database::EVENT_DB_RETRY_LOCK,
                               Database::EVENT_DB_RETRY_UNLOCK});
    db->call(insert("mine"), "W", "W_FAIL");
    db->call(insert("next"), "NEXT", "NEXT_FAIL");
    ASSERT_TRUE(waitFor([&] { return delayedRetries() == 1; }));
    loop.advance(500);
    ASSERT_TRUE(waitFor([&] { return delayedRetries() == 2; }));
    // Closed while the third start is still waiting for its timer, so that start is refused
    // instead of finding the file busy.
    db->connection().close();
    loop.advance(500);
    // All of this happens within loop.advance, with no wait. The refused restart fails W and lifts
    // the lock, then the queue moves on to the next insert, which the closed connection refuses
    // too.
    EXPECT_EQ(rec.joined(), std::string(Database::EVENT_DB_RETRY_LOCK) + ",W_FAIL," +
                                std::string(Database::EVENT_DB_RETRY_UNLOCK) + ",NEXT_FAIL");
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
}

TEST_F(DatabaseTest, whileShuttingDownNothingStartsAndOutcomesOfStartedStatementsAreDropped)
{
    bool shuttingDown = false;
    db->setAppShuttingDownCheck([&] { return shuttingDown; });
    EventRecorder rec(*db, {"A", "A_FAIL", "B", "B_FAIL"});
    db->call(insert("a"), "A", "A_FAIL");
    // The first insert was started by its call before the flag changed, while the second is queued
    // after it. That is why only "a" reaches the table.
    shuttingDown = true;
    db->call(insert("b"), "B", "B_FAIL");
    // The started insert lands, but says nothing.
    EXPECT_FALSE(waitFor([&] { return !rec.events.empty(); }, 200));
    // Goes well past the queue pauses and the half-second retry delay, so that a timer left over
    // would show itself.
    loop.advance(1000);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(rows(), "a");
}

TEST_F(DatabaseTest, aSchemaLoadCallsBackEvenWhenItFails)
{
    bool called = false;
    db->getSchema([&] { called = true; });
    ASSERT_TRUE(waitFor([&] { return called; }));
    ASSERT_TRUE(db->hasSchema());
    EXPECT_TRUE(db->hasColumn("t", "v"));
    EXPECT_FALSE(db->hasColumn("T", "v")) << "table names match exactly";
    EXPECT_FALSE(db->hasColumn("t", "V"));
    EXPECT_FALSE(db->hasColumn("missing", "v"));

    db->connection().close();
    called = false;
    db->getSchema([&] { called = true; });
    EXPECT_FALSE(called) << "never within the call";
    // Uses settle and not waitFor because the failure report needs the manual clock to move.
    ASSERT_TRUE(settle([&] { return called; }));
    // A failed load also discards the schema loaded earlier, so hasColumn denies a column that it
    // confirmed before.
    EXPECT_FALSE(db->hasSchema());
    EXPECT_FALSE(db->hasColumn("t", "v"));
}

TEST_F(DatabaseTest, resetForUpgradeDropsEverythingButAnswersAndViews)
{
    std::optional<bool> outcome;
    db->callbackCall({SQLiteStatement("CREATE TABLE answers (a)"), SQLiteStatement("CREATE TABLE views (a)"),
                         SQLiteStatement("CREATE TABLE u (a)"), SQLiteStatement("INSERT INTO answers VALUES (1)")},
        [&](bool ok) { outcome = ok; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    bool loaded = false;
    // The reset works from the schema loaded last, so the tables created above must be loaded
    // first or they would not be considered.
    db->getSchema([&] { loaded = true; });
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // Cleared because the value left by the table creation would end the next wait at once.
    outcome.reset();
    db->resetDatabaseForUpgrade([&](bool ok) { outcome = ok; });
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    sqlite3* raw = rawConnection("queue.db");
    EXPECT_EQ(rawQuery(raw, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
                            "ORDER BY name)"),
        "answers,views");
    EXPECT_EQ(rawQuery(raw, "SELECT count(*) FROM answers"), "1");

    // With only those two left there is nothing to run: it calls back as its empty batch starts.
    loaded = false;
    db->getSchema([&] { loaded = true; });
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    outcome.reset();
    db->resetDatabaseForUpgrade([&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, true);
}

TEST_F(DatabaseTest, clearDropsAllTablesAndAddColumnAltersTheTable)
{
    EventRecorder rec(*db, {Database::EVENT_ADD_COLUMN, Database::EVENT_ADD_COLUMN_FAIL,
                               Database::EVENT_WIPE_ALL_TABLES, Database::EVENT_WIPE_ALL_TABLES_FAIL});
    EXPECT_EQ(Database::SQL_ADD_COLUMN("t", "w", "INTEGER"), "ALTER TABLE t ADD COLUMN w INTEGER");
    db->addColumn("t", "w", "INTEGER");
    // Column w exists by now, so SQLite rejects this second addition and the fail event follows.
    db->addColumn("t", "w");
    ASSERT_TRUE(waitFor([&] { return rec.events.size() == 2; }));
    EXPECT_EQ(rec.joined(), "EVENT_ADD_COLUMN,EVENT_ADD_COLUMN_FAIL");
    sqlite3* raw = rawConnection("queue.db");
    EXPECT_EQ(rawQuery(raw, "SELECT group_concat(name) FROM pragma_table_info('t')"), "v,w");

    db->clearDB();
    ASSERT_TRUE(waitFor([&] { return rec.has(Database::EVENT_WIPE_ALL_TABLES); }));
    EXPECT_EQ(rawQuery(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "0");
}

TEST_F(DatabaseTest, aFileThatCannotBeOpenedReportsTheInitError)
{
    // A directory with the database's name makes SQLite fail to open the path.
    std::filesystem::create_directories(storagePath("broken.db"));
    class Broken : public QueueDatabase {
    public:
        using QueueDatabase::QueueDatabase;
        // Overriding the name is enough to send init to the blocked path. The class name matters
        // as well, since the log check below expects "Broken".
        std::string getDBFileName() const override { return "broken.db"; }
    } broken(*storage);
    EventRecorder rec(broken, {Database::EVENT_DATABASE_INITIALIZED, Database::EVENT_DATABASE_ERROR_INIT});
    broken.init();
    // The check looks at whether the path exists, so the directory counts as a file that was there
    // before.
    EXPECT_TRUE(broken.hadDBFileBeforeAppStarted());
    ASSERT_TRUE(settle([&] { return !rec.events.empty(); }));
    EXPECT_EQ(rec.joined(), Database::EVENT_DATABASE_ERROR_INIT);
    EXPECT_NE(Debug::getBuffer().find("Broken class initialized"), std::string::npos);
    EXPECT_NE(Debug::getBuffer().find(" open fail:"), std::string::npos);
}

TEST_F(DatabaseTest, theFirstInitRecordsThatTheFileWasNew)
{
    // The answer is fixed at init: it stays false for this instance although the file exists by
    // now, while a second instance on the same file gets true.
    EXPECT_FALSE(db->hadDBFileBeforeAppStarted());
    QueueDatabase again(*storage);
    initAndWait(again);
    EXPECT_TRUE(again.hadDBFileBeforeAppStarted());
}

} // namespace
