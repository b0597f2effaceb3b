/*
 * Checks the tables that hold the course configuration: the SQL they build, how a row of server
 * text lands in their columns, and what the joined reads return. A text with pieces parted by "|"
 * goes through TableRow::parseRowText into insertUsingRow, then into the database and back as
 * Json. The fixture creates the tables of the whole course database from allCourseTables and uses
 * its own table members to build statements. Problem types must be stored before a joined read can
 * return the problems that use them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "model/data/Course.h"
#include "model/data/TableData.h"
#include "model/sqlite/SqlTestFile.h"
#include "model/sqlite/tables/AllTables.h"

using namespace qv;
using qv::testing::SqlTestFile;

namespace {

// The table name decides which fields the pieces go to, so it must be the exact name of the table
// the row is meant for.
TableRow row(const char* table, const char* text)
{
    TableRow r;
    r.parseRowText(table, text);
    return r;
}

class ConfigTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loop keeps the returned vector alive until it ends, so the tables can be used here
        // although nothing else owns them.
        for (const auto& t : qv::testing::allCourseTables())
            db.run(t->createStatement());
    }

    // Collects one integer column in the order of the rows, so that a test can check the sorting
    // too. A null result, meaning no rows, gives an empty list.
    std::vector<int> numbers(const Json& rows, const char* column)
    {
        std::vector<int> out;
        if (!rows.is_null())
            for (const auto& r : rows)
                out.push_back(r[column].get<int>());
        return out;
    }

    SqlTestFile db;
    CourseTable course;
    LessonTable lesson;
    QuizTable quiz;
    ProblemTypesPsTable typesPs;
    ProblemTypesLcTable typesLc;
    LssnProbTable lssnprob;
    PraxProbTable praxprob;
    QuizProbTable quizprob;
    LectProbTable lectprob;
    BonusProbTable bonusprob;
    WallpaperTable wallpaper;
    StickerTable sticker;
    HintSoundTable hintsound;
};

TEST_F(ConfigTables, readTextsOfTheCourseLessonAndTestTables)
{
    // The version update finds its row by lti and writes just the two version texts, so the other
    // fields can stay unset.
    Course c;
    c.lti = "QV.PC";
    c.min_version = "4.0.800";
    c.new_version = "4.0.889";
    // The number of a set is compared with lnum for lesson, practice and lecture problems, but
    // with qnum for quiz problems. Each problem table has to supply its own column name to the
    // shared kinds of read.
    struct Case {
        SQLiteStatement statement;
        const char* text;
    } cases[] = {
        {course.selectOne(), "SELECT * FROM course LIMIT 1;"},
        {course.updateVersions(c),
            "UPDATE course SET min_version = '4.0.800', new_version = '4.0.889' WHERE lti = 'QV.PC';"},
        {lesson.selectAll(), "SELECT * FROM lesson ORDER BY lnum;"},
        {quiz.selectAll(), "SELECT * FROM quiz ORDER BY qnum;"},
        {lesson.selectUsingPrimaryKey(12), "SELECT * FROM lesson WHERE lnum = '12';"},
        {quiz.selectUsingPrimaryKey(3), "SELECT * FROM quiz WHERE qnum = '3';"},
        {wallpaper.select(), "SELECT * FROM wallpaper;"},
        {sticker.select(), "SELECT * FROM sticker;"},
        {hintsound.select(), "SELECT * FROM hintsound;"},
        {lssnprob.selectAllForSet(12, typesPs),
            "SELECT * FROM lssnprob INNER JOIN problemtypes_ps ON lssnprob.type = problemtypes_ps.id WHERE lnum = '12' "
            "ORDER BY pnum;"},
        {quizprob.selectAllForSet(3, typesPs),
            "SELECT * FROM quizprob INNER JOIN problemtypes_ps ON quizprob.type = problemtypes_ps.id WHERE qnum = '3' "
            "ORDER BY pnum;"},
        {lectprob.selectAllForSet(12, typesLc),
            "SELECT * FROM lectprob INNER JOIN problemtypes_lc ON lectprob.type = problemtypes_lc.id WHERE lnum = '12' "
            "ORDER BY pnum;"},
        {lssnprob.selectIfOneChance(typesPs),
            "SELECT lnum, pnum FROM lssnprob INNER JOIN problemtypes_ps ON lssnprob.type = problemtypes_ps.id AND "
            "problemtypes_ps.name LIKE 'MC%' ORDER BY lnum;"},
        {quizprob.selectIfOneChance(typesPs),
            "SELECT qnum, pnum FROM quizprob INNER JOIN problemtypes_ps ON quizprob.type = problemtypes_ps.id AND "
            "problemtypes_ps.name LIKE 'MC%' ORDER BY qnum;"},
        {praxprob.selectCountForSet(12), "SELECT count() as rowcount FROM praxprob WHERE lnum = '12';"},
        {quizprob.selectCountForSet(3), "SELECT count() as rowcount FROM quizprob WHERE qnum = '3';"},
        {lectprob.selectCountForSet(12), "SELECT count() as rowcount FROM lectprob WHERE lnum = '12';"},
        {praxprob.selectIfHint(12), "SELECT pnum FROM praxprob WHERE hint = 'yes' AND lnum = '12';"},
        {quizprob.selectIfHint(3), "SELECT pnum FROM quizprob WHERE hint = 'yes' AND qnum = '3';"},
        {bonusprob.selectUsingRoundNumber(4), "SELECT * FROM bonusprob WHERE brnum = '4' ORDER BY pnum;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.statement.text(), c.text);
        // Running the statement as well catches a misspelt table or column, which would go
        // unnoticed if the expected text had the same mistake. The tables are empty here, so just
        // the SQL is tried.
        EXPECT_NO_THROW(db.run(c.statement)) << c.text;
    }
}

TEST_F(ConfigTables, rowInsertIsAPlainInsertOfTheRowsFieldsByColumnName)
{
    // Nine pieces give eight values: the eighth piece, X, belongs to no column and is dropped, and
    // the ninth becomes commutative. The key of this table is the lti, which is why the second row
    // below is refused although its pnum is 4 and not 3.
    auto ins = lssnprob.insertUsingRow(row("lssnprob", "12|3|5|c|a|yes|QV.PC.L012.P03|X|1"));
    EXPECT_EQ(ins.text(), "INSERT INTO lssnprob VALUES ('12', '3', '5', 'c', 'a', 'yes', 'QV.PC.L012.P03', '1');");
    db.run(ins);
    Json stored = db.run(lssnprob.select())[0];
    EXPECT_EQ(stored, Json::parse(R"({"lnum": 12, "pnum": 3, "type": 5, "choices": "c", "answer": "a", "hint": "yes",
        "lti": "QV.PC.L012.P03", "commutative": 1})"));
    // A second row with a stored key fails; nothing replaces or skips it.
    EXPECT_THROW(db.run(lssnprob.insertUsingRow(row("lssnprob", "12|4|5|c|a||QV.PC.L012.P03||0"))), std::runtime_error);
}

// Every configuration table stores a row decoded from the server's text,
// with the columns the text does not carry set on the device and damaged
// pieces stored as their fallbacks.
TEST_F(ConfigTables, decodedRowsOfEveryTableAreStored)
{
    // The expected JSON is the whole row, so a missing or extra column fails too. Numbers follow
    // several rules: "12x" in lnum gives 12, but "12abc" in lastmod gives null. An empty lesson
    // workload gives 0, while one missing from the end of the text gives null. Columns set on the
    // device ignore the text: the wallpaper row ends in LOADED and 1, yet is stored as LOCKED and
    // 0.
    struct Case {
        const SQLiteTable* table;
        const char* text;
        const char* stored; // the row read back
    } cases[] = {
        {&course, "9|Zed-Uzurovor|ZU|QV.PC|12|118|14|3|1.5|1|4.0.800|4.0.889|[3,4]",
            R"({"id":9,"name":"Zed-Uzurovor","abbr":"ZU","lti":"QV.PC","chapters":12,"lessoncount":118,"quizcount":14,
            "bonuscount":3,"workload":1.5,"testbook":1,"min_version":"4.0.800","new_version":"4.0.889","appendix":"[3,4]"})"},
        // An empty workload of the course has no number: stored as NULL.
        {&course, "10|X||QV.PC||||||||",
            R"({"id":10,"name":"X","abbr":"","lti":"QV.PC","chapters":0,"lessoncount":0,"quizcount":0,"bonuscount":0,
            "workload":null,"testbook":0,"min_version":"","new_version":"","appendix":""})"},
        {&lesson, "12|Limits%20of%20it's||%5B%5D|||3|5|||||",
            R"({"lnum":12,"topic":"Limits%20of%20it's","workload":0,"puzzle":"%5B%5D","thenbonus":0,"thenquiz":0,
            "lectprobs":3,"praxprobs":5,"lssnprobs":0,"lti":"","hints":"","ch":0,"ls_count":0,"bookpgs":0,"downloaded":0})"},
        // Too few pieces: missing texts are empty, missing numbers 0 (workload has none).
        {&lesson, "13|Short",
            R"({"lnum":13,"topic":"Short","workload":null,"puzzle":"","thenbonus":0,"thenquiz":0,"lectprobs":0,
            "praxprobs":0,"lssnprobs":0,"lti":"","hints":"","ch":0,"ls_count":0,"bookpgs":0,"downloaded":0})"},
        {&quiz, "3|10|Test%203|2.5|||QV.PC.Q03|HH_|4|extra|pieces",
            R"({"qnum":3,"afterlesson":10,"topic":"Test%203","workload":2.5,"puzzle":"","problemcount":0,
            "lti":"QV.PC.Q03","hints":"HH_","bookpgs":4,"downloaded":0})"},
        {&typesPs, "5|MC_SINGLE", R"({"id":5,"name":"MC_SINGLE"})"},
        {&typesLc, "2|LQ_INPUT", R"({"id":2,"name":"LQ_INPUT"})"},
        // Non-numeric pieces in integer columns: the leading number, else 0.
        {&praxprob, "12x|abc| 7|c|a|yes|QV.PC.L012.X1",
            R"({"lnum":12,"pnum":0,"type":7,"choices":"c","answer":"a","hint":"yes","lti":"QV.PC.L012.X1",
            "commutative":0})"},
        {&quizprob, "3|1|5|c|a||QV.PC.Q03.P01|ignored|2",
            R"({"qnum":3,"pnum":1,"type":5,"choices":"c","answer":"a","hint":"","lti":"QV.PC.Q03.P01","commutative":2})"},
        {&lectprob, "1|2|3|1|x|5|L", R"({"lnum":1,"pnum":2,"type":3,"commutative":1,"answer":"x","maxinput":"5","lti":"L"})"},
        {&bonusprob, "4|1|3%2B4|7|QV.PC.B04.P01",
            R"({"brnum":4,"pnum":1,"problem":"3%2B4","answer":"7","lti":"QV.PC.B04.P01"})"},
        {&wallpaper, "1|beach|jpg|Beach|FF00AA|1|1|0|1|0|0|0|960|550|%7B%7D|12abc|2048|\"e1\"||512|\"t1\"|LOADED|1",
            R"({"id":1,"name":"beach","ext":"jpg","title":"Beach","bg":"FF00AA","buddy":1,"young":1,"teen":0,
            "neutral":1,"boy":0,"girl":0,"tiled":0,"width":960,"height":550,"metadata":"%7B%7D","lastmod":null,
            "filesize":2048,"etag":"\"e1\"","thumb_lastmod":0,"thumb_filesize":512,"thumb_etag":"\"t1\"",
            "status":"LOCKED","downloaded":0})"},
        {&sticker, "8|star|png|Star's|0|1|1|1|0|0|100|100|1700000000000|99|\"s\"",
            R"({"id":8,"name":"star","ext":"png","title":"Star's","sad":0,"young":1,"teen":1,"neutral":1,"boy":0,
            "girl":0,"width":100,"height":100,"lastmod":1700000000000,"filesize":99,"etag":"\"s\"","status":"LOCKED",
            "downloaded":0})"},
        {&hintsound, "1|chime|mp3|Chime%20one", R"({"id":1,"name":"chime","ext":"mp3","title":"Chime%20one"})"},
    };
    // All cases share one database, and course and lesson each get two rows, so a row has to be
    // picked out by its key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Taking the name from the table itself makes sure the text is decoded for the same table
        // that then builds the insert.
        TableRow r = row(c.table->tableName().c_str(), c.text);
        db.run(c.table->insertUsingRow(r));
        // Read back by the row's key column.
        const SQLiteColumn& key = *std::find_if(c.table->columns().begin(), c.table->columns().end(),
            [](const SQLiteColumn& col) { return col.isPrimaryKey(); });
        // The key's value comes from the expected row, since the text may hold it in a damaged
        // form such as "12x". Its JSON type decides whether the condition compares with text or
        // with a number.
        Json id = Json::parse(c.stored)[key.columnName()];
        SQLiteValue value = id.is_string() ? SQLiteValue(id.get<std::string>()) : SQLiteValue(id.get<int>());
        Json rows = db.run(c.table->select({}, {}, {SQLiteTable::getValueCondition(key.columnName(), value)}));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], Json::parse(c.stored));
    }
    // An apostrophe is stored once and written twice in the text.
    EXPECT_NE(sticker.insertUsingRow(row("sticker", "9|s|png|It's")).text().find("'It''s'"), std::string::npos);
}

// The join and match rules the lesson reads depend on: pnum order, the type
// name joined in, unknown types left out of the join but counted, hint
// "yes" exactly, multiple choice by "MC" in any letter case.
TEST_F(ConfigTables, problemReadsOfOneSet)
{
    // Types 1 and 3 both count as multiple choice, because LIKE in SQLite ignores the case of
    // ASCII letters. Type 99, which problem 4 below uses, is left out on purpose.
    for (const char* t : {"1|MC_SINGLE", "2|TXT_INPUT", "3|mc_lower"})
        db.run(typesPs.insertUsingRow(row("problemtypes_ps", t)));
    // The problems go in as 3, 1, 2, 4, so that a sorted result shows the ORDER BY at work. The
    // row of lesson 13 must stay out of the reads for lesson 12.
    for (const char* p : {"12|3|2|||yes|QV.PC.L012.P03||0", "12|1|1|||Yes|QV.PC.L012.P01||0",
             "12|2|3|||yes|QV.PC.L012.P02||0", "12|4|99|||no|QV.PC.L012.P04||0", "13|1|1|||yes|QV.PC.L013.P01||0"})
        db.run(lssnprob.insertUsingRow(row("lssnprob", p)));

    Json all = db.run(lssnprob.selectAllForSet(12, typesPs));
    EXPECT_EQ(numbers(all, "pnum"), (std::vector<int>{1, 2, 3}));
    // The second row is problem 2, whose type 3 has this name.
    EXPECT_EQ(all[1]["name"], "mc_lower");
    // The count reads the problem table without the join, so it includes problem 4 and exceeds the
    // three rows of the read above.
    EXPECT_EQ(db.run(lssnprob.selectCountForSet(12))[0]["rowcount"], 4);
    // A count gives one row even for a set that has no problems, whereas the select for the same
    // set gives null.
    EXPECT_EQ(db.run(lssnprob.selectCountForSet(99))[0]["rowcount"], 0);
    EXPECT_TRUE(db.run(lssnprob.selectAllForSet(99, typesPs)).is_null());

    // Problem 1 drops out because its hint is "Yes" with a capital, and problem 4 because it says
    // "no". The statement has no ORDER BY, so the numbers are sorted before they are compared.
    std::vector<int> hints = numbers(db.run(lssnprob.selectIfHint(12)), "pnum");
    std::sort(hints.begin(), hints.end());
    EXPECT_EQ(hints, (std::vector<int>{2, 3}));

    // This read spans all lessons, so a problem is known by its lesson and number together.
    // Problem 3 of lesson 12 is missing because its type is TXT_INPUT, and problem 4 because its
    // type isn't stored. The SQL sorts by lnum alone, which leaves the order within a lesson open,
    // hence the sort below.
    Json oneChance = db.run(lssnprob.selectIfOneChance(typesPs));
    std::vector<std::pair<int, int>> got;
    for (const auto& r : oneChance)
        got.emplace_back(r["lnum"], r["pnum"]);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{12, 1}, {12, 2}, {13, 1}}));
}

TEST_F(ConfigTables, aRowOfAnotherTableOrAnUnknownNameFillsNothingForTheInsert)
{
    // A row decoded under an unknown name keeps its start values.
    TableRow r = row("Lesson", "12|Topic");
    // The capital L is enough to make the name unknown, so neither the 12 nor the topic is taken
    // over.
    EXPECT_EQ(r.lnum, 0);
    EXPECT_FALSE(r.topic.has_value());
    // Such a row still yields a complete insert: an unset text shows as empty and an unset
    // workload as NaN, which SQLite stores as NULL.
    EXPECT_EQ(lesson.insertUsingRow(r).text(),
        "INSERT INTO lesson VALUES ('0', '', 'NaN', '', '0', '0', '0', '0', '0', '', '', '0', '0', '0', '0');");
}

} // namespace
