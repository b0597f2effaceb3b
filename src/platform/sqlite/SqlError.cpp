#include "platform/sqlite/SqlError.h"

#include <sqlite3.h>

namespace qv::platform {

// SQLite result code (extended codes share their primary's row) -> id
//
// | primary code          | extended codes seen here                         | id   | retried by the caller |
// |-----------------------|--------------------------------------------------|------|-----------------------|
// | SQLITE_ERROR       1  | ERROR_MISSING_COLLSEQ, ERROR_RETRY, ERROR_SNAPSHOT | 3001 | no                  |
// | SQLITE_INTERNAL    2  |                                                  | 3002 | no                    |
// | SQLITE_PERM        3  |                                                  | 3003 | no                    |
// | SQLITE_ABORT       4  | ABORT_ROLLBACK                                   | 3004 | no                    |
// | SQLITE_BUSY        5  | BUSY_RECOVERY, BUSY_SNAPSHOT, BUSY_TIMEOUT       | 3105 | yes, after 500 ms     |
// | SQLITE_LOCKED      6  | LOCKED_SHAREDCACHE, LOCKED_VTAB                  | 3106 | yes, after 500 ms     |
// | SQLITE_NOMEM       7  |                                                  | 3007 | no                    |
// | SQLITE_READONLY    8  | READONLY_RECOVERY, _CANTLOCK, _ROLLBACK, _DBMOVED, _CANTINIT, _DIRECTORY | 3008 | no |
// | SQLITE_INTERRUPT   9  |                                                  | 3009 | no                    |
// | SQLITE_IOERR      10  | IOERR_READ, _WRITE, _FSYNC, _LOCK, _SHMLOCK ...  | 3010 | no                    |
// | SQLITE_CORRUPT    11  | CORRUPT_VTAB, _SEQUENCE, _INDEX                  | 3011 | no                    |
// | SQLITE_NOTFOUND   12  |                                                  | 3012 | no                    |
// | SQLITE_FULL       13  |                                                  | 3013 | no                    |
// | SQLITE_CANTOPEN   14  | CANTOPEN_ISDIR, _FULLPATH, _CONVPATH, _SYMLINK   | 3014 | no                    |
// | SQLITE_PROTOCOL   15  |                                                  | 3115 | yes, after 500 ms     |
// | SQLITE_EMPTY      16  |                                                  | 3016 | no                    |
// | SQLITE_SCHEMA     17  |                                                  | 3017 | no                    |
// | SQLITE_TOOBIG     18  |                                                  | 3018 | no                    |
// | SQLITE_CONSTRAINT 19  | CONSTRAINT_UNIQUE, _PRIMARYKEY, _NOTNULL, _CHECK, _FOREIGNKEY ... | 3019 | no   |
// | SQLITE_MISMATCH   20  |                                                  | 3020 | no                    |
// | SQLITE_MISUSE     21  |                                                  | 3021 | no                    |
// | SQLITE_NOLFS      22  |                                                  | 3022 | no                    |
// | SQLITE_AUTH       23  |                                                  | 3023 | no                    |
// | SQLITE_FORMAT     24  |                                                  | 3024 | no                    |
// | SQLITE_RANGE      25  |                                                  | 3025 | no                    |
// | SQLITE_NOTADB     26  |                                                  | 3026 | no                    |
// | SQLITE_NOTICE     27  |                                                  | 3027 | no                    |
// | SQLITE_WARNING    28  |                                                  | 3028 | no                    |
// | anything else         |                                                  | 3099 | no                    |
//
// IOERR_LOCK and READONLY_CANTLOCK are failures of the locking system
// itself, not another connection holding the file, so they stay outside the
// retried range. PROTOCOL is WAL's "lost a race for a lock" and clears on
// its own, like BUSY.
int SqlError::idForSqliteCode(int code)
{
    int primary = code & 0xff;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return 3100 + primary;
    default:
        break;
    }
    if (primary >= SQLITE_ERROR && primary <= SQLITE_WARNING)
        return 3000 + primary;
    return kUnknown;
}

SqlError SqlError::fromSqlite(int code, std::string message, const std::string& during)
{
    SqlError error;
    error.id = idForSqliteCode(code);
    if (message.empty())
        message = sqlite3_errstr(code);
    error.message = std::move(message);
    error.details = during + ": SQLite result " + std::to_string(code) + " (" + sqlite3_errstr(code) + ")";
    return error;
}

} // namespace qv::platform
