#include "platform/storage/DamagedDatabaseRows.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace qv::platform {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[] = "SQLite format 3"; // with its closing zero: the file's first 16 bytes

// The header's fields that are the same in every file this program makes
// (4 KiB pages, the write-ahead log, no reserved bytes, no vacuum, UTF-8),
// at their offsets. A header written over past its first words reads again
// with them; the counters and the size in pages are left, or read from the file.
struct Field {
    int at;
    std::vector<unsigned char> bytes;
};
const std::vector<Field>& fixedFields()
{
    static const std::vector<Field> fields = {
        {16, {0x10, 0x00}},                  // page size 4096
        {18, {2, 2, 0, 64, 32, 32}},         // log format to write and read, reserved bytes, payload fractions
        {28, {0, 0, 0, 0}},                  // size in pages: from the file's length
        {32, {0, 0, 0, 0, 0, 0, 0, 0}},      // no free-list
        {44, {0, 0, 0, 4}},                  // schema format
        {52, {0, 0, 0, 0}},                  // no auto-vacuum
        {56, {0, 0, 0, 1}},                  // UTF-8
        {64, {0, 0, 0, 0}},                  // no incremental vacuum
    };
    return fields;
}

// Puts back the header's first words and its fixed fields where they differ.
void mendHeader(const fs::path& copy)
{
    std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
    char head[100] = {};
    f.read(head, sizeof head);
    if (!f)
        return;
    f.clear();
    const bool magicLost = std::memcmp(head, kMagic, 16) != 0;
    if (magicLost) {
        f.seekp(0);
        f.write(kMagic, 16);
    }
    for (const auto& field : fixedFields()) {
        // The size in pages is only mended with the rest of a header written over.
        if (field.at == 28 && !magicLost)
            continue;
        if (std::memcmp(head + field.at, field.bytes.data(), field.bytes.size()) == 0)
            continue;
        f.seekp(field.at);
        f.write(reinterpret_cast<const char*>(field.bytes.data()), static_cast<std::streamsize>(field.bytes.size()));
    }
}

struct Statement {
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* stmt = nullptr;
};

std::string sqlName(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

SqlValue valueOf(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
            static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB: {
        auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, column));
        return SqlBlob(bytes, bytes + sqlite3_column_bytes(stmt, column));
    }
    default:
        return nullptr;
    }
}

// The smallest rowid of the table at or above from, when the pages that
// seek goes through read; nullopt when they do not; INT64_MIN when no row is there.
std::optional<std::int64_t> firstRowidFrom(sqlite3* db, const std::string& table, std::int64_t from)
{
    Statement s(db, "SELECT rowid FROM " + sqlName(table) + " WHERE rowid >= ? ORDER BY rowid LIMIT 1");
    if (!s.stmt)
        return std::nullopt;
    sqlite3_bind_int64(s.stmt, 1, from);
    int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW)
        return sqlite3_column_int64(s.stmt, 0);
    if (rc == SQLITE_DONE)
        return std::numeric_limits<std::int64_t>::min();
    return std::nullopt;
}

// Past a stretch that does not read (from `failed` on): the first rowid that
// reads again, found by doubling steps and then narrowed, so that a readable
// page just after the damaged one is not skipped. nullopt: nothing more reads.
std::optional<std::int64_t> nextReadable(sqlite3* db, const std::string& table, std::int64_t failed)
{
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    // Rowids the engine gives start at 1: steps from far below would never land among them.
    std::int64_t bad = failed < 0 ? 0 : failed;
    for (std::int64_t step = 1;; step = step > top / 2 ? top : step * 2) {
        if (bad > top - step)
            return std::nullopt;
        std::int64_t probe = bad + step;
        auto found = firstRowidFrom(db, table, probe);
        if (!found) {
            if (step == top)
                return std::nullopt;
            continue;
        }
        if (*found == std::numeric_limits<std::int64_t>::min())
            return std::nullopt;
        // Between the last probe that failed and this one, the lowest that still reads.
        std::int64_t low = probe - step, high = probe, first = *found;
        while (high - low > 1) {
            std::int64_t middle = low + (high - low) / 2;
            auto at = firstRowidFrom(db, table, middle);
            if (at && *at != std::numeric_limits<std::int64_t>::min()) {
                high = middle;
                first = *at;
            } else {
                low = middle;
            }
        }
        return first;
    }
}

void readTable(sqlite3* db, DamagedDatabaseRows::Table& table)
{
    {
        Statement info(db, "PRAGMA table_info(" + sqlName(table.name) + ")");
        while (info.stmt && sqlite3_step(info.stmt) == SQLITE_ROW)
            table.columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.stmt, 1)));
    }
    if (table.columns.empty())
        return;
    std::string list;
    for (const auto& column : table.columns)
        list += ", " + sqlName(column);
    const std::string sql = "SELECT rowid" + list + " FROM " + sqlName(table.name) + " WHERE rowid >= ? ORDER BY rowid";
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    while (true) {
        Statement s(db, sql);
        if (!s.stmt)
            return;
        sqlite3_bind_int64(s.stmt, 1, from);
        std::optional<std::int64_t> last;
        int rc;
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            last = sqlite3_column_int64(s.stmt, 0);
            std::vector<SqlValue> row;
            for (int i = 1; i <= static_cast<int>(table.columns.size()); ++i)
                row.push_back(valueOf(s.stmt, i));
            table.rows.push_back(std::move(row));
        }
        if (rc == SQLITE_DONE)
            return;
        // A page that does not read: go on after it.
        auto next = nextReadable(db, table.name, last ? *last : from);
        if (!next || *next <= (last ? *last : from))
            return;
        from = *next;
    }
}

bool copyFile(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

} // namespace

std::vector<DamagedDatabaseRows::Table> DamagedDatabaseRows::read(const fs::path& file,
    const std::vector<std::string>& tables)
{
    std::vector<Table> kept;
    const fs::path copy = file.string() + ".reading";
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(copy.string() + suffix, ec);
    if (!copyFile(file, copy))
        return kept;
    // The last writes may still be in the write-ahead log: it is read with the file.
    if (fs::exists(file.string() + "-wal", ec))
        copyFile(file.string() + "-wal", copy.string() + "-wal");
    mendHeader(copy);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // An index whose root page was lost fails every statement unless the
        // schema's faults are let through; only the tables' own trees are read.
        sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
        for (const auto& name : tables) {
            Table table{name, {}, {}};
            readTable(db, table);
            if (!table.columns.empty())
                kept.push_back(std::move(table));
        }
    }
    sqlite3_close(db);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(copy.string() + suffix, ec);
    return kept;
}

} // namespace qv::platform
