/*
 * Checks the table classes against a layout written out by hand, with a real SQLite file as the
 * judge. The statements the classes produce are run on a SqlTestFile, the file is asked what
 * columns and indexes it now holds, and two helpers turn the answer into the compact text of
 * kTables, so that plain string comparison finds a difference. Further tests pin exact statement
 * texts, the declared index order, repeated creation and integer keys. Tests share no open file;
 * those that need one make their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "model/sqlite/SqlTestFile.h"
#include "model/sqlite/tables/AllTables.h"

using namespace qv;
using qv::testing::SqlTestFile;

namespace {

// The tables as the storage layout gives them: columns in order with their
// type words ("*" marks a key column), then each index as name(columns).
struct Expected {
    const char* table;
    const char* columns;
    // The sequence of entries is free, since the test sorts them before comparing. An empty list
    // is a real expectation: a table that turns out to have an index then fails.
    std::vector<const char*> indexes;
};

// A new table class needs an entry here as well as in allCourseTables, because the two sizes are
// compared first. Spacing counts: describeColumns joins with a comma and one space and puts the
// star directly after the type.
const Expected kTables[] = {
    {"deviceusers", "student_id INTEGER*, ondevice BOOLEAN", {"deviceusers_ondevice_idx(ondevice)"}},
    {"student", "id INTEGER*, parent_id INTEGER, firstname TEXT, nickname TEXT, lastname TEXT, password TEXT, "
                "sex INTEGER, dob INTEGER",
        {"student_firstname_idx(firstname)", "student_nickname_idx(nickname)"}},
    {"parent", "id INTEGER*, email TEXT, magento_id INTEGER, volusion_id INTEGER, studentcount INTEGER, "
               "newsubs INTEGER, firstname TEXT, lastname TEXT, dev INTEGER",
        {}},
    {"subscriptions", "id INTEGER*, student_id INTEGER, work INTEGER, progress REAL, unlock_stickers REAL, "
                      "unlock_wallpapers REAL, unlock_buddies REAL, app_prefs TEXT, app_sync TEXT, history TEXT, "
                      "pp INTEGER, complete INTEGER",
        {}},
    {"lssngrade", "sub_id INTEGER*, student_id INTEGER, lnum INTEGER*, lti TEXT, vl INTEGER, attempts TEXT, "
                  "problems TEXT, hints TEXT, solutions TEXT, probstotal INTEGER, probsdone INTEGER, "
                  "probscorrect INTEGER, bonuspoints INTEGER, complete INTEGER, score INTEGER, work INTEGER, "
                  "stickers TEXT, history TEXT, lastmod NUMBER, locallastmod NUMBER, answerdata TEXT, lastwork TEXT, "
                  "datestarted TEXT",
        {"lssngrade_student_id_idx(student_id)"}},
    {"quizgrade", "sub_id INTEGER*, student_id INTEGER, qnum INTEGER*, lti TEXT, attempts TEXT, problems TEXT, "
                  "hints TEXT, solutions TEXT, probstotal INTEGER, probsdone INTEGER, probscorrect INTEGER, "
                  "complete INTEGER, score INTEGER, work INTEGER, stickers TEXT, history TEXT, lastmod NUMBER, "
                  "locallastmod NUMBER, answerdata TEXT, lastwork TEXT, datestarted TEXT",
        {"quizgrade_student_id_idx(student_id)"}},
    {"answers", "student_id INTEGER*, sub_id INTEGER, problem_set TEXT*, problem TEXT*, answer TEXT, correct TINYINT, "
                "trynumber INTEGER, time_answered TEXT*, datestarted TEXT",
        {}},
    {"views", "student_id INTEGER*, sub_id INTEGER, type TEXT*, problem_set TEXT*, problem TEXT*, time_viewed TEXT",
        {}},
    {"sketches", "sub_id INTEGER*, student_id INTEGER, lti TEXT*, as_time NUMBER, sketchdata TEXT",
        {"sketches_student_id_idx(student_id)"}},
    {"sketchesQ", "student_id INTEGER*, lti TEXT*", {}},
    {"log", "id TEXT*, logCode TEXT, logDescription TEXT, username TEXT, parentEmail TEXT, studentID TEXT, "
            "subscriptionID TEXT, lti TEXT, eventDate TEXT, client TEXT",
        {}},
    {"ebook", "userID TEXT*, data TEXT, syncID INTEGER", {}},
    {"keyvaluestorage", "keystring TEXT*, valuestring TEXT", {}},
    {"course", "id INTEGER*, name TEXT, abbr TEXT, lti TEXT, chapters INTEGER, lessoncount INTEGER, quizcount INTEGER, "
               "bonuscount INTEGER, workload REAL, testbook INTEGER, min_version TEXT, new_version TEXT, appendix TEXT",
        {}},
    {"lesson", "lnum INTEGER*, topic TEXT, workload REAL, puzzle TEXT, thenbonus INTEGER, thenquiz INTEGER, "
               "lectprobs INTEGER, praxprobs INTEGER, lssnprobs INTEGER, lti TEXT, hints TEXT, ch INTEGER, "
               "ls_count INTEGER, bookpgs INTEGER, downloaded INTEGER",
        {}},
    {"quiz", "qnum INTEGER*, afterlesson INTEGER, topic TEXT, workload REAL, puzzle TEXT, problemcount INTEGER, "
             "lti TEXT, hints TEXT, bookpgs INTEGER, downloaded INTEGER",
        {}},
    {"problemtypes_ps", "id INTEGER*, name TEXT", {"problemtypes_ps_name_idx(name) NOCASE"}},
    {"problemtypes_lc", "id INTEGER*, name TEXT", {}},
    {"lssnprob", "lnum INTEGER, pnum INTEGER, type INTEGER, choices TEXT, answer TEXT, hint TEXT, lti TEXT*, "
                 "commutative INTEGER",
        {"lssnprob_hint_lnum_idx(hint, lnum)", "lssnprob_lnum_idx(lnum)", "lssnprob_type_idx(type)"}},
    {"praxprob", "lnum INTEGER, pnum INTEGER, type INTEGER, choices TEXT, answer TEXT, hint TEXT, lti TEXT*, "
                 "commutative INTEGER",
        {"praxprob_hint_lnum_idx(hint, lnum)", "praxprob_lnum_idx(lnum)", "praxprob_type_idx(type)"}},
    {"quizprob", "qnum INTEGER, pnum INTEGER, type INTEGER, choices TEXT, answer TEXT, hint TEXT, lti TEXT*, "
                 "commutative INTEGER",
        {"quizprob_type_idx(type)"}},
    {"lectprob", "lnum INTEGER, pnum INTEGER, type INTEGER, commutative INTEGER, answer TEXT, maxinput TEXT, lti TEXT*",
        {"lectprob_lnum_idx(lnum)"}},
    {"bonusprob", "brnum INTEGER, pnum INTEGER, problem TEXT, answer TEXT, lti TEXT*", {}},
    {"wallpaper", "id INTEGER*, name TEXT, ext TEXT, title TEXT, bg TEXT, buddy INTEGER, young INTEGER, teen INTEGER, "
                  "neutral INTEGER, boy INTEGER, girl INTEGER, tiled INTEGER, width INTEGER, height INTEGER, "
                  "metadata TEXT, lastmod NUMBER, filesize INTEGER, etag TEXT, thumb_lastmod NUMBER, "
                  "thumb_filesize INTEGER, thumb_etag TEXT, status TEXT, downloaded INTEGER",
        {}},
    {"sticker", "id INTEGER*, name TEXT, ext TEXT, title TEXT, sad INTEGER, young INTEGER, teen INTEGER, "
                "neutral INTEGER, boy INTEGER, girl INTEGER, width INTEGER, height INTEGER, lastmod NUMBER, "
                "filesize INTEGER, etag TEXT, status TEXT, downloaded INTEGER",
        {}},
    {"hintsound", "id INTEGER*, name TEXT, ext TEXT, title TEXT", {}},
};

// The file's own description of a table, in the form of kTables.
std::string describeColumns(SqlTestFile& db, const std::string& table)
{
    std::string out;
    // Counts the key columns met so far. In answers the keys are student_id, problem_set, problem
    // and time_answered, so the file has to number them 1, 2, 3, 4 although sub_id stands between
    // the first two. A key declared in another sequence fails here; the stars alone would not show
    // it.
    int keysSeen = 0;
    for (const auto& c : db.columns(table)) {
        if (!out.empty())
            out += ", ";
        out += c.name + " " + c.type;
        if (c.pk > 0) {
            out += "*";
            // Key columns are numbered in column order and declared NOT NULL.
            EXPECT_EQ(c.pk, ++keysSeen) << table << "." << c.name;
            EXPECT_TRUE(c.notNull) << table << "." << c.name;
        } else {
            // The layout text has no mark for NOT NULL, so a stray one on a column outside the key
            // is caught here.
            EXPECT_FALSE(c.notNull) << table << "." << c.name;
        }
    }
    return out;
}

// Keeps the sequence in which the file helper lists the indexes. The caller compares with a sorted
// list, so SqlTestFile::indexes has to answer in name order. Column order inside the brackets is
// kept too, as (hint, lnum) and (lnum, hint) are different indexes.
std::vector<std::string> describeIndexes(SqlTestFile& db, const std::string& table)
{
    std::vector<std::string> out;
    for (const auto& i : db.indexes(table)) {
        std::string d = i.name + "(";
        for (size_t k = 0; k < i.columns.size(); ++k)
            d += (k ? ", " : "") + i.columns[k];
        d += ")";
        // The column names do not carry the collation, so it is looked up in the index's SQL text.
        if (i.sql.find("COLLATE NOCASE") != std::string::npos)
            d += " NOCASE";
        out.push_back(d);
    }
    return out;
}

// Every table's create statement and index statements, run on a real file,
// give back exactly the columns, types, order, keys and indexes of the layout.
TEST(TableSchema, everyTableOnAFileMatchesTheLayout)
{
    SqlTestFile db;
    auto tables = qv::testing::allCourseTables();
    // The comparison loop below walks kTables, so a class without an entry there would otherwise
    // go unchecked.
    ASSERT_EQ(tables.size(), std::size(kTables));
    std::set<std::string> names;
    for (const auto& t : tables) {
        // The set folds equal names. CREATE TABLE IF NOT EXISTS would pass silently over a second
        // table of the same name, so the count of 26 is what proves the names distinct.
        names.insert(t->tableName());
        db.run(t->createStatement());
        for (const auto& i : t->indexes())
            db.run(i.createStatement());
    }
    EXPECT_EQ(names.size(), 26u);

    for (const auto& e : kTables) {
        SCOPED_TRACE(e.table);
        EXPECT_EQ(describeColumns(db, e.table), e.columns);
        // Copied into std::string so that the sort goes by characters; on const char* it would go
        // by address.
        std::vector<std::string> expectedIndexes(e.indexes.begin(), e.indexes.end());
        std::sort(expectedIndexes.begin(), expectedIndexes.end());
        EXPECT_EQ(describeIndexes(db, e.table), expectedIndexes);
    }
}

// The index list of each class is in its declared order (the rebuild queues
// them in that order), and the 13 configuration tables carry 9 indexes.
TEST(TableSchema, indexOrderAndCountOfTheConfigurationTables)
{
    std::map<std::string, std::vector<std::string>> byTable;
    for (const auto& t : qv::testing::allCourseTables())
        for (const auto& i : t->indexes())
            byTable[t->tableName()].push_back(i.name());
    EXPECT_EQ(byTable["lssnprob"],
        (std::vector<std::string>{"lssnprob_hint_lnum_idx", "lssnprob_lnum_idx", "lssnprob_type_idx"}));
    EXPECT_EQ(byTable["praxprob"],
        (std::vector<std::string>{"praxprob_hint_lnum_idx", "praxprob_lnum_idx", "praxprob_type_idx"}));
    EXPECT_EQ(byTable["student"], (std::vector<std::string>{"student_firstname_idx", "student_nickname_idx"}));
    // lssnprob and praxprob give 3 each, quizprob, lectprob and problemtypes_ps 1 each: 3 + 3 + 1
    // + 1 + 1 = 9. The other eight add 0, because operator[] makes an empty list for a table
    // without indexes.
    size_t configIndexes = 0;
    for (const char* name : {"bonusprob", "course", "hintsound", "lectprob", "lesson", "lssnprob", "praxprob",
             "problemtypes_lc", "problemtypes_ps", "quizprob", "quiz", "sticker", "wallpaper"})
        configIndexes += byTable[name].size();
    EXPECT_EQ(configIndexes, 9u);
}

// The layout test accepts different wordings that lead to the same table; here the wording itself
// is fixed, down to spaces and the closing semicolon. The key goes into a PRIMARY KEY clause at
// the end even when it is a single column.
TEST(TableSchema, exactTextsOfCreateDropAndIndexStatements)
{
    CourseTable course;
    EXPECT_EQ(course.createStatement().text(),
        "CREATE TABLE IF NOT EXISTS course (id INTEGER NOT NULL, name TEXT, abbr TEXT, lti TEXT, chapters INTEGER, "
        "lessoncount INTEGER, quizcount INTEGER, bonuscount INTEGER, workload REAL, testbook INTEGER, "
        "min_version TEXT, new_version TEXT, appendix TEXT, PRIMARY KEY (id));");
    EXPECT_EQ(course.dropStatement().text(), "DROP TABLE IF EXISTS course;");
    EbookTable ebook;
    EXPECT_EQ(ebook.createStatement().text(),
        "CREATE TABLE IF NOT EXISTS ebook (userID TEXT NOT NULL, data TEXT, syncID INTEGER, PRIMARY KEY (userID));");
    // The temporary table object lives to the end of the full expression, and at(0) throws if the
    // index list is empty.
    EXPECT_EQ(DeviceUsersTable().indexes().at(0).createStatement().text(),
        "CREATE INDEX IF NOT EXISTS deviceusers_ondevice_idx ON deviceusers(ondevice);");
    EXPECT_EQ(ProblemTypesPsTable().indexes().at(0).createStatement().text(),
        "CREATE INDEX IF NOT EXISTS problemtypes_ps_name_idx ON problemtypes_ps(name COLLATE NOCASE);");
    EXPECT_EQ(LssnProbTable().indexes().at(0).createStatement().text(),
        "CREATE INDEX IF NOT EXISTS lssnprob_hint_lnum_idx ON lssnprob(hint, lnum);");
    EXPECT_EQ(SketchesQTable().dropStatement().text(), "DROP TABLE IF EXISTS sketchesQ;");
}

// Creating twice changes nothing and keeps the rows (creation runs at every
// start on an existing file).
TEST(TableSchema, creationIsRepeatableOnAFileWithRows)
{
    SqlTestFile db;
    KeyValueStorageTable kv;
    db.run(kv.createStatement());
    // The two version values tell the outcomes apart. If the second creation keeps the row,
    // insertOrIgnore finds the key taken and 4.0.700 stays; had the table been emptied, the insert
    // would succeed and the select would give 4.0.889.
    db.run(kv.insertOrReplace("DATABASE_VERSION", "4.0.700"));
    db.run(kv.createStatement());
    db.run(kv.insertOrIgnore("DATABASE_VERSION", "4.0.889"));
    Json rows = db.run(kv.selectUsingKey("DATABASE_VERSION"));
    ASSERT_FALSE(rows.is_null());
    EXPECT_EQ(rows[0]["valuestring"], "4.0.700");
}

// A single INTEGER key is the row id, so a plain select returns key order
// whatever order the rows were inserted in.
TEST(TableSchema, integerKeyedTablesReturnRowsInKeyOrder)
{
    SqlTestFile db;
    StickerTable sticker;
    // The key is declared in a clause after the columns, yet SQLite still makes it an alias of the
    // row id, because its type is exactly INTEGER and it is the whole key. The two-column key of
    // lssngrade gets no such treatment.
    db.run(sticker.createStatement());
    for (int id : {30, 5, 17, 1}) {
        // The row needs a value per column in column order, so it starts as zeros and then gets id
        // and name, the first two columns of sticker. SQLite accepts the zeros in the TEXT columns
        // as well.
        std::vector<SQLiteValue> v(sticker.columns().size(), SQLiteValue(0));
        v[0] = id;
        v[1] = "s" + std::to_string(id);
        db.run(sticker.insert(v));
    }
    Json rows = db.run(sticker.select());
    std::vector<int> ids;
    for (const auto& r : rows)
        ids.push_back(r["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{1, 5, 17, 30}));
}

} // namespace
