#pragma once

// Rows of an SQLite file read straight from it, for checks of what the program
// or the server stored, and a statement run on one, for what a test sets up
// there. A file that does not open or a statement that fails fails the test:
// a check that "nothing is there" must not pass because the table name is
// misspelt or the file is elsewhere.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv::testing {

struct SqlRow {
    std::vector<std::string> names;
    // NULL as nullopt.
    std::vector<std::optional<std::string>> values;
};

// Whether a file or table not there yet is a failure: for a wait that
// polls until the program has made them, it is only "nothing yet" (the wait
// fails on its own if they never come).
enum class SqlAbsent { Fails, IsEmpty };

inline std::vector<SqlRow> sqlRows(const std::filesystem::path& file, const std::string& sql,
    SqlAbsent absent = SqlAbsent::Fails)
{
    std::vector<SqlRow> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        if (absent == SqlAbsent::Fails)
            ADD_FAILURE() << "cannot open " << file << ": " << (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return out;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, &tail) != SQLITE_OK || !st) {
        const std::string error = sqlite3_errmsg(db);
        if (absent == SqlAbsent::Fails || error.rfind("no such table", 0) != 0)
            ADD_FAILURE() << file.filename() << ": " << sql << ": " << error;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
    for (; tail && *tail; ++tail)
        if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
            ADD_FAILURE() << "one statement at a time: " << sql;
            break;
        }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        SqlRow row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            row.names.emplace_back(sqlite3_column_name(st, i));
            auto* text = sqlite3_column_text(st, i);
            row.values.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text)) : std::nullopt);
        }
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        ADD_FAILURE() << file.filename() << ": " << sql << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The first column of each row, joined by ";" (NULL as "NULL").
inline std::string sqlFirstColumn(const std::filesystem::path& file, const std::string& sql)
{
    std::string out;
    for (const auto& row : sqlRows(file, sql)) {
        const auto& v = row.values.empty() ? std::optional<std::string>() : row.values[0];
        out += (out.empty() ? "" : ";") + v.value_or("NULL");
    }
    return out;
}

// A value bound to a statement's "?".
using SqlValue = std::variant<long long, std::string>;

// One statement on the file, once for each row of values bound in order (all
// in one transaction), or once with none: the server's tables as its
// administrator changes them, or a fault of the device's store that no tap
// makes. The file must be there; a fault stops the caller (ASSERT_NO_FATAL_FAILURE).
inline void sqlRun(const std::filesystem::path& file, const std::string& sql,
    const std::vector<std::vector<SqlValue>>& rows = {{}})
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        FAIL() << "cannot open " << file << ": " << error;
    }
    sqlite3_busy_timeout(db, 10000);
    // Each statement prepared, bound and stepped; the error text on a fault, empty on none.
    auto run = [db](const std::string& text, const std::vector<SqlValue>& values) -> std::string {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, text.c_str(), -1, &st, &tail) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            return sqlite3_errmsg(db);
        }
        for (; tail && *tail; ++tail)
            if (!std::isspace(static_cast<unsigned char>(*tail)) && *tail != ';') {
                sqlite3_finalize(st);
                return "one statement at a time";
            }
        if (sqlite3_bind_parameter_count(st) != static_cast<int>(values.size())) {
            sqlite3_finalize(st);
            return std::to_string(values.size()) + " values for " +
                   std::to_string(sqlite3_bind_parameter_count(st)) + " places";
        }
        for (size_t i = 0; i < values.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            if (const auto* number = std::get_if<long long>(&values[i]))
                sqlite3_bind_int64(st, at, *number);
            else
                sqlite3_bind_text(st, at, std::get<std::string>(values[i]).c_str(), -1, SQLITE_TRANSIENT);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(db));
    };
    const bool batch = rows.size() > 1;
    std::string error = batch ? run("BEGIN", {}) : std::string();
    for (size_t i = 0; error.empty() && i < rows.size(); ++i)
        error = run(sql, rows[i]);
    if (batch && error.empty())
        error = run("COMMIT", {});
    else if (batch)
        run("ROLLBACK", {});
    sqlite3_close(db);
    ASSERT_TRUE(error.empty()) << file.filename() << ": " << sql << ": " << error;
}

// The file held by another connection, as another program on the device
// might hold it, until release() or the end of the hold: the program's
// statements on it wait (and retry) meanwhile, whatever the machine's speed.
// Nothing is written: the lock is taken and given back.
class SqlFileHold {
public:
    explicit SqlFileHold(const std::filesystem::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            _held = step("BEGIN EXCLUSIVE");
        EXPECT_TRUE(_held) << "cannot hold " << file << ": " << (_db ? sqlite3_errmsg(_db) : "out of memory");
    }
    ~SqlFileHold() { release(); }
    SqlFileHold(const SqlFileHold&) = delete;
    SqlFileHold& operator=(const SqlFileHold&) = delete;

    bool held() const { return _held; }
    void release()
    {
        if (_held)
            step("ROLLBACK");
        _held = false;
        sqlite3_close(_db);
        _db = nullptr;
    }

private:
    bool step(const char* text)
    {
        sqlite3_stmt* st = nullptr;
        const bool done = sqlite3_prepare_v2(_db, text, -1, &st, nullptr) == SQLITE_OK && st &&
                          sqlite3_step(st) == SQLITE_DONE;
        sqlite3_finalize(st);
        return done;
    }

    sqlite3* _db = nullptr;
    bool _held = false;
};

} // namespace qv::testing
