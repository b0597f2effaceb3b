#pragma once

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/sqlite/SQLiteStatement.h"
#include "platform/codec/Json.h"

namespace qv::testing {

// A fresh SQLite file in the temporary folder, worked on synchronously
// through the C API: statements run exactly as the queue would run them
// (their SQL with their values bound), and the schema is read back with
// PRAGMA. Removed when the fixture ends.
class SqlTestFile {
public:
    struct Column {
        std::string name;
        std::string type;
        bool notNull = false;
        int pk = 0; // position in the primary key, from 1; 0 when not a key column
    };
    struct Index {
        std::string name;
        std::vector<std::string> columns;
        std::string sql;
    };

    SqlTestFile()
    {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path()
            / ("qv_tables_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".db");
        std::filesystem::remove(_path);
        if (sqlite3_open(_path.c_str(), &_db) != SQLITE_OK)
            throw std::runtime_error("cannot open " + _path.string());
    }
    ~SqlTestFile()
    {
        sqlite3_close(_db);
        std::filesystem::remove(_path);
    }
    SqlTestFile(const SqlTestFile&) = delete;
    SqlTestFile& operator=(const SqlTestFile&) = delete;

    // A fixture statement of the test itself.
    void exec(const std::string& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string message = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(message + " in " + sql);
        }
    }

    // Runs the statement's SQL with its values bound; the rows as an array of
    // records, or null when there were none (as the connection reports them).
    // An engine error throws std::runtime_error with SQLite's message.
    Json run(const SQLiteStatement& statement)
    {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(_db, statement.sql().c_str(), -1, &st, &tail) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(_db)) + " in " + statement.sql());
        if (tail && *tail)
            throw std::runtime_error("more than one statement in " + statement.sql());
        if (sqlite3_bind_parameter_count(st) != static_cast<int>(statement.params().size())) {
            sqlite3_finalize(st);
            throw std::runtime_error("placeholders and values differ in " + statement.sql());
        }
        for (size_t i = 0; i < statement.params().size(); ++i)
            bind(st, static_cast<int>(i + 1), statement.params()[i]);
        Json rows = Json::array();
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Json row = Json::object();
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row[sqlite3_column_name(st, c)] = columnValue(st, c);
            rows.push_back(std::move(row));
        }
        std::string message = sqlite3_errmsg(_db);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(message + " in " + statement.sql());
        return rows.empty() ? Json() : rows;
    }

    // A query of the test's own, rows as records (empty array when none).
    Json query(const std::string& sql)
    {
        Json rows = run(SQLiteStatement(sql));
        return rows.is_null() ? Json::array() : rows;
    }

    std::vector<Column> columns(const std::string& table)
    {
        std::vector<Column> out;
        for (const auto& r : query("PRAGMA table_info(" + table + ")"))
            out.push_back({r["name"].get<std::string>(), r["type"].get<std::string>(), r["notnull"].get<int>() != 0,
                r["pk"].get<int>()});
        return out;
    }

    // The indexes made by CREATE INDEX, in name order.
    std::vector<Index> indexes(const std::string& table)
    {
        std::vector<Index> out;
        for (const auto& r : query("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '" + table
                 + "' AND sql IS NOT NULL ORDER BY name")) {
            Index index{r["name"].get<std::string>(), {}, r["sql"].get<std::string>()};
            for (const auto& c : query("PRAGMA index_info(" + index.name + ")"))
                index.columns.push_back(c["name"].get<std::string>());
            out.push_back(index);
        }
        return out;
    }

    std::vector<std::string> tableNames()
    {
        std::vector<std::string> out;
        for (const auto& r : query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
            out.push_back(r["name"].get<std::string>());
        return out;
    }

    // The storage class SQLite gave a value: "integer", "real", "text", "null".
    std::string typeOf(const std::string& table, const std::string& column, const std::string& where = "1")
    {
        Json rows = query("SELECT typeof(" + column + ") AS t FROM " + table + " WHERE " + where);
        return rows.empty() ? "" : rows[0]["t"].get<std::string>();
    }

private:
    static void bind(sqlite3_stmt* st, int i, const platform::SqlValue& value)
    {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::nullptr_t>)
                    sqlite3_bind_null(st, i);
                else if constexpr (std::is_same_v<T, std::int64_t>)
                    sqlite3_bind_int64(st, i, v);
                else if constexpr (std::is_same_v<T, double>)
                    sqlite3_bind_double(st, i, v);
                else if constexpr (std::is_same_v<T, std::string>)
                    sqlite3_bind_text(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                else
                    sqlite3_bind_blob(st, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            },
            value);
    }

    static Json columnValue(sqlite3_stmt* st, int c)
    {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(st, c);
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, c);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                static_cast<size_t>(sqlite3_column_bytes(st, c)));
        case SQLITE_NULL:
            return nullptr;
        default:
            return "<blob>";
        }
    }

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
};

} // namespace qv::testing
