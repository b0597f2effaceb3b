#pragma once

// Error ids of the SQLite connection. Callers decide on the id alone:
// 3100-3199 is a busy or locked file (retried later), 3104 and 3119 are
// refusals at start (restarted at once), anything else is a real failure
// that retrying cannot mend. Primary codes of SQLite keep their number
// (id = 3000 + code) unless they mean contention.
//
// | cause                                              | id         | how it reaches the caller |
// |----------------------------------------------------|------------|---------------------------|
// | SQLITE_BUSY (5) and BUSY_RECOVERY/SNAPSHOT/TIMEOUT | 3105       | error callback            |
// | SQLITE_LOCKED (6) and LOCKED_SHAREDCACHE/VTAB      | 3106       | error callback            |
// | SQLITE_PROTOCOL (15), WAL lock race                | 3115       | error callback            |
// | start while the open is in progress; open twice    | 3119       | returned by the call      |
// | start before open, after a failed open or close    | 3104       | returned by the call      |
// | SQLITE_ERROR (1): syntax, no such table or column  | 3001       | error callback            |
// | SQLITE_CONSTRAINT (19): unique, not null, check    | 3019       | error callback            |
// | SQLITE_IOERR (10), CORRUPT (11), CANTOPEN (14)     | 3010 ...   | error callback            |
// | SQLITE_NOTADB (26): not a database file            | 3026       | error callback            |
// | any other SQLite code c from 2 to 28               | 3000 + c   | error callback            |
// | a code this table does not know                    | 3099       | error callback            |
// | the text holds no statement or more than one       | 3201       | error callback            |
// | the parameter count differs from the placeholders  | 3202       | error callback            |
//
// The full map, extended codes included, is beside SqlError::idForSqliteCode.

#include <string>

namespace qv::platform {

struct SqlError {
    static constexpr int kRetriedFirst = 3100; // busy or locked: the caller waits and retries
    static constexpr int kRetriedLast = 3199;
    static constexpr int kRefusedNotOpen = 3104;
    static constexpr int kRefusedBusy = 3119;
    static constexpr int kUnknown = 3099;
    static constexpr int kNotOneStatement = 3201;
    static constexpr int kParameterCount = 3202;

    int id = 0;
    std::string message; // what went wrong, as the engine says it
    std::string details; // where: the step and SQLite's extended result code

    // The id of an SQLite result code (primary or extended).
    static int idForSqliteCode(int code);
    static SqlError fromSqlite(int code, std::string message, const std::string& during);
};

} // namespace qv::platform
