#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/storage/DamagedDatabaseRows.h"

using namespace qv::platform;
namespace fs = std::filesystem;

namespace {

struct DamagedDatabaseRowsTest : ::testing::Test {
    fs::path dir;
    fs::path file;
    static constexpr int ROWS = 400; // about four to a page: a hundred leaf pages

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "qv-damaged-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "qv_PC.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        std::string sql = "CREATE TABLE answers(problem TEXT, answer TEXT, tries INTEGER, score REAL, raw BLOB);"
                          "CREATE TABLE other(a); BEGIN;";
        for (int i = 1; i <= ROWS; ++i)
            sql += "INSERT INTO answers VALUES ('P" + std::to_string(i) + "', '" + std::string(900, 'a') + "', " +
                   std::to_string(i) + ", 0.5, x'00ff');";
        ASSERT_EQ(sqlite3_exec(db, (sql + "COMMIT;").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove_all(dir); }

    void zeroPage(int page)
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(page - 1) * 4096);
        f << std::string(4096, '\0');
    }
};

} // namespace

// A zeroed leaf page in the middle of a table costs only its own rows: the
// read goes on after it, the values keep their kinds, and the file is left
// as it was, its copy gone.
TEST_F(DamagedDatabaseRowsTest, aZeroedPageInTheMiddleCostsOnlyItsOwnRows)
{
    const auto pages = fs::file_size(file) / 4096;
    zeroPage(static_cast<int>(pages / 2));
    const auto size = fs::file_size(file);
    auto tables = DamagedDatabaseRows::read(file, {"answers", "missing"});
    ASSERT_EQ(tables.size(), 1u) << "a table the file lacks is left out";
    const auto& answers = tables[0];
    EXPECT_EQ(answers.columns, (std::vector<std::string>{"problem", "answer", "tries", "score", "raw"}));
    EXPECT_LT(answers.rows.size(), static_cast<size_t>(ROWS)) << "the zeroed page held rows";
    EXPECT_GE(answers.rows.size(), static_cast<size_t>(ROWS - 8)) << "more than one page's rows lost";
    ASSERT_FALSE(answers.rows.empty());
    EXPECT_EQ(std::get<std::string>(answers.rows.front()[0]), "P1");
    EXPECT_EQ(std::get<std::string>(answers.rows.back()[0]), "P" + std::to_string(ROWS)) << "rows after the page";
    EXPECT_EQ(std::get<std::int64_t>(answers.rows.back()[2]), ROWS);
    EXPECT_EQ(std::get<double>(answers.rows.back()[3]), 0.5);
    EXPECT_EQ(std::get<SqlBlob>(answers.rows.back()[4]), (SqlBlob{0x00, 0xff}));
    EXPECT_EQ(fs::file_size(file), size);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1u) << "the copy read is gone";
}

// The first leaf zeroed: the rows after it still read.
TEST_F(DamagedDatabaseRowsTest, theRowsAfterADamagedFirstLeafStillRead)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    int first = 0;
    sqlite3_exec(db, "SELECT rootpage FROM sqlite_master WHERE name = 'other'",
        [](void* p, int, char** v, char**) {
            *static_cast<int*>(p) = std::stoi(v[0]);
            return 0;
        },
        &first, nullptr);
    sqlite3_close(db);
    // The answers' leaves follow the two roots, the first of them just after the second root.
    zeroPage(first + 1);
    auto tables = DamagedDatabaseRows::read(file, {"answers"});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_GE(tables[0].rows.size(), static_cast<size_t>(ROWS - 8));
    EXPECT_LT(tables[0].rows.size(), static_cast<size_t>(ROWS));
}
