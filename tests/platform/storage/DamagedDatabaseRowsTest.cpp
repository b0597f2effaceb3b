/*
 * Builds a small SQLite database on disk, damages chosen pages or header bytes, and compares the
 * rows DamagedDatabaseRows::read still gives with the rows that should survive. The fixture makes
 * a new folder and database, and the tests write straight over the file while no connection is
 * open. The rows to expect come from parsing the b-tree pages of the undamaged file, so that scan
 * has to run before the damage is done. All page arithmetic here takes pages of 4096 bytes,
 * numbered from 1 as SQLite numbers them.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/DamagedDatabaseRows.h"

using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

// A struct keeps the members public, which the damage functions further down need: they get the
// fixture as an argument and use its file and zeroPage from outside the class.
struct DamagedDatabaseRowsTest : ::testing::Test {
    fs::path dir;
    fs::path file;
    static constexpr int ROWS = 400; // about four to a page: a hundred leaf pages

    void SetUp() override
    {
        // mkdtemp replaces the six X's in the buffer it is given, so the pattern has to be a
        // writable string, and it holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "qv-damaged-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "qv_PC.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The columns cover text, integer, real and blob values, so a kind lost in reading shows.
        // The second table stays empty; its root page is created right after that of answers,
        // before any row needs a leaf.
        std::string sql = "CREATE TABLE answers(problem TEXT, answer TEXT, tries INTEGER, score REAL, raw BLOB);"
                          "CREATE TABLE other(a); BEGIN;";
        // The table has no INTEGER PRIMARY KEY and starts empty, so row i gets rowid i. The case
        // test relies on this when it turns a rowid found on a page back into the text "P" +
        // rowid.
        for (int i = 1; i <= ROWS; ++i)
            sql += "INSERT INTO answers VALUES ('P" + std::to_string(i) + "', '" + std::string(900, 'a') + "', " +
                   std::to_string(i) + ", 0.5, x'00ff');";
        ASSERT_EQ(sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Page 1 starts at offset 0, so page 3 starts at 2 * 4096 = 8192. Opening for both in and out
    // keeps the rest of the file; out alone would truncate it.
    void zeroPage(int page)
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
        f << std::string(4096, '\0');
    }
};

} // namespace

// Read past a zeroed page, the values keep their kinds, a table the file
// lacks is left out, and the file is left as it was, its copy gone.
TEST_F(DamagedDatabaseRowsTest, theRowsReadKeepTheirKindsAndTheFileIsLeftAsItWas)
{
    // The middle page is a leaf of answers, well away from both ends, so the first and the last
    // row must still be there after the damage.
    const auto pages = fs::file_size(file) / 4096;
    zeroPage(static_cast<int>(pages / 2));
    const auto size = fs::file_size(file);
    auto tables = DamagedDatabaseRows::read(file, {"answers", "missing"});
    ASSERT_EQ(tables.size(), 1u) << "a table the file lacks is left out";
    const auto& answers = tables[0];
    EXPECT_EQ(answers.columns, (std::vector<std::string>{"problem", "answer", "tries", "score", "raw"}));
    ASSERT_FALSE(answers.rows.empty());
    // std::get throws when the value holds another kind, so these lines check the kind as well as
    // the value: an integer given back as text would fail the test.
    EXPECT_EQ(std::get<std::string>(answers.rows.front()[0]), "P1");
    EXPECT_EQ(std::get<std::string>(answers.rows.back()[0]), "P" + std::to_string(ROWS)) << "rows after the page";
    EXPECT_EQ(std::get<std::int64_t>(answers.rows.back()[2]), ROWS);
    EXPECT_EQ(std::get<double>(answers.rows.back()[3]), 0.5);
    EXPECT_EQ(std::get<SqlBlob>(answers.rows.back()[4]), (SqlBlob{0x00, 0xff}));
    EXPECT_EQ(fs::file_size(file), size);
    // The folder held just the database before the read, so one entry now means that no copy, log
    // or journal was left beside it.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1u) << "the copy read is gone";
}

namespace {

// The rowids a table leaf page holds, read from its cells.
std::vector<std::int64_t> rowidsOnPage(const std::string& page)
{
    // Decodes a SQLite varint and moves the offset past it. Each byte gives seven bits, high bits
    // first, and a set top bit means another byte follows; a ninth byte gives all its eight bits.
    // For example 0x83 0x10 is 3 * 128 + 16 = 400.
    auto varint = [&](size_t& at) {
        std::int64_t v = 0;
        for (int i = 0; i < 9 && at < page.size(); ++i) {
            unsigned char b = static_cast<unsigned char>(page[at++]);
            if (i == 8)
                return (v << 8) | b;
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80))
                break;
        }
        return v;
    };
    std::vector<std::int64_t> rowids;
    // 0x0d marks a table leaf. Interior pages, such as the root of answers once it has many
    // leaves, carry another type byte and give no rowids, as they hold no rows.
    if (page.size() < 8 || static_cast<unsigned char>(page[0]) != 0x0d)
        return rowids;
    const int cells = (static_cast<unsigned char>(page[3]) << 8) | static_cast<unsigned char>(page[4]);
    for (int c = 0; c < cells; ++c) {
        // The array of two-byte, big-endian cell offsets starts right after the 8-byte leaf header
        // and is kept in key order, so the rowids come out ascending whatever the order of the
        // cells' bytes.
        size_t at = (static_cast<unsigned char>(page[8 + 2 * c]) << 8) | static_cast<unsigned char>(page[9 + 2 * c]);
        varint(at); // the payload's length
        rowids.push_back(varint(at));
    }
    return rowids;
}

struct DamageCase {
    const char* name;
    // Damages the file; gives the pages whose rows are lost with it.
    std::function<std::set<int>(DamagedDatabaseRowsTest&)> damage;
    // Zero leaves the database in its default journal mode; above zero, that many rows are added
    // in WAL mode before the damage.
    int walRows = 0; // rows written after the file's last checkpoint, in its log alone
};

} // namespace

// Each damage costs the rows of the pages it took and no others: the read
// goes on past a damaged leaf at the first row that reads again, a header
// written over (16 or all 100 bytes) is put back, and rows that were only
// in the write-ahead log when the file was damaged are read with it.
TEST_F(DamagedDatabaseRowsTest, eachDamageCostsOnlyTheRowsOfThePagesItTook)
{
    // Asks the schema table for a table's root page. It needs a readable file, so a damage
    // function calls it before it writes anything.
    auto rootOf = [](DamagedDatabaseRowsTest& t, const char* table) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(t.file.c_str(), &db), SQLITE_OK);
        int root = 0;
        sqlite3_exec(db, ("SELECT rootpage FROM sqlite_master WHERE name = '" + std::string(table) + "'").c_str(),
            [](void* p, int, char** v, char**) {
                *static_cast<int*>(p) = std::stoi(v[0]);
                return 0;
            },
            &root, nullptr);
        sqlite3_close(db);
        return root;
    };
    // Writes from offset 0. Page 1 holds the schema and no answers, so no page is reported as
    // lost. 16 bytes cover the format string; 100 cover the whole database header, page size
    // included, and stop just before the page's b-tree header.
    auto overwriteHeader = [](DamagedDatabaseRowsTest& t, size_t bytes) {
        std::fstream f(t.file, std::ios::in | std::ios::out | std::ios::binary);
        f << std::string(bytes, '\x5a');
        return std::set<int>{};
    };
    const std::vector<DamageCase> cases = {
        {"a zeroed page in the middle", [](DamagedDatabaseRowsTest& t) {
             int page = static_cast<int>(fs::file_size(t.file) / 4096 / 2);
             t.zeroPage(page);
             return std::set<int>{page};
         }},
        // The answers' leaves follow the two roots, the first of them just after the second root.
        {"the first leaf zeroed", [&](DamagedDatabaseRowsTest& t) {
             int page = rootOf(t, "other") + 1;
             t.zeroPage(page);
             return std::set<int>{page};
         }},
        {"a zeroed page and two after it", [](DamagedDatabaseRowsTest& t) {
             int page = static_cast<int>(fs::file_size(t.file) / 4096 / 3);
             for (int p = page; p < page + 3; ++p)
                 t.zeroPage(p);
             return std::set<int>{page, page + 1, page + 2};
         }},
        {"the file cut in half", [](DamagedDatabaseRowsTest& t) {
             int pages = static_cast<int>(fs::file_size(t.file) / 4096);
             // Integer division rounds down: of 103 pages the first 51 stay, and pages 52 to 103
             // are reported as gone.
             fs::resize_file(t.file, static_cast<uintmax_t>(pages / 2) * 4096);
             std::set<int> gone;
             for (int p = pages / 2 + 1; p <= pages; ++p)
                 gone.insert(p);
             return gone;
         }},
        {"a 16-byte header written over", [&](DamagedDatabaseRowsTest& t) { return overwriteHeader(t, 16); }},
        {"the 100-byte header written over", [&](DamagedDatabaseRowsTest& t) { return overwriteHeader(t, 100); }},
        {"the header written over, the last answers in the log alone",
            [&](DamagedDatabaseRowsTest& t) { return overwriteHeader(t, 100); }, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once and will run TearDown at the end, so each case
        // first removes the present folder and then builds a new one. Damage never carries over to
        // the next case.
        TearDown();
        SetUp();
        if (c.walRows) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            // Without this, closing the last connection would checkpoint the log into the database
            // and delete it, and the case would no longer have rows in the log alone.
            ASSERT_EQ(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
            std::string sql = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; BEGIN;";
            for (int i = ROWS + 1; i <= ROWS + c.walRows; ++i)
                sql += "INSERT INTO answers VALUES ('P" + std::to_string(i) + "', 'in the log', " + std::to_string(i)
                    + ", 0.5, x'00ff');";
            ASSERT_EQ(sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u) << "the last answers are in the log";
        }
        // Where each row lies, from the sound file.
        std::map<int, std::vector<std::int64_t>> pages;
        {
            std::ifstream in(file, std::ios::binary);
            std::string page(4096, '\0');
            // Page 1 is counted but not parsed: its b-tree header comes after the 100-byte file
            // header, not at offset 0 where rowidsOnPage looks.
            for (int p = 1; in.read(page.data(), 4096); ++p)
                if (p > 1)
                    pages[p] = rowidsOnPage(page);
        }
        const std::set<int> lost = c.damage(*this);
        std::vector<std::string> expected;
        // The map goes through the pages in ascending order, and the rows were inserted in rowid
        // order, so the expected list is in rowid order too.
        for (const auto& [page, rowids] : pages)
            if (!lost.count(page))
                for (auto rowid : rowids)
                    if (rowid <= ROWS)
                        expected.push_back("P" + std::to_string(rowid));
        for (int i = ROWS + 1; i <= ROWS + c.walRows; ++i)
            expected.push_back("P" + std::to_string(i));
        // Guards against an empty comparison: more than 133 of the 400 rows must be expected,
        // which even the file cut in half has to meet.
        ASSERT_GT(expected.size(), static_cast<size_t>(ROWS / 3));
        auto tables = DamagedDatabaseRows::read(file, {"answers"});
        ASSERT_EQ(tables.size(), 1u);
        std::vector<std::string> kept;
        for (const auto& row : tables[0].rows)
            kept.push_back(std::get<std::string>(row[0]));
        // Comparing the whole lists also catches rows given twice or out of order, which a
        // comparison of counts could miss.
        EXPECT_EQ(kept, expected) << kept.size() << " rows read of " << expected.size();
    }
}
