#pragma once

#include <cstdint>
#include <optional>

#include "model/data/LogData.h"
#include "model/sqlite/SQLiteTable.h"

namespace qv {

// Diagnostic records waiting for upload, oldest first. A record's id is the
// time its insert was built, in milliseconds as decimal text; an insert built
// in the same millisecond as the one before takes the next free millisecond,
// so ids stay distinct and in creation order.
class LogTable : public SQLiteTable {
public:
    LogTable();

    // A plain insert; nowMs defaults to the wall clock.
    SQLiteStatement insertUsingObject(const LogData& log, std::optional<std::int64_t> nowMs = {});
    SQLiteStatement selectUsingFirstId() const;
    SQLiteStatement removeUsingId(const std::string& id) const;

private:
    std::int64_t _lastId = 0;

    const SQLiteColumn& id() const { return column("id"); }
    const SQLiteColumn& logCode() const { return column("logCode"); }
    const SQLiteColumn& logDescription() const { return column("logDescription"); }
    const SQLiteColumn& username() const { return column("username"); }
    const SQLiteColumn& parentEmail() const { return column("parentEmail"); }
    const SQLiteColumn& studentID() const { return column("studentID"); }
    const SQLiteColumn& subscriptionID() const { return column("subscriptionID"); }
    const SQLiteColumn& lti() const { return column("lti"); }
    const SQLiteColumn& eventDate() const { return column("eventDate"); }
    const SQLiteColumn& client() const { return column("client"); }
};

} // namespace qv
