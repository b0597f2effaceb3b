/*
 * Defines a table of log entries and builds the statements to add an entry, read the oldest and
 * remove one by id. Ids come from the clock in milliseconds and rise with each insert built, so
 * sorting by id gives the order of the entries.
 */
#include "model/sqlite/tables/LogTable.h"

#include <algorithm>

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"
#include "utils/TimeStamp.h"

namespace qv {

namespace {

constexpr const char* kTableName = "log";

std::vector<SQLiteColumn> columnList()
{
    const std::string t = kTableName;
    return {
        SQLitePrimaryKey(t, "id", SQLiteDataType::TEXT),
        SQLiteColumn(t, "logCode", SQLiteDataType::TEXT),
        SQLiteColumn(t, "logDescription", SQLiteDataType::TEXT),
        SQLiteColumn(t, "username", SQLiteDataType::TEXT),
        SQLiteColumn(t, "parentEmail", SQLiteDataType::TEXT),
        SQLiteColumn(t, "studentID", SQLiteDataType::TEXT),
        SQLiteColumn(t, "subscriptionID", SQLiteDataType::TEXT),
        SQLiteColumn(t, "lti", SQLiteDataType::TEXT),
        SQLiteColumn(t, "eventDate", SQLiteDataType::TEXT),
        SQLiteColumn(t, "client", SQLiteDataType::TEXT),
    };
}

} // namespace

LogTable::LogTable() : SQLiteTable(kTableName, columnList()) {}

SQLiteStatement LogTable::insertUsingObject(const LogData& log, std::optional<std::int64_t> nowMs)
{
    std::int64_t now = nowMs ? *nowMs : static_cast<std::int64_t>(TimeStamp::now());
    // Two entries in one millisecond, or a clock set back, must not repeat an id. With _lastId
    // 1000, a time of 1000 gives 1001, and a time of 900 after that gives 1002.
    _lastId = std::max(now, _lastId + 1);
    // The values follow the order of columnList, so a column added there needs its value at the
    // same place here.
    return insert(std::to_string(_lastId), log.logCode, log.logDescription, log.username, log.parentEmail,
        log.studentID, log.subscriptionID, log.lti, log.eventDate, log.client());
}

SQLiteStatement LogTable::selectUsingFirstId() const
{
    // Ids are text and sort as text, which agrees with their number order only while they have
    // equally many digits, as present-day millisecond times do. An empty table gives no row.
    return select({}, {}, {}, {id().columnName()}, 1);
}

SQLiteStatement LogTable::removeUsingId(const std::string& id) const
{
    return remove({getValueCondition(this->id().columnName(), id)});
}

} // namespace qv
