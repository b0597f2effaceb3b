/*
 * Runs statement batches through a Database subclass that logs each completed statement, then
 * compares the log, the stored batch results and the table's row count with what is expected.
 * Completions arrive through the event loop, so each test queues its work first and then waits for
 * a named event or a log length. The log starts with the table's creation statement unless a test
 * clears it, and the index arithmetic depends on that. Pauses follow the loop's own clock, which
 * the pacing test moves by hand with advance().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DatabaseTestSupport.h"
#include "model/sqlite/Database.h"
#include "model/sqlite/SQLiteClause.h"
#include "model/sqlite/SQLiteStatement.h"
#include "platform/codec/Json.h"
#include "platform/sqlite/SqliteConnection.h"

// Batches in one transaction hand their statements to the connection in runs;
// these tests hold them to what one statement at a time would report.

using namespace qv;
using qv::testsupport::EventRecorder;

namespace {

// A database with one table t (v TEXT) that records every completed statement.
class RecordingDatabase : public Database {
public:
    using Database::Database;
    using Database::call;
    using Database::callBatch;
    using Database::connection;

    // What one completion reported, flattened to values so that two logs can be compared with
    // std::equal. The text "none" marks a statement without a result set, as distinct from one
    // that returned no rows.
    struct Completed {
        std::string successName;
        std::string rows;
        int64_t rowsChanged;
        int64_t lastInsertRowId;
        bool operator==(const Completed&) const = default;
    };

    std::string getDBFileName() const override { return "run.db"; }
    void createTables() override
    {
        // The batch's success event doubles as the sign that the database is ready.
        callBatch({SQLiteStatement("CREATE TABLE IF NOT EXISTS t (v TEXT)")}, EVENT_DATABASE_INITIALIZED,
            EVENT_DATABASE_ERROR_INIT);
    }

    std::vector<Completed> completed;
    // Called after each completion is recorded, with the number recorded so far.
    std::function<void(size_t)> onCompleted;

protected:
    void eventCallResult(const std::string& successName, platform::SqlResult& result) override
    {
        completed.push_back({successName, result.rows ? result.rows->dump() : "none", result.rowsChanged,
            result.lastInsertRowId});
        // Runs inside the completion report, so statements queued from the hook join the queue
        // while the batch is still under way.
        if (onCompleted)
            onCompleted(completed.size());
    }
};

SQLiteStatement insert(const std::string& v)
{
    return SQLiteStatement(SQLiteClause("INSERT INTO t VALUES (").appendValue(v).append(")"));
}

// The upper end is excluded: inserts(0, 150) makes r0 to r149.
std::vector<SQLiteStatement> inserts(int from, int to)
{
    std::vector<SQLiteStatement> out;
    for (int i = from; i < to; ++i)
        out.push_back(insert("r" + std::to_string(i)));
    return out;
}

class DatabaseRunTest : public testsupport::StorageFixture {
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        // The database is built on a reference to the storage, so TearDown drops it before the
        // storage goes.
        db = std::make_shared<RecordingDatabase>(*storage);
        initAndWait(*db);
    }
    void TearDown() override
    {
        db.reset();
        StorageFixture::TearDown();
    }

    // Asks through rawConnection instead of the database under test, so the count does not appear
    // in the log. The result is text.
    std::string count(const std::string& table = "t")
    {
        return rawQuery(rawConnection("run.db"), "SELECT count(*) FROM " + table);
    }

    std::shared_ptr<RecordingDatabase> db;
};

TEST_F(DatabaseRunTest, aBatchInOneTransactionReportsEveryStatementAsOneAtATimeDoes)
{
    // Writes and reads of the rows just written, long enough for several runs.
    std::vector<SQLiteStatement> statements;
    // Makes 250 inserts, 84 reads and 36 updates, 370 statements in all. Each update hits a row
    // already inserted: i = 14 turns r7 into r7!. A statement run out of order would change a
    // count or a row id.
    for (int i = 0; i < 250; ++i) {
        statements.push_back(insert("r" + std::to_string(i)));
        if (i % 3 == 0)
            statements.push_back(SQLiteStatement("SELECT count(*) AS n, max(rowid) AS last FROM t"));
        if (i % 7 == 0)
            statements.push_back(SQLiteStatement(SQLiteClause("UPDATE t SET v = v || '!' WHERE v = ")
                    .appendValue("r" + std::to_string(i / 2))));
    }
    EventRecorder rec(*db, {"ALONE", "TX", "FAIL"});

    db->completed.clear();
    // The reference pass, without a transaction.
    db->callBatch(statements, "ALONE", "FAIL", "B");
    ASSERT_TRUE(waitFor([&] { return rec.has("ALONE"); }));
    auto alone = db->completed;
    // Copied before the second pass stores its results under the same name.
    auto aloneResults = *db->getBatchQueryResults("B");

    // With the table emptied, SQLite numbers rows from 1 again, so row ids of both passes can be
    // compared. The DELETE completes only after the clear below it and therefore opens the second
    // log.
    db->call(SQLiteStatement("DELETE FROM t"), "", "");
    db->completed.clear();
    db->callBatch(statements, "TX", "FAIL", "B", true);
    ASSERT_TRUE(waitFor([&] { return rec.has("TX"); }));
    EXPECT_EQ(rec.joined(), "ALONE,TX");
    auto inRuns = db->completed;
    auto runResults = *db->getBatchQueryResults("B");

    // DELETE, BEGIN IMMEDIATE and COMMIT come on top; the rest matches statement by statement.
    ASSERT_EQ(inRuns.size(), alone.size() + 3);
    EXPECT_EQ(inRuns[1].rows, "none");
    EXPECT_EQ(inRuns.back().rows, "none");
    // Skips the DELETE at index 0 and BEGIN at index 1; the trailing COMMIT lies beyond the length
    // compared.
    EXPECT_TRUE(std::equal(alone.begin(), alone.end(), inRuns.begin() + 2));
    ASSERT_EQ(runResults.size(), aloneResults.size());
    ASSERT_EQ(runResults.size(), statements.size());
    for (size_t i = 0; i < runResults.size(); ++i) {
        EXPECT_EQ(runResults[i].hasRows(), aloneResults[i].hasRows()) << i;
        // A difference in hasRows() is reported above; this keeps the test from reading rows that
        // are absent.
        if (runResults[i].hasRows() && aloneResults[i].hasRows()) {
            EXPECT_EQ(*runResults[i].rows, *aloneResults[i].rows) << i;
        }
        EXPECT_EQ(runResults[i].rowsChanged, aloneResults[i].rowsChanged) << i;
        EXPECT_EQ(runResults[i].lastInsertRowId, aloneResults[i].lastInsertRowId) << i;
    }
    EXPECT_EQ(count(), "250");
    EXPECT_FALSE(db->connection().inTransaction());
}

TEST_F(DatabaseRunTest, pacingPausesFallWhereTheyFallOneStatementAtATime)
{
    // Completions so far: the creation statement. Then BEGIN and 300 inserts;
    // from the hook, 20 single statements at the 50th insert and one
    // high-priority statement at the 200th.
    size_t singlesAt = 0, highAt = 0;
    // The log is not cleared in this test, so each count is met exactly once. 52 is the creation,
    // BEGIN and 50 inserts. By 250 the 20 singles have run as well, which leaves 250 - 1 - 1 - 20
    // = 228 inserts.
    db->onCompleted = [&](size_t n) {
        if (n == 52) {
            singlesAt = n;
            for (int i = 0; i < 20; ++i)
                db->call(insert("single"), "S", "");
        }
        if (n == 250) {
            highAt = n;
            db->call(insert("high"), "H", "", true);
        }
    };
    EventRecorder rec(*db, {"TX", "FAIL", "H"});
    db->callBatch(inserts(0, 300), "TX", "FAIL", "", true);

    // The hundredth completion finds more than ten waiting: 10 ms pause.
    ASSERT_TRUE(waitFor([&] { return db->completed.size() == 100; }));
    // Real time passes here but the loop's clock stands still, so the pause must not end. It holds
    // after 9 ms on that clock and ends with the tenth.
    EXPECT_FALSE(waitFor([&] { return db->completed.size() > 100; }, 100));
    loop.advance(9);
    EXPECT_FALSE(waitFor([&] { return db->completed.size() > 100; }, 50));
    loop.advance(1);
    // Waits for 121 so that index 120, the first batch statement after the singles, can be read
    // below.
    ASSERT_TRUE(waitFor([&] { return db->completed.size() >= 121; }));
    // Statements queued while a run is in flight start after it.
    EXPECT_EQ(singlesAt, 52u);
    // The singles were queued at completion 52, yet the hundredth is still the batch's own: the
    // run under way is finished first. They then go ahead of the rest of the batch.
    EXPECT_EQ(db->completed[99].successName, Database::BATCH_NEXT);
    for (size_t i = 100; i < 120; ++i)
        EXPECT_EQ(db->completed[i].successName, "S") << i;
    EXPECT_EQ(db->completed[120].successName, Database::BATCH_NEXT);

    // After the high-priority statement, 50 ms before the next start.
    ASSERT_TRUE(waitFor([&] { return rec.has("H"); }));
    EXPECT_EQ(highAt, 250u);
    // The high-priority statement must be the last one logged; the log may not grow until 49 + 1
    // ms have passed.
    size_t atHigh = db->completed.size();
    EXPECT_EQ(db->completed.back().successName, "H");
    loop.advance(49);
    EXPECT_FALSE(waitFor([&] { return db->completed.size() > atHigh; }, 100));
    loop.advance(1);
    ASSERT_TRUE(waitFor([&] { return rec.has("TX"); }));
    // Creation, BEGIN, 300 inserts, 20 singles, the high-priority one and COMMIT make 324
    // completions; 321 of them added a row.
    EXPECT_EQ(db->completed.size(), 1u + 1 + 300 + 20 + 1 + 1);
    EXPECT_EQ(count(), "321");
}

TEST_F(DatabaseRunTest, aFailingStatementMidBatchDropsTheRestAndCommitsWhatRan)
{
    auto statements = inserts(0, 150);
    // The 151st statement names a table that does not exist. The 79 inserts after it, r151 to
    // r229, must not run.
    statements.push_back(SQLiteStatement("INSERT INTO missing VALUES (1)"));
    auto rest = inserts(151, 230);
    statements.insert(statements.end(), rest.begin(), rest.end());
    EventRecorder rec(*db, {"TX", "TX_FAIL", "NEXT", "NEXT_FAIL"});
    db->callBatch(statements, "TX", "TX_FAIL", "BROKEN", true);
    // Queued before the first batch has failed, to show that the failure leaves neither the queue
    // blocked nor a transaction open.
    db->callBatch(inserts(1000, 1005), "NEXT", "NEXT_FAIL", "", true);
    ASSERT_TRUE(waitFor([&] { return rec.has("NEXT"); }));
    EXPECT_EQ(rec.joined(), "TX_FAIL,NEXT");
    // Results of the statements before the failure remain readable: 150 of them. With the 5 rows
    // of the next batch the table holds 155.
    EXPECT_EQ(db->getBatchQueryResults("BROKEN")->size(), 150u);
    EXPECT_EQ(count(), "155");
    // Of the three only r149, the last insert before the failure, may be there.
    EXPECT_EQ(rawQuery(rawConnection("run.db"), "SELECT count(*) FROM t WHERE v IN ('r149', 'r151', 'r229')"), "1");
    EXPECT_FALSE(db->connection().inTransaction());
}

TEST_F(DatabaseRunTest, aBatchOfReadsReportsEachReadAsAloneAndStopsAtAFailingOne)
{
    EventRecorder rec(*db, {"WRITTEN", "READ", "READ_FAIL", "BROKEN", "BROKEN_FAIL"});
    // Leaves r0 to r4 in the table for the reads to count.
    db->callBatch(inserts(0, 5), "WRITTEN", "", "", true);
    ASSERT_TRUE(waitFor([&] { return rec.has("WRITTEN"); }));
    std::vector<SQLiteStatement> reads;
    for (int i = 0; i < 130; ++i)
        reads.push_back(SQLiteStatement(
            SQLiteClause("SELECT count(*) AS n FROM t WHERE v <= ").appendValue("r" + std::to_string(i % 7))));
    // Drops the creation and the writes, so that the log counts reads only.
    db->completed.clear();
    db->callBatch(reads, "READ", "READ_FAIL", "R");
    auto broken = reads;
    // At index 60, so exactly 60 reads come before the failing one.
    broken.insert(broken.begin() + 60, SQLiteStatement("SELECT * FROM missing"));
    db->callBatch(broken, "BROKEN", "BROKEN_FAIL", "B");
    // Waiting for either outcome lets a wrong one fail at the next check instead of running into
    // the time limit.
    ASSERT_TRUE(waitFor([&] { return rec.has("BROKEN_FAIL") || rec.has("BROKEN"); }));
    EXPECT_EQ(rec.joined(), "WRITTEN,READ,BROKEN_FAIL");

    auto results = *db->getBatchQueryResults("R");
    ASSERT_EQ(results.size(), reads.size());
    for (size_t i = 0; i < results.size(); ++i) {
        // The bound runs from r0 to r6 but only five rows exist: i = 3 counts r0 to r3, which is
        // 4, and i = 6 stops at 5.
        int expected = std::min<int>(static_cast<int>(i % 7) + 1, 5);
        ASSERT_TRUE(results[i].rows) << i;
        EXPECT_EQ((*results[i].rows)[0]["n"], expected) << i;
    }
    // Every read was reported on its own, the batch's 130 and the broken one's 60 before its failure.
    EXPECT_EQ(db->completed.size(), 130u + 60u);
    EXPECT_EQ(db->getBatchQueryResults("B")->size(), 60u);
}

} // namespace
