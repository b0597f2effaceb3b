/*
 * Runs SqliteConnection against real database files in a temporary folder. Each operation is
 * started by a call, carried out on the connection's own thread and reported by a callback through
 * the run loop, so the helpers start one operation and then run the loop until it reports. A start
 * that cannot be accepted returns its error from the call itself, and its callbacks stay silent.
 * Where a test needs a competing writer or a file made by someone else, it opens a second handle
 * with SQLite's C API.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/codec/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/sqlite/SqliteConnection.h"

using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// Lock contention and the two refusals at start share this range, so a test that must tell them
// apart also compares the id itself.
bool retried(int id) { return id >= SqlError::kRetriedFirst && id <= SqlError::kRetriedLast; }

// What one operation reported.
struct Outcome {
    // This is what run() waits for. After a refused start it stays false while the error is set,
    // because no callback set it.
    bool done = false;
    std::optional<SqlResult> result;
    std::optional<SqlError> error;
};

class SqliteConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qv-sqlite-XXXXXX").string();
        // mkdtemp() writes the real folder name over the X characters, so it needs a writable
        // buffer, and pattern holds the finished path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "test.db";
    }

    void TearDown() override
    {
        // The overload with an error code does not throw on a file system error, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Opens and waits; true when the open succeeded.
    bool openAndWait(SqliteConnection& c, const fs::path& path, SqlError* failure = nullptr)
    {
        bool opened = false, failed = false;
        auto refused = c.open(
            path, [&] { opened = true; },
            [&](const SqlError& e) {
                failed = true;
                if (failure)
                    *failure = e;
            });
        EXPECT_FALSE(refused) << refused->message;
        // A failed open ends the wait as well, so tests that expect failure get their answer
        // without running into the time limit.
        EXPECT_TRUE(loop.runUntil([&] { return opened || failed; }));
        return opened;
    }

    Outcome run(SqliteConnection& c, const std::string& sql, std::vector<SqlValue> params = {},
        SqlRowForm form = SqlRowForm::Records)
    {
        Outcome out;
        auto refused = c.execute(
            sql, std::move(params),
            [&](const SqlResult& r) {
                out.result = r;
                out.done = true;
            },
            [&](const SqlError& e) {
                out.error = e;
                out.done = true;
            },
            form);
        EXPECT_FALSE(refused) << sql;
        // A refused start brings no callback, so waiting would be pointless; the refusal is handed
        // back as the error of the operation.
        if (refused) {
            out.error = refused;
            return out;
        }
        EXPECT_TRUE(loop.runUntil([&] { return out.done; })) << sql;
        return out;
    }

    // Runs a statement that must succeed.
    SqlResult ok(SqliteConnection& c, const std::string& sql, std::vector<SqlValue> params = {},
        SqlRowForm form = SqlRowForm::Records)
    {
        // An error is recorded as a test failure but does not stop the test, and value_or() then
        // supplies an empty result instead of throwing.
        auto out = run(c, sql, std::move(params), form);
        EXPECT_TRUE(out.result) << sql << ": " << (out.error ? out.error->message : "");
        return out.result.value_or(SqlResult{});
    }

    // Runs the statements as one run and waits for its report.
    SqliteConnection::RunOutcome runAll(SqliteConnection& c, std::vector<SqliteConnection::RunStatement> statements)
    {
        std::optional<SqliteConnection::RunOutcome> out;
        // A run has one callback for success and failure alike, so the error has to be looked for
        // inside the outcome.
        auto refused = c.executeRun(std::move(statements), [&](const SqliteConnection::RunOutcome& o) { out = o; });
        EXPECT_FALSE(refused) << (refused ? refused->message : "");
        if (refused)
            return {{}, refused};
        // Checked before the loop gets a turn, so a report made from inside executeRun() would be
        // caught here.
        EXPECT_FALSE(out) << "never within the call";
        EXPECT_TRUE(loop.runUntil([&] { return out.has_value(); }));
        return out.value_or(SqliteConnection::RunOutcome{});
    }

    int64_t count(SqliteConnection& c, const std::string& table)
    {
        // A placeholder cannot stand for a table name, so the name is joined into the text. The
        // result is -1 when no row came back, which no real count can equal.
        auto r = ok(c, "SELECT count(*) AS n FROM " + table);
        return r.hasRows() ? (*r.rows)[0]["n"].get<int64_t>() : -1;
    }

    RunLoop loop; // before the connections: it must outlive them
    fs::path dir;
    fs::path file;
};

TEST_F(SqliteConnectionTest, rowsAreRecordsKeyedByColumnNameOrAlias)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (a INTEGER, b TEXT)");
    ok(c, "INSERT INTO t VALUES (1, 'one'), (2, 'two')");

    auto r = ok(c, "SELECT a AS x, b, a + 10 AS \"ten more\" FROM t ORDER BY a");
    ASSERT_TRUE(r.hasRows());
    // Comparing the dumped text checks the order of the keys too: they follow the SELECT list,
    // whereas sorted keys would put b before x.
    EXPECT_EQ(r.rows->dump(), R"([{"x":1,"b":"one","ten more":11},{"x":2,"b":"two","ten more":12}])");
    // A read changes nothing, whatever the previous write counted.
    EXPECT_EQ(r.rowsChanged, 0);
}

TEST_F(SqliteConnectionTest, noRowsWhenTheStatementProducedNone)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    // The statements share one table and build on each other: two inserts make the UPDATE count 2,
    // and the SELECT after it must report 0 rather than repeat that 2.
    struct Case {
        const char* sql;
        int64_t changed;
    } cases[] = {
        {"CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)", 0},
        {"INSERT INTO t (v) VALUES ('a')", 1},
        {"INSERT INTO t (v) VALUES ('b')", 1},
        {"UPDATE t SET v = 'c'", 2},
        {"SELECT * FROM t WHERE v = 'nothing'", 0},
        {"DELETE FROM t WHERE k = 1", 1},
    };
    for (const auto& cs : cases) {
        auto r = ok(c, cs.sql);
        EXPECT_FALSE(r.hasRows()) << cs.sql;
        EXPECT_EQ(r.rows, nullptr) << cs.sql << ": none, not an empty list";
        EXPECT_EQ(r.rowsChanged, cs.changed) << cs.sql;
    }
    auto inserted = ok(c, "INSERT INTO t (v) VALUES ('d')");
    // Row 1 was deleted but row 2 still holds the highest key, so the new row gets 3.
    EXPECT_EQ(inserted.lastInsertRowId, 3);
}

TEST_F(SqliteConnectionTest, boundParametersOfEachTypeRoundTrip)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    // A column without a declared type converts nothing, so typeof() shows the type just as it was
    // bound.
    ok(c, "CREATE TABLE v (x)");
    // Joined into the SQL instead of bound, this text would end its literal early and drop the
    // table.
    const std::string hostile = "O'Brien said \"hi\"'; DROP TABLE v; --";
    struct Case {
        SqlValue value;
        const char* type;
    } cases[] = {
        {nullptr, "null"},
        {int64_t(0), "integer"},
        {std::numeric_limits<int64_t>::max(), "integer"},
        {std::numeric_limits<int64_t>::min(), "integer"},
        {0.1, "real"},
        {-1e300, "real"},
        {std::string(), "text"},
        {hostile, "text"},
        {std::string("gr\xC3\xBC\xC3\x9F dich \xE2\x82\xAC"), "text"},
        {SqlBlob{0x00, 0xff, 0x00, 0x27}, "blob"},
        {SqlBlob{}, "blob"},
    };
    for (const auto& cs : cases) {
        ok(c, "DELETE FROM v");
        ok(c, "INSERT INTO v (x) VALUES (?)", {cs.value});
        // IS also matches NULL with NULL; with = the null case would find no row.
        auto r = ok(c, "SELECT x, typeof(x) AS type FROM v WHERE x IS ?", {cs.value});
        ASSERT_TRUE(r.hasRows()) << cs.type;
        ASSERT_EQ(r.rows->size(), 1u);
        const Json& row = (*r.rows)[0];
        EXPECT_EQ(row["type"], cs.type);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The branch is chosen at compile time for the type held, since null and blob
                // values are not read back through the plain get<T>() comparison.
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    EXPECT_TRUE(row["x"].is_null());
                else if constexpr (std::is_same_v<T, SqlBlob>) {
                    // As the bytes alone: the subtype's own == makes the comparison ambiguous.
                    const SqlBlob& bytes = row["x"].get_binary();
                    EXPECT_EQ(bytes, v);
                }
                else
                    EXPECT_EQ(row["x"].get<T>(), v);
            },
            cs.value);
    }
    // The table survived every value, and it holds one row because each round empties it first.
    EXPECT_EQ(count(c, "v"), 1);
}

TEST_F(SqliteConnectionTest, theTableFormHoldsTheStoredValuesWithoutARecordPerRow)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE v (k INTEGER PRIMARY KEY, x)");
    // One value of each kind, together with an empty text and an empty blob, which must come back
    // distinct from NULL.
    std::vector<SqlValue> values{nullptr, int64_t(-7), 2.5, std::string("it's"), std::string(), SqlBlob{0, 0xff},
        SqlBlob{}};
    for (const auto& value : values)
        ok(c, "INSERT INTO v (x) VALUES (?)", {value});

    // This form fills table and leaves rows unset. The sort column is written v.k because a bare k
    // would also match the names of the result columns.
    auto r = ok(c, "SELECT x, k, x AS k FROM v ORDER BY v.k", {}, SqlRowForm::Table);
    EXPECT_FALSE(r.rows);
    ASSERT_TRUE(r.hasRows());
    const SqlRows& table = *r.table;
    EXPECT_EQ(table.columns, (std::vector<std::string>{"x", "k", "k"}));
    ASSERT_EQ(table.rowCount(), values.size());
    // A repeated name reads the last column of it, as a record keyed by name keeps the last value.
    EXPECT_EQ(table.column("k"), 2u);
    EXPECT_EQ(table.column("none"), std::nullopt);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(table.at(i, 0), values[i]) << i;
        // SQLite hands out the keys from 1 upward, so row i carries key i + 1.
        EXPECT_EQ(table.at(i, 1), SqlValue(int64_t(i + 1))) << i;
        EXPECT_EQ(table.at(i, 2), values[i]) << i;
    }
    auto none = ok(c, "SELECT x FROM v WHERE k < 0", {}, SqlRowForm::Table);
    EXPECT_FALSE(none.hasRows());
    // As with records, a query that matches nothing gives no table at all instead of an empty one.
    EXPECT_FALSE(none.table);
}

TEST_F(SqliteConnectionTest, outcomesReadyTogetherComeBackInOneWakeOfTheLoop)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    // A slow first statement keeps the thread busy while the rest queue behind it.
    std::vector<int> order;
    ASSERT_FALSE(c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                           "SELECT count(*) FROM n",
        {}, [&](const SqlResult&) { order.push_back(-1); }, [](const SqlError& e) { ADD_FAILURE() << e.message; }));
    // Counted after the slow statement was queued, so that posts made while opening are left out
    // of the difference.
    uint64_t postsBefore = loop.postCount();
    constexpr int kQueued = 200;
    for (int i = 0; i < kQueued; ++i)
        ASSERT_FALSE(c.execute("SELECT ? AS i", {int64_t(i)}, [&, i](const SqlResult&) { order.push_back(i); },
            [](const SqlError& e) { ADD_FAILURE() << e.message; }));
    // The 200 queued results and the slow one, 201 in all.
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == kQueued + 1; }, 20000));
    EXPECT_EQ(order.front(), -1);
    for (int i = 0; i < kQueued; ++i)
        EXPECT_EQ(order[i + 1], i);
    // Groups, not one post per outcome (a busy machine may split a group or two).
    EXPECT_LT(loop.postCount() - postsBefore, uint64_t(kQueued / 4));
}

TEST_F(SqliteConnectionTest, parameterCountMustMatchThePlaceholders)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (a, b)");
    // Too few would quietly store NULL in b.
    for (auto params : {std::vector<SqlValue>{int64_t(1)}, std::vector<SqlValue>{int64_t(1), int64_t(2), int64_t(3)}}) {
        auto out = run(c, "INSERT INTO t VALUES (?, ?)", params);
        ASSERT_TRUE(out.error);
        // Both one value too few and one too many are reported with this id, before a row is
        // stored.
        EXPECT_EQ(out.error->id, SqlError::kParameterCount);
    }
    // Two different names count as two parameters, and the values are given in order.
    ok(c, "INSERT INTO t VALUES (:a, :b)", {int64_t(1), int64_t(2)});
    EXPECT_EQ(count(c, "t"), 1);
}

TEST_F(SqliteConnectionTest, aTextMustHoldExactlyOneStatement)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    // A closing semicolon, white space and a comment after the statement do not count as a second
    // statement.
    ok(c, "CREATE TABLE t (a);\n  -- created\n");
    const char* refused[] = {
        "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)",
        "CREATE TABLE u (a); INSERT INTO u VALUES (1)", // the second cannot even be prepared alone
        "INSERT INTO t VALUES (3); garbage",
        "",
        " ; -- nothing",
    };
    for (const char* sql : refused) {
        auto out = run(c, sql);
        ASSERT_TRUE(out.error) << sql;
        EXPECT_EQ(out.error->id, SqlError::kNotOneStatement) << sql;
    }
    // The explicit length carries the text past the null character. Read as a plain C string it
    // would end after the INSERT and look like a single statement.
    auto out = run(c, std::string("INSERT INTO t VALUES (4)\0; DELETE FROM t", 38));
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->id, SqlError::kNotOneStatement);
    // Nothing of a refused text ran.
    EXPECT_EQ(count(c, "t"), 0);
    // Table u does not exist, so the CREATE at the front of a refused text did not run either.
    EXPECT_FALSE(run(c, "SELECT * FROM u").result);
}

TEST_F(SqliteConnectionTest, aWriteLockHeldElsewhereFailsWithARetriedId)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (a)");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and keeps it until the COMMIT below, so the
    // connection under test meets a lock it cannot get.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);

    auto out = run(c, "INSERT INTO t VALUES (2)");
    ASSERT_TRUE(out.error);
    EXPECT_TRUE(retried(out.error->id)) << out.error->id;
    // The refusals at start are in the retried range too; ruling them out shows that the statement
    // reached the engine and failed there.
    EXPECT_NE(out.error->id, SqlError::kRefusedBusy);
    EXPECT_NE(out.error->id, SqlError::kRefusedNotOpen);
    EXPECT_FALSE(out.error->message.empty());
    // The failed INSERT must not leave a transaction open, or later statements would silently
    // become part of it.
    EXPECT_FALSE(c.inTransaction());
    // WAL: reading goes on beside the writer and does not see its insert.
    EXPECT_EQ(count(c, "t"), 0);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ok(c, "INSERT INTO t VALUES (2)");
    // The other handle's committed row and the one from the second attempt.
    EXPECT_EQ(count(c, "t"), 2);
}

TEST_F(SqliteConnectionTest, errorsThatRetryingCannotMendGetIdsOutsideTheLockRange)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (k TEXT PRIMARY KEY, n INTEGER NOT NULL CHECK (n > 0))");
    ok(c, "INSERT INTO t VALUES ('a', 1)");
    // The first three fail while being compiled. The others break the primary key, NOT NULL and
    // CHECK in turn and share the id for constraints.
    struct Case {
        const char* sql;
        int id;
    } cases[] = {
        {"SELEC 1", 3001},
        {"SELECT * FROM missing", 3001},
        {"SELECT nope FROM t", 3001},
        {"INSERT INTO t VALUES ('a', 2)", 3019},
        {"INSERT INTO t VALUES ('b', NULL)", 3019},
        {"INSERT INTO t VALUES ('c', 0)", 3019},
    };
    for (const auto& cs : cases) {
        auto out = run(c, cs.sql);
        ASSERT_TRUE(out.error) << cs.sql;
        EXPECT_EQ(out.error->id, cs.id) << cs.sql;
        EXPECT_FALSE(retried(out.error->id)) << cs.sql;
        EXPECT_FALSE(out.error->message.empty()) << cs.sql;
        EXPECT_FALSE(out.error->details.empty()) << cs.sql;
    }
    // Just the row from the setup is left, so no failing INSERT stored anything.
    EXPECT_EQ(count(c, "t"), 1);
}

TEST_F(SqliteConnectionTest, schemaListsTablesInEngineOrderWithTheirColumns)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE zeta (id INTEGER PRIMARY KEY AUTOINCREMENT, b TEXT)");
    ok(c, "CREATE INDEX zeta_b ON zeta (b)");
    ok(c, "CREATE TABLE alpha (c)");
    ok(c, "CREATE VIEW both_names AS SELECT b FROM zeta");
    // Names with a space and a quote show whether the schema query copes with names that need
    // quoting.
    ok(c, "CREATE TABLE \"odd 'name\" (\"x y\", z)");
    // AUTOINCREMENT makes SQLite keep its own table sqlite_sequence. That table, the index and the
    // view must all be missing from the list.
    ok(c, "INSERT INTO zeta (b) VALUES ('fills sqlite_sequence')");
    ok(c, "ALTER TABLE alpha ADD COLUMN d INTEGER");

    std::optional<SqlSchema> schema;
    ASSERT_FALSE(c.loadSchema([&](const SqlSchema& s) { schema = s; }));
    ASSERT_TRUE(loop.runUntil([&] { return schema.has_value(); }));

    std::string listed;
    for (const auto& table : schema->tables) {
        listed += table.name + ":";
        for (const auto& column : table.columns)
            listed += column.name + ",";
        listed += " ";
    }
    // Tables come in the order of their creation, so zeta stands before alpha, and column d
    // appears because the ALTER ran before the schema was read.
    EXPECT_EQ(listed, "zeta:id,b, alpha:c,d, odd 'name:x y,z, ");
}

TEST_F(SqliteConnectionTest, rollBackDiscardsTheOpenTransactionAndClearsTheFlag)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (a)");
    EXPECT_FALSE(c.inTransaction());
    ok(c, "BEGIN");
    // The transaction was begun by plain SQL, so the flag has to follow the state of the engine
    // and not a method call.
    EXPECT_TRUE(c.inTransaction());
    ok(c, "INSERT INTO t VALUES (1)");
    EXPECT_TRUE(c.inTransaction());

    bool rolledBack = false;
    ASSERT_FALSE(c.rollBack([&] { rolledBack = true; }, [](const SqlError& e) { ADD_FAILURE() << e.message; }));
    ASSERT_TRUE(loop.runUntil([&] { return rolledBack; }));
    EXPECT_FALSE(c.inTransaction());
    // Reading 0 rows confirms that the INSERT was undone, which the cleared flag alone would not
    // show.
    EXPECT_EQ(count(c, "t"), 0);

    // With no transaction open it does nothing and still reports done.
    rolledBack = false;
    ASSERT_FALSE(c.rollBack([&] { rolledBack = true; }, [](const SqlError& e) { ADD_FAILURE() << e.message; }));
    ASSERT_TRUE(loop.runUntil([&] { return rolledBack; }));
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(SqliteConnectionTest, statementsRunInCallOrderAndNeverReportWithinTheCall)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (a)");
    std::vector<int> order;
    for (int i = 0; i < 50; ++i)
        ASSERT_FALSE(c.execute("INSERT INTO t VALUES (?)", {int64_t(i)}, [&, i](const SqlResult&) { order.push_back(i); },
            [](const SqlError& e) { ADD_FAILURE() << e.message; }));
    std::shared_ptr<const Json> rows;
    ASSERT_FALSE(c.execute(
        "SELECT group_concat(a) AS all_of_them FROM t", {}, [&](const SqlResult& r) { rows = r.rows; }, {}));
    // The loop has not run since the first of these statements was queued, so even those already
    // finished may not have reported.
    EXPECT_TRUE(order.empty());
    // Waiting for the last statement is enough: outcomes arrive in call order, so all 50 inserts
    // have reported by then.
    ASSERT_TRUE(loop.runUntil([&] { return rows != nullptr; }));
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
    std::string expected;
    for (int i = 0; i < 50; ++i)
        expected += (i ? "," : "") + std::to_string(i);
    // The SELECT sees all 50 values, from 0 to 49, so it ran after every INSERT queued ahead of
    // it.
    EXPECT_EQ((*rows)[0]["all_of_them"], expected);
}

TEST_F(SqliteConnectionTest, startsAreRefusedAtOnceWhenNoFileIsOpen)
{
    SqliteConnection c;
    // Expects each kind of start to return the given id directly. Any callback that fires, now or
    // later in the test, counts as a failure.
    auto expectRefused = [&](int id, const char* when) {
        auto refused = c.execute("SELECT 1", {}, [&](const SqlResult&) { ADD_FAILURE() << when; }, {});
        ASSERT_TRUE(refused) << when;
        EXPECT_EQ(refused->id, id) << when;
        auto schema = c.loadSchema([&](const SqlSchema&) { ADD_FAILURE() << when; });
        ASSERT_TRUE(schema) << when;
        EXPECT_EQ(schema->id, id) << when;
        auto rollBack = c.rollBack([&] { ADD_FAILURE() << when; });
        ASSERT_TRUE(rollBack) << when;
        EXPECT_EQ(rollBack->id, id) << when;
    };
    expectRefused(SqlError::kRefusedNotOpen, "before open");

    bool opened = false;
    ASSERT_FALSE(c.open(file, [&] { opened = true; }, {}));
    // The open was accepted but the loop has not run since, so the connection still counts as
    // opening: starts are refused as busy, not as closed.
    expectRefused(SqlError::kRefusedBusy, "while opening");
    auto again = c.open(file, {}, {});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->id, SqlError::kRefusedBusy);
    ASSERT_TRUE(loop.runUntil([&] { return opened; }));
    EXPECT_TRUE(c.isOpen());

    c.close();
    // close() takes effect for the caller at once, without the loop having to run.
    EXPECT_FALSE(c.isOpen());
    expectRefused(SqlError::kRefusedNotOpen, "after close");

    SqliteConnection failed;
    SqlError failure;
    // A failed open must lead back to the closed state; a connection left as opening would answer
    // busy for good.
    ASSERT_FALSE(openAndWait(failed, dir / "missing" / "x.db", &failure));
    auto refused = failed.execute("SELECT 1", {}, {}, {});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, SqlError::kRefusedNotOpen);
    // Gives a callback that was queued in spite of a refusal the chance to fire while the test can
    // still see it.
    loop.pump();
}

TEST_F(SqliteConnectionTest, openInAMissingFolderReportsAnError)
{
    SqliteConnection c;
    SqlError failure;
    fs::path path = dir / "missing" / "x.db";
    ASSERT_FALSE(openAndWait(c, path, &failure));
    // The id that SQLITE_CANTOPEN maps to.
    EXPECT_EQ(failure.id, 3014);
    EXPECT_FALSE(failure.message.empty());
    EXPECT_FALSE(c.isOpen());
    // Opening may create a database file, but it must not create the folders above it.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(SqliteConnectionTest, aDamagedFileReportsAnErrorAtOpen)
{
    // The length of 16 keeps the final null character, which is part of SQLite's file header. With
    // the 4080 bytes of junk the file comes to 4096, one full page.
    std::string realHeader("SQLite format 3\0", 16);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"short text", "hello"},
        {"a page of text", std::string(4096, 'x')},
        {"a real header over junk", realHeader + std::string(4080, '\xff')},
    };
    for (const auto& cs : cases) {
        fs::path path = dir / "damaged.db";
        {
            // All cases reuse one path, so the old content is cut off first. The inner block
            // closes the stream, which puts the bytes in the file before the connection opens it.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << cs.bytes;
        }
        SqliteConnection c;
        SqlError failure;
        EXPECT_FALSE(openAndWait(c, path, &failure)) << cs.what;
        // Trying again cannot repair a file, so the id must lie outside the retried range.
        EXPECT_FALSE(retried(failure.id)) << cs.what << ": " << failure.id;
        EXPECT_NE(failure.id, 0) << cs.what;
        EXPECT_FALSE(c.isOpen());
    }
}

TEST_F(SqliteConnectionTest, aTruncatedDatabaseFailsWithoutACrash)
{
    {
        // The block destroys this connection before the file is cut, so its writes have left the
        // write-ahead log by then.
        SqliteConnection c;
        ASSERT_TRUE(openAndWait(c, file));
        ok(c, "CREATE TABLE t (a TEXT)");
        for (int i = 0; i < 20; ++i)
            ok(c, "INSERT INTO t VALUES (?)", {std::string(500, char('a' + i))});
    }
    // The rows hold 20 times 500 characters, about 10000 bytes, so a file of 1500 bytes has lost
    // nearly all of them.
    fs::resize_file(file, 1500);
    // A leftover log could supply the missing pages again. Removing a file that does not exist is
    // no error here.
    fs::remove(fs::path(file.string() + "-wal"));
    fs::remove(fs::path(file.string() + "-shm"));

    SqliteConnection c;
    SqlError failure;
    // The damage may show at open or at the first read. Either is accepted, as long as an error is
    // reported that does not invite a retry.
    if (!openAndWait(c, file, &failure)) {
        EXPECT_FALSE(retried(failure.id)) << failure.id;
        return;
    }
    auto out = run(c, "SELECT * FROM t");
    ASSERT_TRUE(out.error);
    EXPECT_FALSE(retried(out.error->id)) << out.error->id;
}

TEST_F(SqliteConnectionTest, closeWithQueuedWorkDeliversNothingYetKeepsTheWrites)
{
    int delivered = 0;
    // Taking any arguments lets one lambda serve as callback for results, errors, schemas and
    // rollbacks alike.
    auto tally = [&](auto&&...) { ++delivered; };
    {
        SqliteConnection c;
        ASSERT_TRUE(openAndWait(c, file));
        ok(c, "CREATE TABLE t (a)");
        for (int i = 0; i < 200; ++i)
            ASSERT_FALSE(c.execute("INSERT INTO t VALUES (?)", {int64_t(i)}, tally, tally));
        ASSERT_FALSE(c.loadSchema(tally, tally));
        // Each INSERT commits by itself, so this rollback queued behind them has nothing to undo.
        ASSERT_FALSE(c.rollBack(tally, tally));
        bool closed = false;
        // The callback of close() is still delivered, although those of the operations queued
        // before it are dropped.
        c.close([&] { closed = true; });
        ASSERT_TRUE(loop.runUntil([&] { return closed; }));
        EXPECT_EQ(delivered, 0);

        // The same connection opens again, as after a rename of its file.
        ASSERT_TRUE(openAndWait(c, file));
        // All 200 inserts were carried out before the file was closed; just their reports were
        // dropped.
        EXPECT_EQ(count(c, "t"), 200);

        // Destroyed with work queued: it joins, and the outcomes already
        // posted find nothing to call.
        for (int i = 0; i < 50; ++i)
            ASSERT_FALSE(c.execute("INSERT INTO t VALUES (?)", {int64_t(i)}, tally, tally));
    }
    // Outcomes posted before the destructor ran may still sit in the loop. Running it now shows
    // that they no longer reach a callback.
    loop.pump();
    EXPECT_EQ(delivered, 0);

    SqliteConnection again;
    ASSERT_TRUE(openAndWait(again, file));
    // The 200 rows from before the close and the 50 queued before destruction.
    EXPECT_EQ(count(again, "t"), 250);
}

TEST_F(SqliteConnectionTest, aCallbackMayDestroyItsConnection)
{
    auto c = std::make_unique<SqliteConnection>();
    ASSERT_TRUE(openAndWait(*c, file));
    bool ran = false;
    // The connection is destroyed while its own callback is still running and another statement is
    // queued, so code that runs after a callback must not rely on the connection being there.
    ASSERT_FALSE(c->execute("SELECT 1 AS one", {}, [&](const SqlResult&) { ran = true; c.reset(); }, {}));
    ASSERT_FALSE(c->execute("SELECT 2", {}, [&](const SqlResult&) { ADD_FAILURE() << "after destruction"; }, {}));
    ASSERT_TRUE(loop.runUntil([&] { return ran; }));
    // A further turn of the loop would bring out the second statement's callback if destruction
    // had not dropped it.
    loop.pump();
    EXPECT_EQ(c, nullptr);
}

TEST_F(SqliteConnectionTest, theFileIsOpenedInWalModeWithNormalSync)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    auto mode = ok(c, "PRAGMA journal_mode");
    ASSERT_TRUE(mode.hasRows());
    EXPECT_EQ((*mode.rows)[0]["journal_mode"], "wal");
    // Unlike the journal mode, this setting belongs to the connection and is not stored in the
    // file, so it has to be asked through c itself.
    auto sync = ok(c, "PRAGMA synchronous");
    ASSERT_TRUE(sync.hasRows());
    EXPECT_EQ((*sync.rows)[0]["synchronous"], 1); // NORMAL
}

TEST_F(SqliteConnectionTest, aRunReportsEachStatementsOwnResultInOrder)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT)");
    // The five statements share one report. The UPDATE appends to both rows, so it counts 2, and
    // the last SELECT sees the changes of the statements ahead of it.
    auto out = runAll(c, {{"INSERT INTO t (v) VALUES (?)", {std::string("a")}},
                             {"INSERT INTO t (v) VALUES (?)", {std::string("b")}},
                             {"SELECT v FROM t WHERE v = ?", {std::string("none")}},
                             {"UPDATE t SET v = v || ?", {std::string("!")}},
                             {"SELECT k, v FROM t ORDER BY k", {}}});
    EXPECT_FALSE(out.error);
    ASSERT_EQ(out.results.size(), 5u);
    // Each result keeps the values from its own statement: key 1 here and key 2 for the next,
    // although both were read after the whole run had ended.
    EXPECT_EQ(out.results[0].lastInsertRowId, 1);
    EXPECT_EQ(out.results[0].rowsChanged, 1);
    EXPECT_EQ(out.results[1].lastInsertRowId, 2);
    EXPECT_EQ(out.results[2].rows, nullptr) << "a SELECT that matched nothing gives none";
    EXPECT_EQ(out.results[2].rowsChanged, 0);
    EXPECT_EQ(out.results[3].rowsChanged, 2);
    ASSERT_TRUE(out.results[4].hasRows());
    EXPECT_EQ(out.results[4].rows->dump(), R"([{"k":1,"v":"a!"},{"k":2,"v":"b!"}])");

    // A run and single statements keep call order between them.
    std::vector<std::string> order;
    ASSERT_FALSE(c.execute("INSERT INTO t (v) VALUES ('single 1')", {}, [&](const SqlResult&) { order.push_back("s1"); }, {}));
    ASSERT_FALSE(c.executeRun({{"INSERT INTO t (v) VALUES ('run')", {}}},
        [&](const SqliteConnection::RunOutcome&) { order.push_back("run"); }));
    ASSERT_FALSE(c.execute("SELECT group_concat(v) AS all_v FROM t", {}, [&](const SqlResult& r) {
        order.push_back((*r.rows)[0]["all_v"].get<std::string>());
    }, {}));
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 3; }));
    // The third entry lists the rows found by the last SELECT, so the statements were executed in
    // call order and not merely reported in it.
    EXPECT_EQ(order, (std::vector<std::string>{"s1", "run", "a!,b!,single 1,run"}));

    // A run without statements is accepted and still reports through the loop, with no results and
    // no error.
    auto empty = runAll(c, {});
    EXPECT_TRUE(empty.results.empty());
    EXPECT_FALSE(empty.error);
}

TEST_F(SqliteConnectionTest, aRunStopsAtItsFirstFailure)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (k TEXT PRIMARY KEY)");
    // The failing statement stands third of four. The cases cover an error at compiling, one at
    // execution, a wrong parameter count and a text with two statements.
    struct Case {
        const char* failing;
        std::vector<SqlValue> params;
        int id;
    } cases[] = {
        {"INSERT INTO missing VALUES (1)", {}, 3001},
        {"INSERT INTO t VALUES (?)", {std::string("first")}, 3019}, // the run's own first row
        {"INSERT INTO t VALUES (?)", {}, SqlError::kParameterCount},
        {"INSERT INTO t VALUES ('x'); INSERT INTO t VALUES ('y')", {}, SqlError::kNotOneStatement},
    };
    for (const auto& cs : cases) {
        // Each case inserts the same keys, so the rows of the case before must go first.
        ok(c, "DELETE FROM t");
        auto out = runAll(c, {{"INSERT INTO t VALUES (?)", {std::string("first")}},
                                 {"INSERT INTO t VALUES (?)", {std::string("second")}},
                                 {cs.failing, cs.params},
                                 {"INSERT INTO t VALUES (?)", {std::string("after")}}});
        // Results are kept for the statements ahead of the failure, so their number, 2, is also
        // the index of the one that failed.
        EXPECT_EQ(out.results.size(), 2u) << cs.failing;
        ASSERT_TRUE(out.error) << cs.failing;
        EXPECT_EQ(out.error->id, cs.id) << cs.failing;
        // A run is not a transaction: the rows inserted before the failure stay.
        auto rows = ok(c, "SELECT group_concat(k) AS ks FROM t");
        EXPECT_EQ((*rows.rows)[0]["ks"], "first,second") << cs.failing << ": nothing after the failure ran";
    }

    c.close();
    // On a closed connection the run is refused as a whole by the return value, and its callback
    // must not be called.
    auto refused = c.executeRun({{"SELECT 1", {}}}, [](const SqliteConnection::RunOutcome&) { ADD_FAILURE(); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->id, SqlError::kRefusedNotOpen);
}

TEST_F(SqliteConnectionTest, aRunMeetingALockHeldElsewhereStopsThereWithARetriedId)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    ok(c, "CREATE TABLE t (a)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The lock is held from here to the COMMIT, and the inserted row stays invisible to other
    // connections until then.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);

    // The read goes on beside the writer; the write is refused; the temporary
    // table after it (which needs no lock on the file) is never made.
    auto out = runAll(c, {{"SELECT count(*) AS n FROM t", {}}, {"INSERT INTO t VALUES (2)", {}},
                             {"CREATE TEMP TABLE after_it (a)", {}}});
    ASSERT_EQ(out.results.size(), 1u);
    // The read succeeded and found 0 rows, as the other handle's INSERT was not yet committed.
    EXPECT_EQ((*out.results[0].rows)[0]["n"], 0);
    ASSERT_TRUE(out.error);
    EXPECT_TRUE(retried(out.error->id)) << out.error->id;
    EXPECT_FALSE(c.inTransaction());
    // temp.sqlite_master lists the temporary tables of this connection, so 0 means the third
    // statement did not run.
    EXPECT_EQ(count(c, "temp.sqlite_master"), 0);

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The same texts, compiled before the lock, run once it is gone.
    out = runAll(c, {{"INSERT INTO t VALUES (2)", {}}, {"SELECT count(*) AS n FROM t", {}}});
    EXPECT_FALSE(out.error);
    ASSERT_EQ(out.results.size(), 2u);
    // The row committed by the other handle and the one from this run.
    EXPECT_EQ((*out.results[1].rows)[0]["n"], 2);
}

TEST_F(SqliteConnectionTest, reusedStatementTextsFollowSchemaChangesAndReopening)
{
    SqliteConnection c;
    ASSERT_TRUE(openAndWait(c, file));
    // One and the same text is used throughout, so a statement compiled earlier may be picked up
    // again each time the table or file behind it has changed.
    const std::string select = "SELECT * FROM t";
    ok(c, "CREATE TABLE t (a)");
    ok(c, "INSERT INTO t VALUES ('first file')");
    EXPECT_EQ(ok(c, select).rows->dump(), R"([{"a":"first file"}])");
    // More distinct texts than the connection keeps, then the first again.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ((*ok(c, "SELECT " + std::to_string(i) + " AS n").rows)[0]["n"], i);
    // The answer must be the same whether the statement was kept or had to be compiled again.
    EXPECT_EQ(ok(c, select).rows->dump(), R"([{"a":"first file"}])");

    ok(c, "DROP TABLE t");
    // With the table gone, the text must fail as it would when new, not answer from its earlier
    // compilation.
    EXPECT_EQ(run(c, select).error.value_or(SqlError{}).id, 3001);
    ok(c, "CREATE TABLE t (b, c)");
    ok(c, "INSERT INTO t VALUES (1, 2)");
    // The star now stands for b and c, so the column names must be read afresh after the table was
    // replaced.
    EXPECT_EQ(ok(c, select).rows->dump(), R"([{"b":1,"c":2}])");

    // Closing finalizes every kept statement, so the file is really closed:
    // the last connection to leave a WAL file removes it.
    bool closed = false;
    c.close([&] { closed = true; });
    ASSERT_TRUE(loop.runUntil([&] { return closed; }));
    EXPECT_FALSE(fs::exists(fs::path(file.string() + "-wal")));

    // Reopened on another file, the same text reads that file.
    fs::path second = dir / "second.db";
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(second.c_str(), &raw), SQLITE_OK);
        // A different column name and value make it plain which file the answer came from.
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE t (z); INSERT INTO t VALUES ('second file');", nullptr, nullptr,
                      nullptr),
            SQLITE_OK);
        // Closed before the connection opens the file, so that no second handle is in play.
        sqlite3_close(raw);
    }
    ASSERT_TRUE(openAndWait(c, second));
    // A statement kept from the first file would give different columns or none at all.
    EXPECT_EQ(ok(c, select).rows->dump(), R"([{"z":"second file"}])");
}

} // namespace

// The loop goes first while the thread is still working: the outcome must be
// dropped, not posted to the loop that is gone (address sanitizer catches it).
TEST(SqliteConnectionLoopTest, aConnectionMayOutliveItsLoop)
{
    // The fixture is not used because its loop lives until the test is over; here the loop sits on
    // the heap and can be destroyed ahead of the connection.
    std::string pattern = (fs::temp_directory_path() / "qv-sqlite-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path dir = pattern;
    {
        auto loop = std::make_unique<RunLoop>();
        // The connection is given no loop by argument, so the test first makes sure that the new
        // one is the current one.
        ASSERT_EQ(&RunLoop::current(), loop.get());
        SqliteConnection c;
        bool opened = false;
        ASSERT_FALSE(c.open(dir / "late.db", [&] { opened = true; }, {}));
        ASSERT_TRUE(loop->runUntil([&] { return opened; }));
        bool reported = false;
        // Counting to 2000000 is meant to keep the connection's thread busy until after the loop
        // has been destroyed.
        ASSERT_FALSE(c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000000) "
                               "SELECT count(*) AS c FROM n",
            {}, [&](const SqlResult&) { reported = true; }, {}));
        // From here on the callback has no loop to run on, so reported must stay false.
        loop.reset();
        // c is destroyed here and waits for its thread, which finds no loop.
        EXPECT_FALSE(reported);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
