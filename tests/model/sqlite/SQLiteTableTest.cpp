/*
 * Checks the SQL that table objects build, first by comparing texts and bound values with expected
 * ones, then by running statements on a scratch SQLite file and reading the rows back. A statement
 * has two faces: text() shows the values written in, while sql() holds "?" marks and params() the
 * values for them in order. Just the second face reaches the engine, through SqlTestFile::run. The
 * tables come from two small helpers and each test that needs an engine opens its own file, so the
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/sqlite/SQLiteDataType.h"
#include "model/sqlite/SQLitePrimaryKey.h"
#include "model/sqlite/SQLiteTable.h"
#include "model/sqlite/SqlTestFile.h"

using namespace qv;
using platform::SqlValue;
using qv::testing::SqlTestFile;

namespace {

// Two small tables of the builder's own, apart from the course's tables.
SQLiteTable ebookTable()
{
    // The column order here is the order in which the insert calls take their values: userID,
    // data, syncID.
    return SQLiteTable("ebook",
        {SQLitePrimaryKey("ebook", "userID", SQLiteDataType::TEXT), SQLiteColumn("ebook", "data", SQLiteDataType::TEXT),
            SQLiteColumn("ebook", "syncID", SQLiteDataType::INTEGER)});
}

// Covers what the first table lacks: a key over two columns, an index over two columns, and an
// index whose column carries extra words.
SQLiteTable pairTable()
{
    return SQLiteTable("t",
        {SQLitePrimaryKey("t", "a", SQLiteDataType::INTEGER), SQLitePrimaryKey("t", "b", SQLiteDataType::TEXT),
            SQLiteColumn("t", "c", SQLiteDataType::TEXT)},
        {SQLiteIndex("t", {"a", "b"}), SQLiteIndex("t", {"c"}, {"COLLATE", "NOCASE"})});
}

TEST(SQLiteTable, createDropAndIndexTexts)
{
    auto ebook = ebookTable();
    // NOT NULL is spelled out on the key column because SQLite otherwise lets NULL into a key that
    // is not an INTEGER PRIMARY KEY. The key is a clause of its own, so the same form also serves
    // a key of several columns.
    EXPECT_EQ(ebook.createStatement().text(),
        "CREATE TABLE IF NOT EXISTS ebook (userID TEXT NOT NULL, data TEXT, syncID INTEGER, PRIMARY KEY (userID));");
    EXPECT_EQ(ebook.dropStatement().text(), "DROP TABLE IF EXISTS ebook;");
    EXPECT_TRUE(ebook.indexes().empty());

    auto t = pairTable();
    EXPECT_EQ(t.createStatement().text(),
        "CREATE TABLE IF NOT EXISTS t (a INTEGER NOT NULL, b TEXT NOT NULL, c TEXT, PRIMARY KEY (a, b));");
    // Asserted, not just expected, because the next lines index into the list.
    ASSERT_EQ(t.indexes().size(), 2u);
    EXPECT_EQ(t.indexes()[0].name(), "t_a_b_idx");
    EXPECT_EQ(t.indexes()[0].createStatement().text(), "CREATE INDEX IF NOT EXISTS t_a_b_idx ON t(a, b);");
    // The collation goes inside the parentheses after the column and stays out of the index name,
    // which is built from table and columns alone.
    EXPECT_EQ(t.indexes()[1].createStatement().text(), "CREATE INDEX IF NOT EXISTS t_c_idx ON t(c COLLATE NOCASE);");

    // Without a key column the PRIMARY KEY clause is left out altogether, and x may be null.
    SQLiteTable keyless("k", {SQLiteColumn("k", "x", SQLiteDataType::TEXT)});
    EXPECT_EQ(keyless.createStatement().text(), "CREATE TABLE IF NOT EXISTS k (x TEXT);");
    EXPECT_EQ(keyless.column("x").fullName(), "k.x");
    EXPECT_THROW(keyless.column("y"), std::out_of_range);
}

TEST(SQLiteTable, dropByNameQuotesNamesThatAreNoPlainIdentifier)
{
    EXPECT_EQ(SQLiteTable::dropUsingName("lesson").text(), "DROP TABLE IF EXISTS lesson;");
    EXPECT_EQ(SQLiteTable::dropUsingName("sketchesQ").text(), "DROP TABLE IF EXISTS sketchesQ;");
    // The space and semicolon force double quotes, which make the whole text one identifier. A
    // double quote inside the name is doubled, so a"b becomes "a""b".
    EXPECT_EQ(SQLiteTable::dropUsingName("x; DROP TABLE y").text(), "DROP TABLE IF EXISTS \"x; DROP TABLE y\";");
    EXPECT_EQ(SQLiteTable::dropUsingName("a\"b").text(), "DROP TABLE IF EXISTS \"a\"\"b\";");

    // Both tables exist, so y surviving proves the name was read as one identifier. Unquoted, the
    // text would split at the semicolon, and run() throws when anything follows the first
    // statement.
    SqlTestFile db;
    db.exec("CREATE TABLE \"x; DROP TABLE y\" (a); CREATE TABLE y (a);");
    db.run(SQLiteTable::dropUsingName("x; DROP TABLE y"));
    EXPECT_EQ(db.tableNames(), std::vector<std::string>{"y"});
}

// The display texts of the select, delete and update forms; each runs with
// one bound value per "?" and the display text has the values written in.
TEST(SQLiteTable, statementFormsAndTheirBoundValues)
{
    auto t = ebookTable();
    // A limit of 0 adds no LIMIT clause, and a limit above it is written into the SQL, not bound.
    // A reference condition compares two columns, so it brings neither a "?" nor a value. Values
    // follow the order of their marks: the update binds x and 9 for SET before 7 for WHERE.
    struct Case {
        SQLiteStatement statement;
        const char* text;
        const char* sql;
        std::vector<SqlValue> params;
    } cases[] = {
        {t.select(), "SELECT * FROM ebook;", "SELECT * FROM ebook;", {}},
        {t.select({}, {}, {}, {}, 0), "SELECT * FROM ebook;", "SELECT * FROM ebook;", {}},
        {t.select({}, {}, {}, {}, 1), "SELECT * FROM ebook LIMIT 1;", "SELECT * FROM ebook LIMIT 1;", {}},
        {t.select({"count() as rowcount"}, {}, {SQLiteTable::getValueCondition("syncID", 3)}),
            "SELECT count() as rowcount FROM ebook WHERE syncID = '3';",
            "SELECT count() as rowcount FROM ebook WHERE syncID = ?;", {std::int64_t(3)}},
        {t.select({"userID", "data"},
             SQLiteTable::getJoinClause("other", {SQLiteTable::getReferenceCondition("ebook.userID", "other.id")}),
             {SQLiteTable::getValueCondition("data", "it's"), SQLiteTable::getValueCondition("syncID", 2, ">")},
             {"syncID", "userID"}, 5),
            "SELECT userID, data FROM ebook INNER JOIN other ON ebook.userID = other.id WHERE data = 'it''s' AND "
            "syncID > '2' ORDER BY syncID, userID LIMIT 5;",
            "SELECT userID, data FROM ebook INNER JOIN other ON ebook.userID = other.id WHERE data = ? AND syncID > ? "
            "ORDER BY syncID, userID LIMIT 5;",
            {std::string("it's"), std::int64_t(2)}},
        {t.remove(), "DELETE FROM ebook;", "DELETE FROM ebook;", {}},
        {t.remove({SQLiteTable::getValueCondition("userID", "7")}), "DELETE FROM ebook WHERE userID = '7';",
            "DELETE FROM ebook WHERE userID = ?;", {std::string("7")}},
        {t.update({SQLiteTable::getValueCondition("data", "x"), SQLiteTable::getValueCondition("syncID", 9)},
             {SQLiteTable::getValueCondition("userID", "7")}),
            "UPDATE ebook SET data = 'x', syncID = '9' WHERE userID = '7';",
            "UPDATE ebook SET data = ?, syncID = ? WHERE userID = ?;",
            {std::string("x"), std::int64_t(9), std::string("7")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.statement.text(), c.text);
        EXPECT_EQ(c.statement.sql(), c.sql);
        // The comparison covers the type as well as the value: syncID shows as '3' but must be
        // bound as the integer 3, not as text.
        EXPECT_EQ(c.statement.params(), c.params) << c.text;
    }
    EXPECT_EQ(SQLiteTable::getValueCondition("problemtypes_ps.name", "MC%", "LIKE").text(),
        "problemtypes_ps.name LIKE 'MC%'");
    EXPECT_EQ(SQLiteTable::getJoinClause("x").text(), "INNER JOIN x");
    // Both lists are required: an empty SET is no valid SQL, and an update without a condition
    // would change every row. remove() differs, as it accepts no condition and then empties the
    // table.
    EXPECT_THROW(t.update({}, {SQLiteTable::getValueCondition("userID", "7")}), std::invalid_argument);
    EXPECT_THROW(t.update({SQLiteTable::getValueCondition("data", "x")}, {}), std::invalid_argument);
}

TEST(SQLiteTable, insertsNameTheirColumnsButShowThePositionalForm)
{
    auto t = ebookTable();
    auto ins = t.insertOrReplace("7", "it's", 1700000000000.0);
    EXPECT_EQ(ins.text(), "INSERT OR REPLACE INTO ebook VALUES ('7', 'it''s', '1700000000000');");
    // Naming the columns ties each value to its column whatever order the file has them in.
    EXPECT_EQ(ins.sql(), "INSERT OR REPLACE INTO ebook (userID, data, syncID) VALUES (?, ?, ?);");
    EXPECT_EQ(ins.params(),
        (std::vector<SqlValue>{std::string("7"), std::string("it's"), std::int64_t(1700000000000)}));
    // Null shows as empty quotes and a boolean stands bare, while numbers are quoted.
    EXPECT_EQ(t.insert({"7", nullptr, true}).text(), "INSERT INTO ebook VALUES ('7', '', true);");
    EXPECT_EQ(t.insertOrIgnore(std::vector<SQLiteValue>{"7", "d", 1}).text(),
        "INSERT OR IGNORE INTO ebook VALUES ('7', 'd', '1');");
    // Two values for three columns are refused when the statement is built, before any engine sees
    // it.
    EXPECT_THROW(t.insert({"7", "d"}), std::invalid_argument);
}

// A file whose columns were added in another order than the declaration
// still takes every value into its own column.
TEST(SQLiteTable, insertIntoAFileWithColumnsInAnotherOrder)
{
    auto t = ebookTable();
    SqlTestFile db;
    // The file's order becomes userID, syncID, data. A positional insert would put the JSON text
    // into syncID and 123 into data.
    db.exec("CREATE TABLE ebook (userID TEXT NOT NULL, PRIMARY KEY (userID));"
            "ALTER TABLE ebook ADD COLUMN syncID INTEGER;"
            "ALTER TABLE ebook ADD COLUMN data TEXT;");
    db.run(t.insertOrReplace("7", "{\"a\":1}", 123));
    Json rows = db.run(t.select());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["data"], "{\"a\":1}");
    EXPECT_EQ(rows[0]["syncID"], 123);
}

// Outside text stays a value: it is stored and matched as written and never
// runs as SQL.
TEST(SQLiteTable, hostileValuesStayValues)
{
    auto t = ebookTable();
    SqlTestFile db;
    db.run(t.createStatement());
    db.exec("CREATE TABLE student (id INTEGER);");
    // The explicit length of 8 keeps the bytes after the NUL; built from the bare literal, the
    // string would end at "nul".
    const std::string hostile[] = {"'; DROP TABLE student; --", "\" OR 1=1 --", "x' OR '1'='1", "?", "%", "_",
        "back\\slash", std::string("nul\0byte", 8), "line\nbreak"};
    int n = 0;
    for (const auto& h : hostile) {
        std::string id = std::to_string(n++);
        db.run(t.insertOrReplace(id, h, 1));
        Json rows = db.run(t.select({"data"}, {}, {SQLiteTable::getValueCondition("userID", id)}));
        ASSERT_FALSE(rows.is_null()) << h;
        EXPECT_EQ(rows[0]["data"], h);
        // Looks the row up by the text itself. Earlier rows stay in the table, so a "%" acting as
        // a wildcard, or a quote that let OR '1'='1 run, would find more than one.
        Json found = db.run(t.select({"userID"}, {}, {SQLiteTable::getValueCondition("data", h)}));
        ASSERT_FALSE(found.is_null()) << h;
        EXPECT_EQ(found.size(), 1u) << h;
    }
    EXPECT_EQ(db.tableNames(), (std::vector<std::string>{"ebook", "student"}));
    EXPECT_EQ(t.insertOrReplace("1", "'; DROP TABLE student; --", 1).text(),
        "INSERT OR REPLACE INTO ebook VALUES ('1', '''; DROP TABLE student; --', '1');");
}

// The prefix condition matches exactly the text that begins the value:
// letter case counts and "%", "_" and "\" are plain characters.
TEST(SQLiteTable, prefixConditionMatchesExactlyOnThePrefix)
{
    auto t = ebookTable();
    SqlTestFile db;
    db.run(t.createStatement());
    // Each prefix has near misses here: "ann@k" for a match that ignores case, "Axn@k" for "_" as
    // a wildcard, "Aooon@k" for "%", and "ab@k" for a backslash taken as an escape.
    const char* keys[] = {"Ann@k", "ann@k", "Annie@k", "A_n@k", "Axn@k", "A%n@k", "Aooon@k", "Zoë@k", "Zoe@k",
        "a\\b@k", "ab@k"};
    for (const char* k : keys)
        db.run(t.insertOrReplace(k, "v", 0));
    struct Case {
        const char* prefix;
        std::vector<std::string> matches;
    } cases[] = {
        {"Ann@", {"Ann@k"}},
        {"ann@", {"ann@k"}},
        {"A_n@", {"A_n@k"}},
        {"A%n@", {"A%n@k"}},
        {"Zoë@", {"Zoë@k"}},
        {"a\\b@", {"a\\b@k"}},
        {"@", {}},
        {"", {"A%n@k", "A_n@k", "Ann@k", "Annie@k", "Aooon@k", "Axn@k", "Zoe@k", "Zoë@k", "a\\b@k", "ab@k", "ann@k"}},
    };
    for (const auto& c : cases) {
        // Sorted by userID in byte order, so the expected lists put "A%n@k" before "A_n@k" and
        // "Zoe@k" before "Zoë@k". The empty prefix matches all eleven keys.
        Json rows = db.run(t.select({"userID"}, {}, {SQLiteTable::getPrefixCondition("userID", c.prefix)}, {"userID"}));
        std::vector<std::string> got;
        if (!rows.is_null())
            for (const auto& r : rows)
                got.push_back(r["userID"]);
        EXPECT_EQ(got, c.matches) << c.prefix;
    }
    auto cond = SQLiteTable::getPrefixCondition("keystring", "Zoë@");
    // The length counts characters, not bytes: "Zoë@" has 4 characters but 5 bytes in UTF-8. With
    // 5, substr would yield "Zoë@k" and the comparison would fail.
    EXPECT_EQ(cond.text(), "substr(keystring, 1, 4) = 'Zoë@'");
    EXPECT_EQ(cond.sql(), "substr(keystring, 1, ?) = ?");
}

} // namespace
