/*
 * Checks how SQLite result codes become the ids of SqlError, first for chosen codes and then
 * across the whole range of primary and extended codes. What matters to callers is the range from
 * kRetriedFirst to kRetriedLast, since an id inside it marks a failure worth trying again.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/sqlite/SqlError.h"

using namespace qv::platform;

namespace {

// Both ends belong to the range.
bool retried(int id) { return id >= SqlError::kRetriedFirst && id <= SqlError::kRetriedLast; }

TEST(SqlError, importantRowsOfTheMap)
{
    // Extended codes share the id of their primary code here, so the three BUSY rows all give
    // 3105.
    struct Row {
        int code;
        int id;
    } rows[] = {
        {SQLITE_BUSY, 3105},
        {SQLITE_BUSY_SNAPSHOT, 3105},
        {SQLITE_BUSY_RECOVERY, 3105},
        {SQLITE_LOCKED, 3106},
        {SQLITE_LOCKED_SHAREDCACHE, 3106},
        {SQLITE_PROTOCOL, 3115},
        {SQLITE_ERROR, 3001},
        {SQLITE_CONSTRAINT_UNIQUE, 3019},
        {SQLITE_CONSTRAINT_PRIMARYKEY, 3019},
        {SQLITE_CONSTRAINT_NOTNULL, 3019},
        {SQLITE_IOERR_WRITE, 3010},
        {SQLITE_IOERR_LOCK, 3010},
        {SQLITE_READONLY_CANTLOCK, 3008},
        {SQLITE_CORRUPT, 3011},
        {SQLITE_CANTOPEN, 3014},
        {SQLITE_FULL, 3013},
        {SQLITE_NOTADB, 3026},
        {SQLITE_ROW, SqlError::kUnknown},
        {0, SqlError::kUnknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SqlError::idForSqliteCode(row.code), row.id) << "code " << row.code;
}

// Over every primary and extended code: only contention lands in the retried
// range, and no engine error can pass for a refusal at start.
TEST(SqlError, onlyBusyLockedAndProtocolAreRetried)
{
    for (int code = 1; code <= 0xffff; ++code) {
        // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xff is 5, SQLITE_BUSY.
        int primary = code & 0xff;
        int id = SqlError::idForSqliteCode(code);
        bool contention = primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PROTOCOL;
        ASSERT_EQ(retried(id), contention) << "code " << code << " id " << id;
        ASSERT_NE(id, SqlError::kRefusedBusy) << "code " << code;
        ASSERT_NE(id, SqlError::kRefusedNotOpen) << "code " << code;
    }
    // The refusals at start lie in the retried range although no engine code maps to them.
    EXPECT_TRUE(retried(SqlError::kRefusedBusy));
    EXPECT_TRUE(retried(SqlError::kRefusedNotOpen));
    EXPECT_FALSE(retried(SqlError::kNotOneStatement));
    EXPECT_FALSE(retried(SqlError::kParameterCount));
    EXPECT_FALSE(retried(SqlError::kUnknown));
}

TEST(SqlError, fromSqliteFillsMessageAndDetails)
{
    auto error = SqlError::fromSqlite(SQLITE_BUSY_SNAPSHOT, "", "step");
    EXPECT_EQ(error.id, 3105);
    EXPECT_EQ(error.message, sqlite3_errstr(SQLITE_BUSY_SNAPSHOT));
    // The details name both the operation and the numeric code.
    EXPECT_NE(error.details.find("step"), std::string::npos);
    EXPECT_NE(error.details.find(std::to_string(SQLITE_BUSY_SNAPSHOT)), std::string::npos);

    // A message handed in is kept word for word.
    EXPECT_EQ(SqlError::fromSqlite(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: t.k", "step").message,
        "UNIQUE constraint failed: t.k");
}

} // namespace
